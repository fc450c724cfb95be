// The site, as a school would put it on a server: served over http from a
// folder of its own, its page has an installable manifest with icons of 192
// and 512 pixels and a service worker; with the server gone, a reload shows
// the menu, and a sort runs to status 0.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { cp, mkdtemp, readFile, rm, stat, utimes, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';
import { launch, reading } from '../session.mjs';

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json' };

// A static server of the site's folder on this machine's loopback, as any
// would serve it: each file with its date as Last-Modified, a request for a
// file no newer than the date it gives answered 304, and no Cache-Control,
// so that a browser may take a file it has for fresh by its age.
async function serve(folder) {
  const server = createServer(async (request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname)).replace(/^\/+/, '');
    try {
      const file = join(folder, path === '' ? 'index.html' : path);
      const modified = new Date(Math.floor((await stat(file)).mtimeMs / 1000) * 1000);
      const since = Date.parse(request.headers['if-modified-since'] ?? '');
      if (since >= modified.getTime()) {
        response.writeHead(304, { 'Last-Modified': modified.toUTCString() }).end();
        return;
      }
      const body = await readFile(file);
      response.writeHead(200, {
        'Content-Type': TYPES[extname(path || 'index.html')] ?? 'application/octet-stream',
        'Last-Modified': modified.toUTCString(),
      });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return server;
}

const size = (png) => [png.readUInt32BE(16), png.readUInt32BE(20)];

test('the site installs, and runs with the server gone', async () => {
  const server = await serve(process.env.VELMORA_SITE);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await launch();
  try {
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(String(error)));
    page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
    await page.goto(url);
    await reading(page, 1);
    await page.evaluate(() => navigator.serviceWorker.ready);
    // Installable, as the browser itself judges it.
    const { installabilityErrors } = await page._client().send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    const manifest = await page.evaluate(async () => (await fetch(document.querySelector('link[rel=manifest]').href)).json());
    assert.equal(manifest.display, 'standalone');
    assert.equal(manifest.start_url, './');
    const sizes = [];
    for (const { src, sizes: declared } of manifest.icons) {
      const png = Buffer.from(await (await fetch(new URL(src, url))).arrayBuffer());
      assert.deepEqual(size(png), declared.split('x').map(Number), src);
      sizes.push(declared);
    }
    assert.deepEqual(sizes, ['192x192', '512x512']);
    assert.deepEqual(errors, [], 'no error on load');

    await new Promise((resolve) => server.close(resolve));
    server.closeAllConnections?.();
    await page.reload();
    await reading(page, 1);
    for (const [i, line] of ['3', '2', '', '4'].entries()) {
      await reading(page, i + 1);
      await page.keyboard.type(line);
      await page.keyboard.press('Enter');
    }
    await page.waitForFunction(() => window.velmora.exitStatus !== null, { timeout: 30000 });
    assert.equal(await page.evaluate(() => window.velmora.exitStatus), 0);
  } finally {
    await browser.close();
    server.close();
  }
});

// Every file of `folder` dated `date`, as a release's zip leaves them.
async function dateAll(folder, date) {
  for (const name of ['index.html', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png', 'sw.js']) {
    await utimes(join(folder, name), date, date);
  }
}

test('a new release put in place is the one the next visit shows, and offline too', async () => {
  const folder = await mkdtemp(join(tmpdir(), 'velmora-site-'));
  await cp(process.env.VELMORA_SITE, folder, { recursive: true });
  await dateAll(folder, new Date('2026-01-05T10:00:00Z'));
  const server = await serve(folder);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await launch();
  const release = (page) => page.evaluate(() => document.documentElement.dataset.release ?? 'first');
  try {
    const first = await browser.newPage();
    await first.goto(url);
    await reading(first, 1);
    await first.evaluate(() => navigator.serviceWorker.ready);
    assert.equal(await release(first), 'first');
    await first.close();

    // The next release: its page and its service worker changed, dated at its own commit.
    const page = (await readFile(join(folder, 'index.html'), 'latin1')).replace('<html', '<html data-release="second"');
    await writeFile(join(folder, 'index.html'), page, 'latin1');
    await writeFile(join(folder, 'sw.js'), `${await readFile(join(folder, 'sw.js'), 'utf8')}\n// the second release\n`);
    await dateAll(folder, new Date('2026-02-09T10:00:00Z'));

    const next = await browser.newPage();
    await next.goto(url);
    await reading(next, 1);
    assert.equal(await release(next), 'second', 'a visit in a new tab');
    await next.evaluate(() => navigator.serviceWorker.ready);

    await new Promise((resolve) => server.close(resolve));
    server.closeAllConnections?.();
    const offline = await browser.newPage();
    await offline.goto(url);
    await reading(offline, 1);
    assert.equal(await release(offline), 'second', 'offline');
  } finally {
    await browser.close();
    server.close();
    await rm(folder, { recursive: true, force: true });
  }
});
