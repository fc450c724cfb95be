// The page as a guest: a course page of one origin shows it in a frame from
// another, below its own text and an autofocused field, as a learning
// platform does. The page takes no focus and scrolls nothing on load, says
// how to start, and takes the keys once the user comes into it.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { theBrowser } from './common.mjs';

test('inside a course page\'s frame, the course keeps its focus and its scroll until the user comes in', async () => {
  const server = createServer(async (request, response) => {
    if (request.url === '/velmora.html') {
      response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
      response.end(await readFile(process.env.VELMORA_PAGE));
      return;
    }
    const { port } = server.address();
    response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
    response.end(`<!doctype html><title>Cours</title><input id="name" autofocus>
<div style="height: 2000px">Le cours.</div>
<iframe src="http://localhost:${port}/velmora.html" width="1000" height="700"></iframe>`);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const page = await theBrowser().newPage();
  try {
    await page.setViewport({ width: 1280, height: 800 });
    await page.goto(`http://127.0.0.1:${server.address().port}/course.html`);
    const frame = await (await page.waitForSelector('iframe')).contentFrame();
    await frame.waitForFunction(() => window.velmora?.waiting, { timeout: 30000 });
    assert.equal(await page.evaluate(() => window.scrollY), 0, 'the course is not scrolled');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'name');
    await page.keyboard.type('Ana');
    assert.equal(await page.$eval('#name', (e) => e.value), 'Ana', 'the course\'s field kept the typing');
    assert.equal(await frame.$eval('#frame-hint', (e) => e.hidden), false, 'the page says how to start');

    // The user scrolls to the frame and clicks into it: the keys are the program's.
    await page.$eval('iframe', (e) => e.scrollIntoView());
    await frame.click('aside p');
    await page.keyboard.type('4');
    await page.keyboard.press('Enter');
    await frame.waitForFunction(() => window.velmora.exitStatus === 0, { timeout: 30000 });
    assert.equal(await frame.$eval('#frame-hint', (e) => e.hidden), true);
    // "Lien" says that the link it gives opens velmora alone, not the course.
    await frame.click('#link');
    await frame.waitForFunction(() => /copié/.test(document.getElementById('link-note').textContent));
    assert.match(await frame.$eval('#link-note', (e) => e.textContent), /Il ouvre velmora seul, sans la page qui le contient\./);
    assert.equal(await page.$eval('#name', (e) => e.value), 'Ana');
  } finally {
    await page.close();
    server.close();
  }
});
