// Driving the page as a user does: headless Chromium on the page from
// file://, keys typed at the terminal, the screen read back as text.
import { execFileSync } from 'node:child_process';
import { pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';

export const pageUrl = () => pathToFileURL(process.env.VELMORA_PAGE).href;

/**
 * The session table (the project's, or the one in `table`) with each row's
 * dialogue in process, its bytes as characters 0 to 255.
 */
export function transcripts(table) {
  return execFileSync(process.env.VELMORA_TRANSCRIPTS, table ? [table] : [], { encoding: 'latin1' })
    .trim()
    .split('\n')
    .map((line) => JSON.parse(line));
}

/** Rows a user can type at the terminal: keys that print, Return, the end key. */
export function typeable(row) {
  return (row.stdin === 'pipe' || row.stdin === 'terminal') && row.limit === '' &&
    /^[\x20-\x7e\n]*$/.test(row.input);
}

export async function launch() {
  // No first-run, sync or update traffic: the page alone may make requests.
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--disable-quic'],
  });
}

/** A fresh page on the file, with every page error and request noted. */
export async function open(browser) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 800 });
  const seen = { errors: [], requests: [] };
  page.on('pageerror', (error) => seen.errors.push(String(error)));
  page.on('console', (message) => {
    if (message.type() === 'error') seen.errors.push(message.text());
  });
  page.on('request', (request) => seen.requests.push(request.url()));
  await page.evaluateOnNewDocument(`window.velmoraScreen = ${readScreen.toString()};`);
  await page.goto(pageUrl());
  await page.waitForFunction(() => window.velmora && window.velmora.waiting, { timeout: 30000 });
  return { page, seen };
}

/** What the terminal shows, one logical line a line, without trailing spaces. */
export async function screen(page) {
  return page.evaluate(() => window.velmoraScreen());
}

/** Bytes as a terminal shows them: lines without their trailing spaces, no empty end. */
export function asScreen(text) {
  return text.split('\n').map((line) => line.replace(/ +$/, '')).join('\n').replace(/\n+$/, '');
}

async function press(page, key) {
  if (key === 'Ctrl-D' || key === 'Ctrl-C') {
    await page.keyboard.down('Control');
    await page.keyboard.press(key === 'Ctrl-D' ? 'KeyD' : 'KeyC');
    await page.keyboard.up('Control');
  } else {
    await page.keyboard.press(key);
  }
}

/**
 * Types a row as a user does, each line once the program waits for it and the
 * screen shows what comes before it. Returns what the screen must show at the
 * end: the dialogue's output with each typed line echoed where it was read,
 * then the report on standard error.
 */
export async function typeRow(page, row) {
  let expected = '';
  let shown = 0;
  let next = 0;
  for (const at of row.reads) {
    let text = '';
    let end = 'Ctrl-D';
    let echo = '';
    if (next < row.input.length) {
      const lineEnd = row.input.indexOf('\n', next);
      if (lineEnd >= 0) {
        text = row.input.slice(next, lineEnd);
        end = 'Enter';
        echo = text + '\n';
        next = lineEnd + 1;
      } else {
        text = row.input.slice(next);
        echo = text;
        next = row.input.length;
      }
    }
    expected += row.out.slice(shown, at);
    shown = at;
    const before = asScreen(expected);
    await page.waitForFunction(
      (prefix) => window.velmora.waiting && window.velmoraScreen().startsWith(prefix),
      { timeout: 30000 }, before);
    if (text) await page.keyboard.type(text);
    await press(page, end);
    expected += echo;
  }
  expected += row.out.slice(shown) + row.err;
  await page.waitForFunction(() => window.velmora.exitStatus !== null, { timeout: 60000 });
  return asScreen(expected);
}

/**
 * Notes in the page, in `window.drawings`, for each drawing of the vector:
 * when its bytes were handed to the terminal and when the terminal had
 * parsed them, that is drawn them on the screen.
 */
export async function recordDrawings(page) {
  await page.evaluate(() => {
    window.drawings = [];
    const terminal = window.velmora.terminal;
    const write = terminal.write.bind(terminal);
    const separator = ' -------------------------';
    terminal.write = (data, done) => {
      const text = typeof data === 'string' ? data : new TextDecoder().decode(data);
      if (!text.includes(separator)) return write(data, done);
      // One note a drawing: every drawing begins with its separator line.
      const notes = text.split(separator).slice(1).map(() => ({ handed: performance.now() }));
      window.drawings.push(...notes);
      return write(data, () => {
        const drawn = performance.now();
        for (const note of notes) note.drawn = drawn;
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
