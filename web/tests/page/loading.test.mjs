// The page on a slow first visit, as Chromium throttles it (400 kbit/s, 400
// ms of latency): it is drawn early, says that the program is coming and
// shows it come, its controls say that they wait, and the keys typed
// meanwhile reach the program once it is ready. (Only Chromium's driver
// throttles a page's network.)
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { theBrowser } from './common.mjs';
import { ENGINE, reading } from '../session.mjs';

test('a slow first visit: drawn within 2 s, saying it loads; the keys typed meanwhile reach the program',
  { skip: ENGINE !== 'chromium' && 'only Chromium\'s driver throttles the network' }, async () => {
    const server = createServer(async (request, response) => {
      response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
      response.end(await readFile(process.env.VELMORA_PAGE));
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    const page = await theBrowser().newPage();
    try {
      const errors = [];
      page.on('pageerror', (error) => errors.push(String(error)));
      await page.emulateNetworkConditions({ download: 400000 / 8, upload: 400000 / 8, latency: 400 });
      // What the page shows as it is first painted.
      await page.evaluateOnNewDocument(() => {
        new PerformanceObserver((list) => {
          for (const entry of list.getEntries()) {
            if (entry.name !== 'first-contentful-paint') continue;
            window.firstPaint = {
              at: entry.startTime,
              status: document.getElementById('status')?.textContent,
              waiting: [...document.querySelectorAll('header button')].map((b) => b.getAttribute('aria-disabled')),
            };
          }
        }).observe({ type: 'paint', buffered: true });
      });
      const going = page.goto(`http://127.0.0.1:${server.address().port}/`, { timeout: 120000 });
      await page.waitForFunction(() => window.firstPaint, { timeout: 30000, polling: 50 });
      const first = await page.evaluate(() => window.firstPaint);
      assert.ok(first.at < 2000, `first painted at ${first.at} ms`);
      assert.match(first.status, /^Chargement du programme… /);
      assert.ok(first.waiting.every((w) => w === 'true'), 'the controls say they wait for the script');
      assert.ok(await page.evaluate(() => window.velmora === undefined), 'typed before the script has come');
      await page.keyboard.type('3');
      await page.keyboard.press('Enter');
      // The program's own coming, shown part by part once the script runs.
      await page.waitForFunction(() => {
        const bar = document.getElementById('loading');
        return bar.hasAttribute('value') && bar.value < bar.max;
      }, { timeout: 60000, polling: 20 });
      await going;
      await reading(page, 2, 60000);
      const prompt = await page.evaluate(() => {
        const { buffer } = window.velmora.terminal;
        return buffer.active.getLine(buffer.active.cursorY + buffer.active.baseY).translateToString(true).trimEnd();
      });
      assert.equal(prompt, ' Donner la longueur du vecteur :', 'the 3 and Return typed as it loaded');
      assert.ok(await page.$eval('#loading', (bar) => bar.hidden), 'the bar gone once the program runs');
      assert.deepEqual(errors, []);
    } finally {
      await page.close();
      server.close();
    }
  });
