// What every browser engine the page is tried in must do, as a user meets
// it: no page scrollbar on a desk and no error on load; Pause and the steps,
// then the native bytes; the end of input; a paste of a megabyte, and one
// of 12,000 bad lines. Run in
// Chromium and, with VELMORA_BROWSER, in Firefox ESR and WebKitGTK.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { onPage, theBrowser } from './common.mjs';
import {
  DESK, ENGINE, control, dialogues, drawingShown, ended, progress, reading, screen, typeRow, waitProgress,
} from '../session.mjs';

for (const reader of [DESK, { width: 1920, height: 1080 }]) {
  test(`no page scrollbar at ${reader.width}×${reader.height}`, () => onPage(async (page) => {
    // A frame after the load, once every observer has made its change.
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    const overflow = await page.evaluate(() => [document.documentElement.scrollWidth - window.innerWidth,
      document.documentElement.scrollHeight - window.innerHeight]);
    assert.deepEqual(overflow, [0, 0]);
    assert.ok(await page.evaluate(() => window.velmora.terminal.cols >= 53));
  }, reader));
}

test('Pause, the steps and Reprendre, then the native bytes', () => onPage(async (page) => {
  const [row] = dialogues('engines | terminal | | 3\\n8\\n\\n4\\n');
  const typing = typeRow(page, row);
  // Any drawing from the third to the sixth: a drawing stays 0.5 s, and an
  // engine asked through its driver under CI's load can look later than that.
  await waitProgress(page, /Dessin [3-6] /);
  await page.click('#hold');
  const k = await drawingShown(page);
  await page.click('#previous');
  assert.match(await progress(page), new RegExp(`Dessin ${k - 1} `));
  await page.click('#next');
  await page.click('#next');
  await waitProgress(page, new RegExp(`Dessin ${k + 1} `));
  await control(page, 'KeyQ');
  const expected = await typing;
  assert.equal(await screen(page), expected);
  assert.equal(await page.evaluate(() => window.velmora.exitStatus), row.status);
}));

// A print to PDF, read back as text (pdftotext) and for its images (pdfimages).
async function printed(page, { backgrounds }) {
  const folder = mkdtempSync(join(tmpdir(), 'velmora-print-'));
  try {
    const file = join(folder, 'page.pdf');
    writeFileSync(file, await page.pdf({ format: 'A4', printBackground: backgrounds }));
    const text = (...pages) => execFileSync('pdftotext', ['-layout', ...pages, file, '-'], { encoding: 'utf8' });
    const images = execFileSync('pdfimages', ['-list', file], { encoding: 'utf8' }).trim().split('\n').length - 2;
    return { text: text(), first: text('-f', '1', '-l', '1'), images };
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

test('a print at the menu and during a sort: the whole text with no line cut, the bars, the toggles\' state, the side text; the sort goes on',
  { skip: ENGINE === 'webkit' && 'WebKitGTK\'s driver does not print' }, () => onPage(async (page) => {
    const menu = await printed(page, { backgrounds: false });
    assert.match(menu.first, /QUITTER/);
    assert.match(menu.first, /Trois tris animés/, 'the side text on the same sheet');
    await page.keyboard.type('3');
    await page.keyboard.press('Enter');
    await reading(page, 2);
    await page.keyboard.type('30');
    await page.keyboard.press('Enter');
    await waitProgress(page, /Dessin [3-6] /);
    for (const backgrounds of [false, true]) {
      const { text, images } = await printed(page, { backgrounds });
      const k = await drawingShown(page);
      assert.match(text, /PROPAGATION/, 'the scrollback whole, the menu included');
      // Each element line whole, however the sheet wrapped it.
      const lines = [...text.replace(/\n(?=[\d ]*\d[\d ]*\])/g, ' ').matchAll(/\[([\d\s]+)\]/g)];
      assert.ok(lines.length >= 2, `${lines.length} drawings printed`);
      for (const [, values] of lines) assert.equal(values.trim().split(/\s+/).length, 30, values);
      assert.match(text, /✓ ?Barres/, `the pressed toggle marked, backgrounds ${backgrounds ? 'on' : 'off'}`);
      assert.ok(images >= 1, 'the bars printed');
      await waitProgress(page, new RegExp(`Dessin ${k + 1} `), 10000);
    }
  }));

test('Shift+Tab and Tab leave the terminal, the program given nothing', () => onPage(async (page) => {
  const inTerminal = () => page.evaluate(() => document.activeElement === window.velmora.terminal.textarea);
  assert.ok(await inTerminal());
  await page.keyboard.down('Shift');
  await page.keyboard.press('Tab');
  await page.keyboard.up('Shift');
  // At the menu, with no sort to play, the last of the header's controls.
  assert.equal(await page.evaluate(() => document.activeElement.id), 'larger');
  await page.keyboard.press('Tab');
  assert.ok(await inTerminal());
  await page.keyboard.press('Tab');
  assert.ok(!(await inTerminal()));
  assert.ok((await screen(page)).endsWith(' Saisir votre Choix :'));
}));

test('a click on the title, the text beside or the background leaves the keys to the program', () => onPage(async (page) => {
  for (const target of ['h1', 'aside p', 'aside']) {
    await page.click(target);
    await page.keyboard.type('8');
  }
  await page.keyboard.press('Enter');
  await reading(page, 2);
  assert.ok((await screen(page)).endsWith(' Saisir votre Choix : 888\n\n Saisie incorrecte\n Veuillez entrez une nouvelle valeur:'));
}));

test('the end of input ends the program with its report, status 1', () => onPage(async (page) => {
  await control(page, 'KeyD');
  assert.equal(await ended(page), 1);
  assert.match(await screen(page), /raised VELMORA\.END_ERROR/);
}));

test('a paste of a megabyte at the menu, then 4', () => onPage(async (page) => {
  await page.evaluate(() => window.velmora.terminal.paste(`${'x'.repeat(1 << 20)}\r4\r`));
  assert.equal(await ended(page), 0);
  const shown = await screen(page);
  // Both lines typed ahead of the program, echoed as typed; then its answer to the first.
  assert.ok(shown.endsWith('xxxx\n4\n\n Saisie incorrecte\n Veuillez entrez une nouvelle valeur:'),
    JSON.stringify(shown.slice(-200)));
}));

test('a paste of 12,000 bad lines at the menu, then 4: status 0, no error', () => onPage(async (page) => {
  await page.evaluate((n) => window.velmora.terminal.paste(`${'y\r'.repeat(n)}4\r`), 12_000);
  assert.equal(await ended(page, 120000), 0);
  // Every line typed ahead is echoed as it is typed; the program's answers follow.
  assert.ok((await screen(page)).endsWith('\n Saisie incorrecte\n Veuillez entrez une nouvelle valeur:'));
}));

test('at 400 % the whole menu is in view: its title, every choice, its end whole and the prompt; the page does not scroll',
  { skip: ENGINE === 'webkit' && 'MiniBrowser\'s window is never narrower than 447 CSS px' }, () => onPage(async (page) => {
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    const seen = await page.evaluate(() => {
      const { buffer, rows } = window.velmora.terminal;
      const view = [];
      for (let i = 0; i < rows; ++i) view.push(buffer.active.getLine(buffer.active.viewportY + i));
      return {
        rows: view.map((line) => ({ text: line.translateToString(true), wrapped: line.isWrapped })),
        scroll: [document.documentElement.scrollWidth - window.innerWidth,
          document.documentElement.scrollHeight - window.innerHeight],
      };
    });
    const text = seen.rows.map((r) => r.text).join('\n');
    assert.match(text, /^ {4}\*{7} Quelle operation desirez vous effectuer \*{7}$/m);
    for (const name of ['PROPAGATION', 'SELECTION', 'INSERTION', 'QUITTER']) assert.match(text, new RegExp(`^ {7}${name} `, 'm'));
    assert.match(text, /^ {4}\*{56}$/m, 'the menu\'s end whole');
    assert.match(text, /^ Saisir votre Choix :/m);
    assert.ok(seen.rows.every((r) => !r.wrapped), 'no line of the menu wraps');
    assert.deepEqual(seen.scroll, [0, 0]);
  }, { width: 320, height: 200, scale: 4 }));

test('served over http: no error, no policy violation and no request but the page on load',
  { skip: ENGINE === 'webkit' && 'every page of these tests is served over http in WebKit already' }, async () => {
    const server = createServer(async (request, response) => {
      if (request.url !== '/velmora.html') {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
      response.end(await readFile(process.env.VELMORA_PAGE));
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    const url = `http://127.0.0.1:${server.address().port}/velmora.html`;
    const page = await theBrowser().newPage();
    try {
      const seen = { errors: [], requests: [] };
      page.on('pageerror', (error) => seen.errors.push(String(error)));
      page.on('console', (message) => { if (message.type() === 'error') seen.errors.push(message.text()); });
      page.on('request', (request) => seen.requests.push(request.url()));
      await page.evaluateOnNewDocument(() => addEventListener('securitypolicyviolation',
        (event) => console.error(`policy: ${event.violatedDirective} ${event.blockedURI}`)));
      await page.goto(url);
      await reading(page, 1);
      // Long enough for a browser to ask for an icon it was not given.
      await new Promise((resolve) => setTimeout(resolve, 1000));
      assert.deepEqual(seen.errors, []);
      assert.deepEqual(seen.requests.filter((r) => r !== url && !r.startsWith('data:')), []);
    } finally {
      await page.close();
      server.close();
    }
  });
