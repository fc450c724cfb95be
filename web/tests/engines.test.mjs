// What every browser engine the page is tried in must do, as a user meets
// it: no page scrollbar on a desk and no error on load; Pause and the steps,
// then the native bytes; the end of input; a paste of a megabyte. Run in
// Chromium and, with VELMORA_BROWSER=firefox, in Firefox ESR.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { onPage } from './common.mjs';
import { DESK, control, dialogues, ended, screen, typeRow } from './session.mjs';

const progress = (page) => page.$eval('#progress', (e) => e.textContent);
const waitProgress = (page, pattern) => page.waitForFunction(
  (source) => new RegExp(source).test(document.getElementById('progress').textContent), { timeout: 30000 },
  pattern.source);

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
  await waitProgress(page, /Dessin 3 /);
  await page.click('#hold');
  const k = Number((await progress(page)).match(/Dessin (\d+)/)[1]);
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
