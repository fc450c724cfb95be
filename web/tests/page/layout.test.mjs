// The page for every window: the terminal fits its box from 320 px wide to
// a desk, at 200 % and 400 % zoom, with the row being typed on in view,
// refits on resize and rotation with the text reflowed, keeps the menu whole
// where it can, comes back into view on a new run, draws underscores and a
// scroll thumb that can be seen, and follows the reader's text size, colour
// scheme and motion preference.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { COLOURS } from '../../model/bars.js';
import { contrast } from '../../model/palette.js';
import { AUTOMATIC, ZOOMED_FAR } from '../../model/size.js';
import { onPage, theBrowser } from './common.mjs';
import {
  DESK, PHONE, TABLET, ZOOMED, control, dialogues, ended, reading, screen, startSort, typeRow, view,
} from '../session.mjs';

// "       PROPAGATION ------------------------------:  1"
const MENU_COLUMNS = 53;
// The banner's "  *****...*****", the widest line before the prompt.
const BANNER_COLUMNS = 67;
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
      // The row the cursor is on, where the user types.
      typing: (() => {
        const rows = document.querySelector('.xterm-rows').getBoundingClientRect();
        const height = rows.height / window.velmora.terminal.rows;
        return rows.top + (window.velmora.terminal.buffer.active.cursorY + 1) * height - window.innerHeight;
      })(),
    };
  });
}

// Every window keeps the choice lines whole; from a phone 390 px wide, the banner too.
const windows = [
  { name: 'a desk', reader: DESK, widest: true, inView: true },
  { name: 'a tablet', reader: TABLET, widest: true, inView: true },
  { name: 'a phone', reader: PHONE, widest: true, inView: true },
  { name: 'a desk at 200 % zoom', reader: ZOOMED, widest: true, inView: true },
  // Each CSS pixel four of the screen's: a smaller text still reads.
  { name: 'a desk at 400 % zoom', reader: { width: 320, height: 200, scale: 4 }, widest: false, inView: true,
    smallest: ZOOMED_FAR.smallest },
  { name: 'the narrowest phone', reader: { width: 320, height: 568, touch: true, scale: 2 }, widest: false, inView: true },
  { name: 'a half window', reader: { width: 600, height: 800 }, widest: true, inView: true },
];

for (const w of windows) {
  test(`the terminal fits ${w.name}`, () => onPage(async (page) => {
    const m = await measure(page);
    assert.ok(m.overflow <= 0, `the page is ${m.overflow} px wider than the window`);
    assert.ok(m.clipped <= 0, `${m.clipped} px of the terminal are cut off`);
    if (w.inView) assert.ok(m.below <= 0, `the terminal ends ${m.below} px below the window`);
    assert.ok(m.typing <= 0, `the row typed on ends ${m.typing} px below the window`);
    assert.ok(m.cols >= (w.widest ? BANNER_COLUMNS : MENU_COLUMNS), `${m.cols} columns`);
    assert.ok(m.fontSize >= (w.smallest ?? AUTOMATIC.smallest), `text of ${m.fontSize} px`);
    // The scrollback holds a whole drawing of 100,000 elements.
    assert.ok((m.scrollback + m.rows) * m.cols >= 3 + 4 * 100000, `${m.scrollback} rows kept`);
    assert.match(await screen(page), /\n {7}QUITTER {5}-{30}: {2}4\n/);
    if (w.widest) assert.match(await screen(page), /\n {2}\* Programme .* \*\n/, 'the banner whole');
  }, w.reader));
}

test('a drawing too long to keep whole: the terminal keeps its last rows in the least scrollback, and the room of a whole drawing again after', () =>
  onPage(async (page) => {
    // Past 100,000 elements, more rows than the whole drawing's room.
    await startSort(page, '3', '200000');
    await page.waitForFunction(() => window.velmora.terminal.buffer.active.getLine(0)?.isWrapped, { timeout: 30000 });
    await control(page, 'KeyS');
    const held = await page.evaluate(() => {
      const { buffer, options, rows } = window.velmora.terminal;
      const lines = [];
      for (let i = 0; i < buffer.active.length; ++i) lines.push(buffer.active.getLine(i));
      return {
        scrollback: options.scrollback, rows, length: buffer.active.length,
        // The drawing's line end leaves the cursor on a row of its own.
        wrapped: lines.slice(0, -1).every((line) => line.isWrapped),
        text: lines.map((line) => line.translateToString(true)).join(''),
      };
    });
    assert.equal(held.scrollback, 1000);
    assert.equal(held.length, held.scrollback + held.rows, 'the terminal full of the drawing');
    assert.ok(held.wrapped, 'every row held is of the element line');
    assert.match(held.text, /^[ \d]* \d+\]$/, 'its last rows, to its end');
    await control(page, 'KeyS');
    await control(page, 'KeyC');
    assert.equal(await ended(page), 130);
    const m = await measure(page);
    assert.ok((m.scrollback + m.rows) * m.cols >= 3 + 4 * 100000, `${m.scrollback} rows kept`);
  }));

test('a phone turned on its side and back refits the terminal', () => onPage(async (page) => {
  const upright = await measure(page);
  await view(page, { ...PHONE, width: PHONE.height, height: PHONE.width });
  await page.waitForFunction((rows) => window.velmora.terminal.rows < rows, {}, upright.rows);
  const aside = await measure(page);
  assert.ok(aside.cols >= MENU_COLUMNS, `${aside.cols} columns on its side`);
  assert.ok(aside.below <= 0 && aside.typing <= 0, 'the terminal in view on its side');
  await view(page, PHONE);
  await page.waitForFunction((cols) => window.velmora.terminal.cols === cols, {}, upright.cols);
}, PHONE));

// A phone's widths, and the widths at which one column short of the choice lines once fitted.
const WIDTHS = [360, 375, 390, 406, 412, 436, 442, 468, 474, 492, 498, 524, 532];
test('the menu\'s lines stay whole at every width, the banner\'s too from 390 px', () => onPage(async (page) => {
  for (const width of WIDTHS) {
    await view(page, { width, height: 800 });
    await page.waitForFunction((w) => window.innerWidth === w, {}, width);
    // The refit comes a frame after the resize is seen: three frames on, it is made.
    await page.evaluate(() => new Promise((resolve) => {
      requestAnimationFrame(() => requestAnimationFrame(() => requestAnimationFrame(resolve)));
    }));
    const m = await measure(page);
    const whole = width >= 390 ? BANNER_COLUMNS : MENU_COLUMNS;
    assert.ok(m.cols >= whole && m.fontSize >= 9, `${m.cols} columns at ${width} px (${m.fontSize} px)`);
    assert.match(await screen(page), /\n {7}QUITTER {5}-{30}: {2}4\n/, `at ${width} px`);
  }
}));

test('at a projector the controls, the progress and the text beside grow with the terminal, and so does the change mark', () => onPage(async (page) => {
  await page.keyboard.type('3\r');
  await reading(page, 2);
  await page.keyboard.type('30\r');
  await page.waitForFunction(() => /Dessin [3-9] /.test(document.getElementById('progress').textContent), { polling: 10 });
  await page.click('#hold');
  const sizes = await page.evaluate(() => Object.fromEntries(
    ['#hold', '#next', '#show-bars', '#smaller', '#progress', 'aside p', '#status', '#link']
      .map((sel) => [sel, parseFloat(getComputedStyle(document.querySelector(sel)).fontSize)])));
  assert.equal((await measure(page)).fontSize, 20, 'the terminal\'s text');
  for (const [what, size] of Object.entries(sizes)) assert.ok(size >= 20, `${what}: ${size} px`);
  // The notch, read from the canvas's pixels: the tallest run of the notch's colour in the strip under the bars.
  const notch = await page.evaluate((colours) => {
    const canvas = document.getElementById('bars');
    const { data, width, height } = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
    const hex = colours[matchMedia('(prefers-color-scheme: dark)').matches ? 'dark' : 'light'];
    const [r, g, b] = [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16));
    let tallest = 0;
    let widest = 0;
    for (let x = 0; x < width; ++x) {
      let run = 0;
      for (let y = height - 1; y >= 0; --y) {
        const at = (y * width + x) * 4;
        if (data[at] !== r || data[at + 1] !== g || data[at + 2] !== b) break;
        run += 1;
      }
      tallest = Math.max(tallest, run);
    }
    for (let x = 0, run = 0; x < width; ++x) {
      const at = ((height - 1) * width + x) * 4;
      run = data[at] === r && data[at + 1] === g && data[at + 2] === b ? run + 1 : 0;
      widest = Math.max(widest, run);
    }
    return { tall: tallest / window.devicePixelRatio, wide: widest / window.devicePixelRatio };
  }, { light: COLOURS.light.notch, dark: COLOURS.dark.notch });
  assert.ok(notch.tall >= 8, `a notch ${notch.tall} px tall`);
  assert.ok(notch.wide >= 4, `a notch ${notch.wide} px wide`);
}, { width: 1920, height: 1080 }));

test('on a phone, what the page says is in view when it is said, without scrolling', () => onPage(async (page) => {
  const inView = (sel) => page.$eval(sel, (e) => {
    const box = e.getBoundingClientRect();
    return box.height > 0 && box.top >= 0 && box.bottom <= window.innerHeight;
  });
  assert.match(await page.$eval('#link-note', (e) => e.textContent), /Le lien ne tape rien/);
  assert.equal(await inView('#link-note'), true, 'the link\'s refusal');
  assert.equal(await inView('#status'), true, 'the status');
  assert.equal(await page.evaluate(() => window.scrollY), 0);
}, PHONE, { hash: '#saisie=%ZZ' }));

test('at 400 % the choices and the prompt are in view together, or the page says how to scroll to them', () => onPage(async (page) => {
  const shown = () => page.evaluate(() => document.querySelector('.xterm-rows').textContent);
  const hint = () => page.$eval('#scroll-hint', (e) => {
    const box = e.getBoundingClientRect();
    return box.height > 0 && box.bottom <= window.innerHeight ? e.textContent : null;
  });
  // At the first menu, everything.
  assert.match(await shown(), /PROPAGATION[^]*QUITTER[^]*Saisir votre Choix/);
  assert.match(await hint(), /Maj\+Page préc\./);
  // After a sort the player has its row: where the choices no longer fit, the hint says how, and it works.
  await page.keyboard.type('1\r');
  await reading(page, 2);
  await page.keyboard.type('3\r');
  await reading(page, 3);
  await page.keyboard.press('Enter');
  await reading(page, 4);
  if (!/PROPAGATION/.test(await shown())) {
    assert.match(await hint(), /Maj\+Page préc\./);
    await page.keyboard.down('Shift');
    await page.keyboard.press('PageUp');
    await page.keyboard.up('Shift');
    await page.waitForFunction(() => /PROPAGATION/.test(document.querySelector('.xterm-rows').textContent));
  }
}, { width: 320, height: 200, scale: 4 }));

for (const [name, reader] of [['at 200 % zoom', ZOOMED], ['on a phone on its side', { ...PHONE, width: 844, height: 390 }]]) {
  test(`a new run brings the terminal back into view ${name}, its prompt included`, () => onPage(async (page) => {
    await page.evaluate(() => window.scrollTo(0, document.body.scrollHeight));
    await page.evaluate(() => window.velmora.terminal.paste('4\r'));
    assert.equal(await ended(page), 0);
    await page.evaluate(() => window.scrollTo(0, document.body.scrollHeight));
    await page.click('#again');
    await reading(page, 2);
    const m = await measure(page);
    assert.ok(m.below <= 0 && m.typing <= 0, `the prompt ends ${m.typing} px below the window`);
    const top = await page.$eval('.screen', (e) => e.getBoundingClientRect().top);
    assert.ok(top >= 0, `the terminal starts ${-top} px above the window`);
  }, reader));
}

test('the scroll thumb stands 3:1 or more against the terminal, in both schemes', () => onPage(async (page) => {
  for (const scheme of ['light', 'dark']) {
    await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]);
    await page.waitForFunction((s) => window.velmora.terminal.options.theme.background === (s === 'dark' ? '#000000' : '#ffffff'), {}, scheme);
    const { thumb, ground } = await page.evaluate(() => ({
      thumb: window.velmora.terminal.options.theme.scrollbarSliderBackground,
      ground: window.velmora.terminal.options.theme.background,
    }));
    assert.ok(contrast(thumb, ground) >= 3, `${scheme}: ${contrast(thumb, ground)}`);
    const drawn = await page.$eval('.xterm .slider', (e) => getComputedStyle(e).backgroundColor);
    const hex = `#${drawn.match(/\d+/g).slice(0, 3).map((n) => Number(n).toString(16).padStart(2, '0')).join('')}`;
    assert.equal(hex, thumb, 'the thumb is drawn in it');
  }
}));

test('a pressed toggle stands 3:1 from an unpressed one, by more than colour in forced colours; a disabled button looks it', () => onPage(async (page) => {
  const hex = (rgb) => `#${rgb.match(/\d+/g).slice(0, 3).map((n) => Number(n).toString(16).padStart(2, '0')).join('')}`;
  // Barres is pressed as the page opens, Son is not; "Dessin précédent" is disabled, "Dessin suivant" not.
  const looks = () => page.evaluate(() => {
    const style = (id, pseudo) => getComputedStyle(document.getElementById(id), pseudo);
    const edge = (id) => `${style(id).borderTopWidth} ${style(id).borderTopStyle}`;
    return {
      pressed: style('show-bars').backgroundColor, unpressed: style('sound').backgroundColor,
      pressedEdge: edge('show-bars'), unpressedEdge: edge('sound'), mark: style('show-bars', '::before').content,
      disabled: style('previous').borderTopStyle, enabled: style('next').borderTopStyle,
    };
  });
  for (const scheme of ['light', 'dark']) {
    await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]);
    const { pressed, unpressed, disabled, enabled } = await looks();
    assert.ok(contrast(hex(pressed), hex(unpressed)) >= 3, `${scheme}: ${contrast(hex(pressed), hex(unpressed))}`);
    assert.deepEqual([disabled, enabled], ['dashed', 'solid'], scheme);
  }
  // (Past what puppeteer's emulation names: Chromium's own.)
  await page._client().send('Emulation.setEmulatedMedia', { features: [{ name: 'forced-colors', value: 'active' }] });
  const forced = await looks();
  assert.notEqual(forced.pressedEdge, forced.unpressedEdge, 'a border of its own');
  assert.match(forced.mark, /\u2713/, 'and a mark');
  assert.equal(forced.disabled, 'dashed');
}));

test('more contrast asked for raises the page\'s own colours', () => onPage(async (page) => {
  const colours = () => page.evaluate(() => {
    const style = (sel) => getComputedStyle(document.querySelector(sel));
    return { text: style('body').color, page: style('body').backgroundColor, edge: style('#sound').borderTopColor };
  });
  const features = (contrast) => page._client().send('Emulation.setEmulatedMedia', { features: [
    { name: 'prefers-color-scheme', value: 'light' }, { name: 'prefers-contrast', value: contrast }] });
  await features('no-preference');
  const plain = await colours();
  await features('more');
  const more = await colours();
  const hex = (rgb) => `#${rgb.match(/\d+/g).slice(0, 3).map((n) => Number(n).toString(16).padStart(2, '0')).join('')}`;
  for (const what of ['text', 'edge']) {
    assert.ok(contrast(hex(more[what]), hex(more.page)) > contrast(hex(plain[what]), hex(plain.page)), what);
  }
  assert.deepEqual([hex(more.text), hex(more.page)], ['#000000', '#ffffff']);
}));

test('a window narrowed during a drawing reflows the text, and the sort goes on', () => onPage(async (page) => {
  const [row] = dialogues('narrowed | terminal | | 3\\n12\\n\\n4\\n');
  const typing = typeRow(page, row);
  await page.waitForFunction(() => window.velmoraScreen().split(' -----').length > 3);
  const wide = await page.evaluate(() => window.velmora.terminal.cols);
  await view(page, { width: 390, height: 700 });
  await page.waitForFunction((cols) => window.velmora.terminal.cols < cols, {}, wide);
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
      ['A− : réduire le texte', 'A : taille automatique', 'A+ : agrandir le texte']);
    // "A" brings back the automatic size, for good.
    await page.click('#automatic');
    assert.equal((await measure(page)).fontSize, before.fontSize);
    assert.equal(await page.$eval('#automatic', (e) => e.getAttribute('aria-pressed')), 'true');
    await page.reload();
    await reading(page, 1);
    assert.equal((await measure(page)).fontSize, before.fontSize);
    await view(page, PHONE);
    await page.waitForFunction(() => window.velmora.terminal.options.fontSize < 15);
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

test('the menu is whole at 360 and 375 px, at every pixel ratio', () => onPage(async (page) => {
  for (const width of [360, 375]) {
    for (const scale of [1, 2, 3]) {
      await view(page, { width, height: 740, touch: true, scale });
      await page.waitForFunction((w) => window.innerWidth === w, {}, width);
      await page.evaluate(() => new Promise((resolve) => {
        requestAnimationFrame(() => requestAnimationFrame(() => requestAnimationFrame(resolve)));
      }));
      const m = await measure(page);
      assert.ok(m.cols >= MENU_COLUMNS, `${m.cols} columns at ${width} px, ratio ${scale} (${m.fontSize} px)`);
      assert.ok(m.fontSize >= 10 && m.clipped <= 0 && m.overflow <= 0, `${width} px, ratio ${scale}`);
    }
  }
}, PHONE));

test('the terminal follows the text size the reader asked the browser for, the menu whole; A+ and A− from there', () =>
  onPage(async (page) => {
    const before = await measure(page);
    // The browser's own setting for the text of every page, at 200 %: not a zoom.
    const client = await page.createCDPSession();
    await client.send('Page.setFontSizes', { fontSizes: { standard: 32, fixed: 26 } });
    await page.reload();
    await page.waitForFunction(() => window.velmora?.waiting);
    const large = await measure(page);
    assert.ok(large.fontSize >= 20 && large.fontSize > before.fontSize, `${large.fontSize} px, ${before.fontSize} before`);
    assert.ok(large.cols >= MENU_COLUMNS && large.overflow <= 0 && large.clipped <= 0, `${large.cols} columns`);
    await page.click('#larger');
    assert.equal((await measure(page)).fontSize, large.fontSize + 1);
    // The new size is said, as a screen reader hears it.
    assert.equal(await page.$eval('#spoken p:last-child', (e) => e.textContent), `Terminal : texte ${large.fontSize + 1} px`);
    await page.click('#smaller');
    await page.click('#smaller');
    assert.equal((await measure(page)).fontSize, large.fontSize - 1);
    await page.click('#automatic');
    assert.equal(await page.$eval('#spoken p:last-child', (e) => e.textContent), `Taille automatique, texte ${large.fontSize} px`);
  }));

test('on a projector the text grows with the window, the menu whole', () => onPage(async (page) => {
  const m = await measure(page);
  assert.ok(m.fontSize >= 20, `text of ${m.fontSize} px`);
  assert.ok(m.cols >= MENU_COLUMNS && m.below <= 0 && m.typing <= 0);
}, { width: 1920, height: 1080 }));

for (const reader of [DESK, { width: 1920, height: 1080 }]) {
  test(`no page scrollbar at ${reader.width}×${reader.height}, at the menu and during a sort`, () => onPage(async (page) => {
    const sizes = () => page.evaluate(() => ({
      height: document.documentElement.scrollHeight - window.innerHeight,
      width: document.documentElement.scrollWidth - window.innerWidth,
    }));
    assert.deepEqual(await sizes(), { height: 0, width: 0 });
    await startSort(page, '3', '8');
    await page.waitForFunction(() => /Dessin 3 /.test(document.getElementById('progress').textContent));
    await page.click('#hold');
    assert.deepEqual(await sizes(), { height: 0, width: 0 });
  }, reader));
}

/** Where each part of the console stands. */
const boxes = (page) => page.evaluate(() => Object.fromEntries(['.screen', '#progress', '#hold', '#previous', '#next',
  '#say', '#bars'].map((s) => {
  const r = document.querySelector(s).getBoundingClientRect();
  return [s, [r.left, r.top, r.width, r.height].map(Math.round).join()];
})));

for (const reader of [ZOOMED, { width: 640, height: 800 }, PHONE, { width: 320, height: 200, scale: 4 }]) {
  test(`pausing moves nothing at ${reader.width}×${reader.height}`, () => onPage(async (page) => {
    await startSort(page, '3', '8');
    await page.waitForFunction(() => /Dessin 3 /.test(document.getElementById('progress').textContent));
    const going = await boxes(page);
    await page.click('#hold');
    assert.deepEqual(await boxes(page), going);
    await page.click('#hold');
    assert.deepEqual(await boxes(page), going);
  }, reader));
}

test('at 400 % zoom, Pause, the steps and the progress stay in view during a sort, nothing cut at the top', () =>
  onPage(async (page) => {
    await startSort(page, '3', '8');
    await page.waitForFunction(() => /Dessin 3 /.test(document.getElementById('progress').textContent));
    const seen = await page.evaluate(() => ['#hold', '#previous', '#next', '#progress', 'header', '.screen'].map((s) => {
      const e = document.querySelector(s);
      const r = e.getBoundingClientRect();
      return { s, visible: e.checkVisibility({ visibilityProperty: true }), top: r.top, bottom: r.bottom };
    }));
    for (const { s, visible, top, bottom } of seen) {
      assert.ok(visible && top >= 0 && bottom <= 200, `${s} from ${top} to ${bottom} px`);
    }
  }, { width: 320, height: 200, scale: 4 }));

test('at 200 % zoom the whole menu is in view at the start, the bars shown once a sort draws', () => onPage(async (page) => {
  const inView = await page.evaluate(() => {
    const buffer = window.velmora.terminal.buffer.active;
    const rows = [];
    for (let y = buffer.viewportY; y < buffer.viewportY + window.velmora.terminal.rows; ++y) {
      rows.push(buffer.getLine(y)?.translateToString(true) ?? '');
    }
    return rows.join('\n');
  });
  assert.match(inView, /PROPAGATION -+:  1/);
  assert.match(inView, /Saisir votre Choix/);
  await startSort(page, '3', '5');
  await page.waitForFunction(() => document.getElementById('bars').checkVisibility());
}, ZOOMED));
