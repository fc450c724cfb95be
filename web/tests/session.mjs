// The table of sessions as a user types it at the page, for the tests:
// each row's dialogue in process, what a keyboard can type of it, and the
// screen it must leave; the keys typed at the terminal or touched on the
// page's own. The browser itself is driven by the tools' driver, whose
// calls are handed on from here.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { reading } from '../tools/browser.mjs';

export * from '../tools/browser.mjs';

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

/** The number of the drawing the progress line shows. */
export const drawingShown = async (page) => Number((await progress(page)).match(/Dessin (\d+)/)[1]);

/** A change as the voice says it (speech.js), in any of its forms, as a pattern's source. */
export const CHANGE_SAID = '(Dessin \\d+ sur \\d+, (sans changement|\\d+ (remonte|descend) en position \\d+|\\d+ et \\d+ échangés|' +
  'positions \\d+ (à|et) \\d+ (décalées|échangées))|Sans changement|\\d+ (remonte|descend) en position \\d+|\\d+ et \\d+ échangés|' +
  'Positions \\d+ (à|et) \\d+ (décalées|échangées)|Position \\d+( : \\d+)?|Positions [\\d, ]+ (à|et) \\d+( : [\\d, ]+)?|' +
  '\\d+ positions? changées?)';

/** Waits until the progress line matches `pattern`. */
export const waitProgress = (page, pattern, timeout = 90000) => page.waitForFunction(
  (source) => new RegExp(source).test(document.getElementById('progress').textContent), { timeout }, pattern.source);

/** Waits for the program to end; gives its exit status. */
export async function ended(page, timeout = 60000) {
  await page.waitForFunction(() => window.velmora.exitStatus !== null, { timeout });
  return page.evaluate(() => window.velmora.exitStatus);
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
