// The site, as a school would put it on a server: served over http from a
// folder of its own, its page has an installable manifest with icons of 192
// and 512 pixels and a service worker; with the server gone, a reload shows
// the menu, and a sort runs to status 0.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';
import { launch, reading } from './session.mjs';

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json' };

// A static server of the site's folder on this machine's loopback, as any would serve it.
async function serve(folder) {
  const server = createServer(async (request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname)).replace(/^\/+/, '');
    try {
      const body = await readFile(join(folder, path === '' ? 'index.html' : path));
      response.writeHead(200, { 'Content-Type': TYPES[extname(path || 'index.html')] ?? 'application/octet-stream' });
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
