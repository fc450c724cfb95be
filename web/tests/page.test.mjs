// The page in headless Chromium, typed at as a user would: every session of
// the table that a keyboard can type shows the bytes of the dialogue in
// process, with the typed lines echoed, and ends with its exit status; and
// what only a page at a keyboard has: line editing, paste, Ctrl-C and a new
// run, the pace of the drawings, no error and no request.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  asScreen, launch, open, pageUrl, recordDrawings, screen, transcripts, typeRow, typeable,
} from './session.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

/** A page on which `body` runs; it must end with no page error and no request. */
async function onPage(body) {
  const { page, seen } = await open(browser);
  try {
    await body(page);
  } finally {
    await page.close();
  }
  assert.deepEqual(seen.errors, [], 'page errors');
  // The module reads its WebAssembly from a data: URL inside the page.
  const beyond = seen.requests.filter((url) => url !== pageUrl() && !url.startsWith('data:'));
  assert.deepEqual(beyond, [], 'requests beyond the page');
}

const rows = transcripts().filter(typeable);

test('the table has sessions to type', () => {
  assert.ok(rows.length >= 10, `${rows.length} typeable rows`);
});

for (const row of rows) {
  test(`session ${row.name}`, () => onPage(async (page) => {
    const expected = await typeRow(page, row);
    assert.equal(await screen(page), expected);
    assert.equal(await page.evaluate(() => window.velmora.exitStatus), row.status);
  }));
}

test('Backspace rubs out a line typed past the right margin', () => onPage(async (page) => {
  const cols = await page.evaluate(() => window.velmora.terminal.cols);
  const long = 'w'.repeat(cols + 20);  // a letter no text of the program has
  await page.keyboard.type(long);
  for (let i = 0; i < long.length; ++i) await page.keyboard.press('Backspace');
  await page.keyboard.type('4');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => window.velmora.exitStatus !== null);
  assert.equal(await page.evaluate(() => window.velmora.exitStatus), 0);
  const shown = await screen(page);
  assert.ok(shown.endsWith(' Saisir votre Choix : 4'), shown.slice(-200));
  assert.ok(!shown.includes('w'), `something of the rubbed-out line is left: ${shown.slice(-300)}`);
}));

test('Ctrl-U rubs out the whole line', () => onPage(async (page) => {
  await page.keyboard.type('123');
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyU');
  await page.keyboard.up('Control');
  await page.keyboard.type('4');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => window.velmora.exitStatus !== null);
  assert.equal(await page.evaluate(() => window.velmora.exitStatus), 0);
  assert.ok((await screen(page)).endsWith(' Saisir votre Choix : 4'));
}));

test('a paste of several lines gives them line by line', () => onPage(async (page) => {
  const row = transcripts().find((r) => r.name === 'typed_sorts');
  await page.evaluate((text) => window.velmora.terminal.paste(text), row.input);
  await page.waitForFunction(() => window.velmora.exitStatus !== null, { timeout: 60000 });
  assert.equal(await page.evaluate(() => window.velmora.exitStatus), row.status);
  // Pasted ahead of the program, every line is echoed at the first prompt.
  const first = row.reads[0];
  assert.equal(await screen(page), asScreen(row.out.slice(0, first) + row.input +
    row.out.slice(first) + row.err));
}));

test('Ctrl-C ends the program as SIGINT does, and it can be run again', () => onPage(async (page) => {
  await page.keyboard.type('3');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => window.velmora.waiting);
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyC');
  await page.keyboard.up('Control');
  await page.waitForFunction(() => window.velmora.exitStatus !== null);
  assert.equal(await page.evaluate(() => window.velmora.exitStatus), 130);
  assert.match(await page.$eval('#status', (e) => e.textContent), /code de sortie 130/);
  assert.ok((await screen(page)).endsWith(' Donner la longueur du vecteur : ^C'));

  await page.click('#again');
  await page.waitForFunction(() => window.velmora.exitStatus === null && window.velmora.waiting);
  await page.keyboard.type('4');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => window.velmora.exitStatus !== null);
  assert.equal(await page.evaluate(() => window.velmora.exitStatus), 0);
  assert.ok((await screen(page)).startsWith('  ******'), 'the new run starts on a clear terminal');
}));

test('a typed character beyond ASCII goes in as its UTF-8 bytes', () => onPage(async (page) => {
  // "é" is C3 A9: not a number, so the menu asks again.
  await page.keyboard.type('é');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => window.velmora.waiting &&
    window.velmoraScreen().endsWith(' Veuillez entrez une nouvelle valeur:'));
  await page.keyboard.type('4');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => window.velmora.exitStatus !== null);
  assert.equal(await page.evaluate(() => window.velmora.exitStatus), 0);
}));

test('the drawings reach the terminal 500 ms apart, never sooner', () => onPage(async (page) => {
  await recordDrawings(page);
  await page.keyboard.type('1');
  await page.keyboard.press('Enter');
  await page.keyboard.type('4');
  await page.keyboard.press('Enter');
  // The exchange sort of 4: the initial drawing, one before the comparisons,
  // one after each of the 6, then the final one.
  await page.waitForFunction(() => window.drawings.length === 9, { timeout: 30000 });
  const drawn = await page.evaluate(() => window.drawings.map((d) => d.handed));
  for (let i = 1; i < drawn.length; ++i) {
    assert.ok(drawn[i] - drawn[i - 1] >= 500, `drawing ${i} after ${drawn[i] - drawn[i - 1]} ms`);
  }
}));
