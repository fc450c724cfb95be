// Driving the page as a user does, for the tools and the tests alike: a
// browser (headless Chromium, Firefox ESR over WebDriver BiDi, or WebKitGTK)
// on the built page from file://, at a desk or a phone's size, the screen
// read back as text. The driver waits for the program to be reading, never
// for a text it writes.
import { existsSync, readdirSync } from 'node:fs';
import { pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';
import { launchWebKit } from './webdriver.mjs';
import { printedText } from '../model/printed.js';

export const pageUrl = () => pathToFileURL(process.env.VELMORA_PAGE).href;

/** The readers the page is tried with: a window's size, its pixel ratio, a touch screen. */
export const DESK = { width: 1280, height: 800 };
export const TABLET = { width: 820, height: 1180, touch: true, scale: 2 };
export const PHONE = { width: 390, height: 844, touch: true, scale: 3 };
/** A 1280×800 window at 200 % zoom, as the page's layout sees it. */
export const ZOOMED = { width: 640, height: 400, scale: 2 };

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
  // Installed in the page: its screen as text, as screen() gives it.
  await page.evaluateOnNewDocument(`window.velmoraScreen = () => (${printedText.toString()})(window.velmora.terminal.buffer.active);${script}`);
  await page.goto(`${pageUrl()}${hash}`);
  if (!wait) return { page, seen };
  // A link may type on at once: its first wait is enough.
  if (hash) await page.waitForFunction(() => window.velmora?.reads >= 1, { timeout: 90000 });
  else await reading(page, 1);
  return { page, seen };
}

/**
 * Waits until the program waits for its `count`-th line since the page opened:
 * a minute and a half at most, as seventeen browsers side by side on a
 * loaded machine can take a page that long to come to its menu.
 */
export async function reading(page, count, timeout = 90000) {
  await page.waitForFunction((n) => window.velmora.waiting && window.velmora.reads >= n,
    { timeout }, count);
}

/** What the terminal shows, one logical line a line, without trailing spaces. */
export async function screen(page) {
  return page.evaluate(() => window.velmoraScreen());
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

