// Driving the page as a user does: headless Chromium on the page from
// file://, at a desk or a phone's size, keys typed at the terminal or
// touched on the page's own, the screen read back as text. The driver waits
// for the program to be reading, never for a text it writes.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';
import { launchWebKit } from './webdriver.mjs';
import { existsSync, readdirSync } from 'node:fs';

export const pageUrl = () => pathToFileURL(process.env.VELMORA_PAGE).href;

/** The readers the page is tried with: a window's size, its pixel ratio, a touch screen. */
export const DESK = { width: 1280, height: 800 };
export const TABLET = { width: 820, height: 1180, touch: true, scale: 2 };
export const PHONE = { width: 390, height: 844, touch: true, scale: 3 };
/** A 1280×800 window at 200 % zoom, as the page's layout sees it. */
export const ZOOMED = { width: 640, height: 400, scale: 2 };

/**
 * The session table (the project's, or the one in `table`) with each row's
 * dialogue in process, its bytes as characters 0 to 255.
 */
export function transcripts(table) {
  // The browser's tree builds it as a module for node; a native tree, as a program.
  const program = process.env.VELMORA_TRANSCRIPTS;
  const [command, ...args] = program.endsWith('.js') ? [process.execPath, program] : [program];
  return execFileSync(command, [...args, ...(table ? [table] : [])], { encoding: 'latin1', maxBuffer: Infinity })
    .trim()
    .split('\n')
    .map((line) => JSON.parse(line));
}

/** The dialogues in process of rows of a test's own: `name | stdin | limit | input`. */
export function dialogues(...rows) {
  const folder = mkdtempSync(join(tmpdir(), 'velmora-rows-'));
  try {
    writeFileSync(join(folder, 'table.txt'), rows.join('\n') + '\n');
    return transcripts(join(folder, 'table.txt'));
  } finally {
    rmSync(folder, { recursive: true });
  }
}

/**
 * Why the page cannot run a row as the table states it, or '' when a user
 * can type it: keys that print, Return, the end key.
 */
export function untypeable(row) {
  if (row.stdin === 'file') return 'the page reads what is typed, never a file';
  if (row.stdin !== 'pipe' && row.stdin !== 'terminal') {
    return `the page's input is always the terminal, never ${row.stdin}`;
  }
  if (row.limit !== '') return `the page sets no limit on the program (${row.limit})`;
  if (!/^[\x20-\x7e\n]*$/.test(row.input)) return 'a keyboard types no control byte or byte above 127';
  return '';
}

export const typeable = (row) => untypeable(row) === '';

/**
 * The engine the tests drive: VELMORA_BROWSER=firefox for Firefox ESR,
 * webkit for WebKitGTK's MiniBrowser, else Chromium.
 */
export const ENGINE = ['firefox', 'webkit'].includes(process.env.VELMORA_BROWSER) ? process.env.VELMORA_BROWSER : 'chromium';

// WebKitGTK's MiniBrowser, where Debian's package puts it for this machine.
function miniBrowser() {
  const found = readdirSync('/usr/lib').map((folder) => `/usr/lib/${folder}/webkit2gtk-4.1/MiniBrowser`).find(existsSync);
  if (!found) throw new Error('no MiniBrowser: install Debian\'s webkit2gtk-driver and libwebkit2gtk-4.1-0');
  return found;
}

export async function launch() {
  if (ENGINE === 'webkit') return launchWebKit({ binary: process.env.MINIBROWSER || miniBrowser() });
  if (ENGINE === 'firefox') {
    // Firefox ESR from Debian, spoken to over WebDriver BiDi.
    return puppeteer.launch({
      browser: 'firefox', executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr', headless: true,
    });
  }
  // No first-run, sync or update traffic: the page alone may make requests.
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--disable-quic'],
  });
}

/** Applies a reader's window to a page: size, pixel ratio, touch. */
export async function view(page, { width, height, touch = false, scale = 1 }) {
  await page.setViewport({ width, height, deviceScaleFactor: scale, hasTouch: touch, isMobile: touch });
}

/**
 * A fresh page on the file, for a reader (DESK unless told) in a colour
 * scheme, with every page error and request noted, and `script` run in it
 * before the page's own, opened with `hash` after its address. Resolves once the
 * program waits for its first line, or at once with `wait` false.
 */
export async function open(browser, reader = DESK,
  { scheme = 'dark', motion = 'no-preference', script = '', hash = '', wait = true } = {}) {
  const page = await browser.newPage();
  await view(page, reader);
  // Firefox takes the media features of its own settings: WebDriver BiDi has
  // no way yet to emulate them.
  if (ENGINE === 'chromium') {
    await page.emulateMediaFeatures([
      { name: 'prefers-color-scheme', value: scheme },
      { name: 'prefers-reduced-motion', value: motion },
    ]);
  }
  const seen = { errors: [], requests: [] };
  page.on('pageerror', (error) => seen.errors.push(String(error)));
  page.on('console', (message) => {
    if (message.type() === 'error') seen.errors.push(message.text());
  });
  page.on('request', (request) => seen.requests.push(request.url()));
  await page.evaluateOnNewDocument(`window.velmoraScreen = ${readScreen.toString()};${script}`);
  await page.goto(`${pageUrl()}${hash}`);
  if (!wait) return { page, seen };
  // A link may type on at once: its first wait is enough.
  if (hash) await page.waitForFunction(() => window.velmora?.reads >= 1, { timeout: 30000 });
  else await reading(page, 1);
  return { page, seen };
}

/** Waits until the program waits for its `count`-th line since the page opened. */
export async function reading(page, count, timeout = 30000) {
  await page.waitForFunction((n) => window.velmora.waiting && window.velmora.reads >= n,
    { timeout }, count);
}

/** At the menu: a sort's number, then, once the length is asked for, its length. */
export async function startSort(page, choice, length, { reads = 1 } = {}) {
  await page.keyboard.type(choice);
  await page.keyboard.press('Enter');
  await reading(page, reads + 1);
  await page.keyboard.type(length);
  await page.keyboard.press('Enter');
}

/** What the progress line says. */
export const progress = (page) => page.$eval('#progress', (e) => e.textContent);

/** Waits until the progress line matches `pattern`. */
export const waitProgress = (page, pattern, timeout = 30000) => page.waitForFunction(
  (source) => new RegExp(source).test(document.getElementById('progress').textContent), { timeout }, pattern.source);

/** Waits for the program to end; gives its exit status. */
export async function ended(page, timeout = 60000) {
  await page.waitForFunction(() => window.velmora.exitStatus !== null, { timeout });
  return page.evaluate(() => window.velmora.exitStatus);
}

/** What the terminal shows, one logical line a line, without trailing spaces. */
export async function screen(page) {
  return page.evaluate(() => window.velmoraScreen());
}

/** Bytes as a terminal shows them: lines without their trailing spaces, no empty end. */
export function asScreen(text) {
  return text.split('\n').map((line) => line.replace(/ +$/, '')).join('\n').replace(/\n+$/, '');
}

/** Presses a key with Ctrl held: 'KeyC', 'KeyD', ... */
export async function control(page, code) {
  await page.keyboard.down('Control');
  await page.keyboard.press(code);
  await page.keyboard.up('Control');
}

// The two ways of typing a line: at the keyboard, or on a touch screen in
// the page's line field, ended by its on-screen keys.
const KEYBOARD = {
  async line(page, text, end) {
    if (text) await page.keyboard.type(text);
    if (end === 'Enter') await page.keyboard.press('Enter');
    else await control(page, 'KeyD');
  },
};
const TOUCH = {
  async line(page, text, end) {
    await page.tap('.screen');
    if (text) await page.keyboard.type(text);
    await page.tap(end === 'Enter' ? '[data-key=enter]' : '[data-key=end]');
  },
};

/**
 * Types a row as a user does, each line once the program waits for it: at
 * the keyboard, or with `touch` on the page's line field and keys. Returns
 * what the screen must show at the end: the dialogue's output with each
 * typed line echoed where it was read, then the report on standard error.
 */
export async function typeRow(page, row, { touch = false } = {}) {
  const hands = touch ? TOUCH : KEYBOARD;
  const first = await page.evaluate(() => window.velmora.reads);
  // The steps the table's transcripts give: what is typed at each wait.
  for (const [i, { text, line }] of row.steps.entries()) {
    await reading(page, first + i);
    await hands.line(page, text, line ? 'Enter' : 'Ctrl-D');
  }
  await ended(page);
  return echoed(row);
}

/** What the screen shows of a row typed line by line: its output, each line echoed where it was read. */
export function echoed(row) {
  let expected = '';
  let shown = 0;
  for (const { at, text, line } of row.steps) {
    expected += row.out.slice(shown, at) + (line ? `${text}\n` : text);
    shown = at;
  }
  return asScreen(expected + row.out.slice(shown) + row.err);
}

/**
 * Notes in the page, in `window.drawings`, for each drawing of the vector:
 * when its first bytes were handed to the terminal (`handed`), when the
 * terminal had parsed all of it (`parsed`), and when the frame after that
 * was painted, the drawing whole on the screen (`shown`).
 */
export async function recordDrawings(page) {
  await page.evaluate(() => {
    window.drawings = [];
    const terminal = window.velmora.terminal;
    const write = terminal.write.bind(terminal);
    const separator = ' -------------------------';
    let current = null;
    terminal.write = (data, done) => {
      const text = typeof data === 'string' ? data : new TextDecoder().decode(data);
      // Every drawing begins with its separator line and ends with "]".
      if (text.includes(separator)) {
        current = { handed: performance.now() };
        window.drawings.push(current);
      }
      const note = current && text.includes(']') ? current : null;
      if (note) current = null;
      return write(data, () => {
        if (note) {
          note.parsed = performance.now();
          requestAnimationFrame(() => { note.shown = performance.now(); });
        }
        if (done) done();
      });
    };
  });
}

// Installed in the page: its screen as text, as screen() gives it.
function readScreen() {
  const buffer = window.velmora.terminal.buffer.active;
  const lines = [];
  for (let i = 0; i < buffer.length; ++i) {
    const line = buffer.getLine(i);
    const next = buffer.getLine(i + 1);
    // A row that wraps onto the next keeps its last columns, spaces included.
    const text = line.translateToString(!(next && next.isWrapped));
    if (line.isWrapped && lines.length > 0) lines[lines.length - 1] += text;
    else lines.push(text);
  }
  return lines.map((l) => l.replace(/ +$/, '')).join('\n').replace(/\n+$/, '');
}
