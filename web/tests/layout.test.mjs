// The page for every window: the terminal fits its box from 320 px wide to
// a desk, at 200 % and 400 % zoom, refits on resize and rotation with the
// text reflowed, keeps the menu whole where it can, draws underscores, and
// follows the reader's text size, colour scheme and motion preference.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { onPage, theBrowser } from './common.mjs';
import {
  DESK, PHONE, TABLET, ZOOMED, dialogues, ended, reading, screen, typeRow, view,
} from './session.mjs';

const MENU_COLUMNS = 52;
const PROMPT = ' Saisir votre Choix : ';

/** Where the terminal stands in the window, and what it is. */
function measure(page) {
  return page.evaluate(() => {
    const box = document.querySelector('.screen').getBoundingClientRect();
    const drawn = document.querySelector('.xterm-screen').getBoundingClientRect();
    const { cols, rows, options } = window.velmora.terminal;
    return {
      cols, rows, fontSize: options.fontSize, scrollback: options.scrollback,
      overflow: document.documentElement.scrollWidth - window.innerWidth,
      clipped: drawn.right - box.right,
      below: box.bottom - window.innerHeight,
    };
  });
}

const windows = [
  { name: 'a desk', reader: DESK, menuWhole: true, inView: true },
  { name: 'a tablet', reader: TABLET, menuWhole: true, inView: true },
  { name: 'a phone', reader: PHONE, menuWhole: true, inView: true },
  { name: 'a desk at 200 % zoom', reader: ZOOMED, menuWhole: true, inView: true },
  { name: 'a desk at 400 % zoom', reader: { width: 320, height: 200, scale: 4 }, menuWhole: false, inView: false },
  { name: 'the narrowest phone', reader: { width: 320, height: 568, touch: true, scale: 2 }, menuWhole: false, inView: true },
  { name: 'a half window', reader: { width: 600, height: 800 }, menuWhole: true, inView: true },
];

for (const w of windows) {
  test(`the terminal fits ${w.name}`, () => onPage(async (page) => {
    const m = await measure(page);
    assert.ok(m.overflow <= 0, `the page is ${m.overflow} px wider than the window`);
    assert.ok(m.clipped <= 0, `${m.clipped} px of the terminal are cut off`);
    if (w.inView) assert.ok(m.below <= 0, `the terminal ends ${m.below} px below the window`);
    // Whole menu lines, or lines that wrap: a choice number is never cut.
    if (w.menuWhole) assert.ok(m.cols >= MENU_COLUMNS, `${m.cols} columns`);
    assert.ok(m.fontSize >= 11, `text of ${m.fontSize} px`);
    // The scrollback holds a whole drawing of 100,000 elements.
    assert.ok((m.scrollback + m.rows) * m.cols >= 3 + 4 * 100000, `${m.scrollback} rows kept`);
    assert.match(await screen(page), /QUITTER {5}-{30}: {2}4/);
  }, w.reader));
}

test('a phone turned on its side and back refits the terminal', () => onPage(async (page) => {
  const upright = await measure(page);
  await view(page, { ...PHONE, width: PHONE.height, height: PHONE.width });
  await page.waitForFunction((cols) => window.velmora.terminal.cols > cols, {}, upright.cols);
  const aside = await measure(page);
  assert.ok(aside.rows < upright.rows);
  await view(page, PHONE);
  await page.waitForFunction((cols) => window.velmora.terminal.cols === cols, {}, upright.cols);
}, PHONE));

test('a window narrowed during a drawing reflows the text, and the sort goes on', () => onPage(async (page) => {
  const [row] = dialogues('narrowed | terminal | | 3\\n12\\n\\n4\\n');
  const typing = typeRow(page, row);
  await page.waitForFunction(() => window.velmoraScreen().split(' -----').length > 3);
  await view(page, { width: 390, height: 700 });
  await page.waitForFunction(() => window.velmora.terminal.cols < 60);
  const expected = await typing;
  assert.equal(await screen(page), expected);
  assert.equal(await page.evaluate(() => window.velmora.exitStatus), 0);
}));

test('A− and A+ change the text size, and the page remembers it', () => onPage(async (page) => {
  try {
    const before = await measure(page);
    await page.click('#larger');
    const larger = await measure(page);
    assert.equal(larger.fontSize, before.fontSize + 1);
    assert.ok(larger.cols < before.cols);
    await page.reload();
    await reading(page, 1);
    assert.equal((await measure(page)).fontSize, before.fontSize + 1);
    await page.click('#smaller');
    await page.click('#smaller');
    assert.equal((await measure(page)).fontSize, before.fontSize - 1);
    assert.deepEqual(await page.$$eval('.size button', (b) => b.map((e) => e.getAttribute('aria-label'))),
      ['A− : réduire le texte', 'A+ : agrandir le texte']);
  } finally {
    await page.evaluate(() => window.localStorage.clear());
  }
}));

/** How many pixels of `clip` differ from the terminal's background. */
async function ink(page, clip) {
  const shot = await page.screenshot({ clip, encoding: 'base64' });
  const scratch = await theBrowser().newPage();
  try {
    return await scratch.evaluate(async (png) => {
      const image = new Image();
      image.src = `data:image/png;base64,${png}`;
      await image.decode();
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      const { data } = context.getImageData(0, 0, image.width, image.height);
      let count = 0;
      for (let i = 0; i < data.length; i += 4) {
        // The dark theme's ground is black: anything brighter is ink.
        if (data[i] + data[i + 1] + data[i + 2] > 150) ++count;
      }
      return count;
    }, shot);
  } finally {
    await scratch.close();
  }
}

test('underscores show at a pixel ratio of 1', () => onPage(async (page) => {
  await page.keyboard.type('____');
  const clip = await page.evaluate((from) => {
    const terminal = window.velmora.terminal;
    const rows = document.querySelector('.xterm-rows').getBoundingClientRect();
    const width = rows.width / terminal.cols;
    const height = rows.height / terminal.rows;
    const y = rows.top + terminal.buffer.active.cursorY * height;
    return { x: rows.left + from * width, y, width: 4 * width, height };
  }, PROMPT.length);
  assert.ok(await ink(page, clip) > 20, 'no underscore is drawn');
}, { ...DESK, scale: 1 }));

test('the terminal follows the colour scheme, and the cursor the motion preference', async () => {
  await onPage(async (page) => {
    assert.equal(await page.evaluate(() => window.velmora.terminal.options.theme.background), '#ffffff');
    assert.equal(await page.evaluate(() => window.velmora.terminal.options.cursorBlink), true);
    await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'dark' }]);
    await page.waitForFunction(() => window.velmora.terminal.options.theme.background === '#000000');
    assert.equal(await page.$eval('body', (e) => getComputedStyle(e).backgroundColor), 'rgb(30, 30, 30)');
    await page.keyboard.type('4');
    await page.keyboard.press('Enter');
    assert.equal(await ended(page), 0);
    assert.equal(await page.evaluate(() => window.velmora.terminal.options.cursorBlink), false,
      'the cursor blinks on after the end');
  }, DESK, { scheme: 'light' });
  await onPage(async (page) => {
    assert.equal(await page.evaluate(() => window.velmora.terminal.options.cursorBlink), false);
  }, DESK, { motion: 'reduce' });
});
