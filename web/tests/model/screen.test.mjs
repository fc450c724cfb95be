// What the terminal is given of a drawing too long for it to keep: over a
// model of a terminal's rows (a line wraps at `cols`, the oldest rows go
// beyond `kept`), the rows it holds are those of the whole text, however
// the text is cut into writes.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { facts } from './facts.mjs';
import { expect, newOutput, read } from '../../model/output.js';
import { forTerminal, newScreen } from '../../model/screen.js';

const RULE = ' ------------------------- ';
const drawing = (values) => `\n${RULE}\n [${values.map((v) => String(v).padStart(4)).join('')}]\n`;

// The rows a terminal `cols` wide keeps of `text`, `kept` rows at most.
function rowsOf(text, cols, kept) {
  const rows = [''];
  for (const ch of text) {
    if (ch === '\n') rows.push('');
    else {
      if (rows[rows.length - 1].length === cols) rows.push('');
      rows[rows.length - 1] += ch;
    }
  }
  return rows.slice(-kept);
}

// Each drawing of `text` as the program tells it, before its fields: where
// they begin, and its values.
function told(output, text) {
  for (const found of text.matchAll(/ \[([ \d]*)\]\n/g)) {
    const values = Uint8Array.from(found[1].trim().split(/ +/).map(Number));
    expect(output, { at: found.index + 2, values, title: null, steps: {} });
  }
}

function given(text, { cols, kept, chunk }) {
  const bytes = new TextEncoder().encode(text);
  const output = newOutput(facts);
  told(output, text);
  const screen = newScreen(facts);
  let shown = '';
  for (let at = 0; at < bytes.length; at += chunk) {
    const piece = bytes.subarray(at, at + chunk);
    shown += new TextDecoder().decode(forTerminal(screen, piece, read(output, piece), { cols, kept }));
  }
  return shown;
}

test('a drawing longer than the terminal keeps: the same rows, a fraction of the text', () => {
  const values = Array.from({ length: 5000 }, (_, i) => (i * 7) % 201);
  const text = `${drawing(values.map((v) => 200 - v))}${drawing(values)} Taper la touche Ret pour continuer... `;
  for (const cols of [80, 53, 37]) {
    for (const chunk of [65536, 4096, 1000, 7]) {
      const kept = 40;
      const shown = given(text, { cols, kept, chunk });
      assert.deepEqual(rowsOf(shown, cols, kept), rowsOf(text, cols, kept), `${cols} columns, writes of ${chunk}`);
      assert.ok(shown.length < (kept + 2) * cols * 3, `${shown.length} bytes given`);
    }
  }
});

test('a drawing the terminal keeps whole is given whole', () => {
  const short = drawing([12, 150, 3]);
  const long = drawing(Array(5000).fill(7));
  assert.equal(given(short, { cols: 80, kept: 40, chunk: 5 }), short);
  assert.equal(given(long, { cols: 80, kept: 1000, chunk: 4096 }), long);
});
