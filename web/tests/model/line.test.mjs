// The line discipline as a table: keys typed after some output, with the
// echo the terminal must get and what the program must be handed. Widths
// are the terminal's own, from the Unicode 11 add-on the page loads.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { facts } from './facts.mjs';
import { Unicode11Addon } from '../../node_modules/@xterm/addon-unicode11/lib/addon-unicode11.mjs';
import { key, keys, newLine, outputAt, pending, resize } from '../../model/line.js';
import { newOutput, read } from '../../model/output.js';

let provider;
new Unicode11Addon().activate({ unicode: { register: (p) => { provider = p; } } });
const width = (codePoint) => provider.wcwidth(codePoint);

const RUB = '\b\x1b[X';
const rub = (columns) => RUB.repeat(columns);
// Up a row, to its last column.
const UP_TO_LAST = (cols) => `\x1b[A\x1b[${cols}G`;
const PROMPT = ' Saisir votre Choix : ';

// The program wrote `text`: the line discipline learns its column from the output's reader.
function wrote(line, text) {
  const output = newOutput(facts);
  read(output, new TextEncoder().encode(text));
  outputAt(line, output.column);
}

/** Feeds `keys` after `before` was written on a terminal `cols` wide. */
function play({ keys, before = PROMPT, cols = 80 }) {
  const line = newLine(cols, width);
  wrote(line, before);
  let echo = '';
  const delivered = [];
  for (const ch of keys) {
    const out = key(line, ch);
    echo += out.echo;
    if (out.deliver) delivered.push(out.deliver);
  }
  return { echo, delivered, line };
}

const cases = [
  { name: 'a line ended by Return', keys: '12\r', echo: '12\r\n', delivered: [{ line: '12\n' }] },
  { name: 'Backspace rubs out one column', keys: 'abc\x7fX\r',
    echo: `abc${rub(1)}X\r\n`, delivered: [{ line: 'abX\n' }] },
  { name: 'Backspace on an empty line leaves the prompt alone', keys: '\x7f\b4\r',
    echo: '4\r\n', delivered: [{ line: '4\n' }] },
  { name: 'a tab goes to its stop counted from the start of the row', keys: 'abc\t\x7fX\r',
    // The prompt ends at column 22; "abc" takes it to 25, the tab to 32.
    echo: `abc${' '.repeat(7)}${rub(7)}X\r\n`, delivered: [{ line: 'abcX\n' }] },
  { name: 'a tab stops at the right margin', keys: '\t\x7f', before: ' '.repeat(10), cols: 12,
    echo: `  ${rub(2)}`, delivered: [] },
  { name: 'a tab is handed over as a tab', keys: '\t7\r', before: '',
    echo: `${' '.repeat(8)}7\r\n`, delivered: [{ line: '\t7\n' }] },
  { name: 'wide characters rub out two columns each', keys: '中文\x7f\x7f4\r',
    echo: `中文${rub(2)}${rub(2)}4\r\n`, delivered: [{ line: '4\n' }] },
  { name: 'a wide character from the last column wraps, and its rub-out goes back to that column',
    keys: '中\x7f', before: ' '.repeat(9), cols: 10, echo: `中${rub(2)}${UP_TO_LAST(10)}`, delivered: [] },
  { name: 'a wide character at the exact right margin starts the next row', keys: 'ab中\x7f',
    before: ' '.repeat(8), cols: 10, echo: `ab中${rub(2)}`, delivered: [] },
  { name: 'a combining mark goes with its base character', keys: 'e\u0301\x7f\x7f4\r',
    echo: `e\u0301${rub(1)}4\r\n`, delivered: [{ line: '4\n' }] },
  { name: 'characters up to the exact right margin and one past it', keys: 'abc\x7f\x7f\x7f',
    before: ' '.repeat(8), cols: 10, echo: `abc${rub(3)}`, delivered: [] },
  { name: 'Ctrl-U rubs out a line wrapped over two rows', keys: 'abcd中efghijkl\x154\r',
    before: ' '.repeat(5), cols: 10,
    // a to d reach column 9, the wide character wraps from it.
    echo: `abcd中efghijkl${rub(8)}${rub(2)}${UP_TO_LAST(10)}${rub(4)}4\r\n`, delivered: [{ line: '4\n' }] },
  { name: 'Ctrl-D on an empty line ends input', keys: '\x04', echo: '', delivered: [{ end: true }] },
  { name: 'Ctrl-D on a line with text hands it over as it stands', keys: '12\x04\x7f',
    echo: '12', delivered: [{ line: '12' }] },
  { name: 'Ctrl-C interrupts', keys: '12\x03', echo: '12^C\r\n', delivered: [{ interrupt: true }] },
  { name: 'Ctrl-S and Ctrl-Q are flow control, never the line\'s', keys: '1\x132\x13\x113\r',
    echo: '123\r\n', delivered: [{ flow: 'toggle' }, { flow: 'toggle' }, { flow: 'start' }, { line: '123\n' }] },
  { name: 'other control characters edit nothing', keys: '\x16\x01\x1b5\r',
    echo: '5\r\n', delivered: [{ line: '5\n' }] },
  { name: 'a character beyond the Basic Multilingual Plane is one unit', keys: '😀\x7f',
    echo: `😀${rub(2)}`, delivered: [] },
];

// The same keys at once, as a paste gives them: the same echo and deliveries.
function paste({ keys: text, before = PROMPT, cols = 80 }) {
  const line = newLine(cols, width);
  wrote(line, before);
  const { echo, deliver } = keys(line, text);
  return { echo, delivered: deliver };
}

for (const c of cases) {
  test(c.name, () => {
    const { echo, delivered } = play(c);
    assert.deepEqual({ echo, delivered }, { echo: c.echo, delivered: c.delivered });
    assert.deepEqual(paste(c), { echo: c.echo, delivered: c.delivered }, 'pasted');
  });
}

test('a paste of megabytes is one line, kept in two bytes a character beside its own', () => {
  const long = 'x'.repeat(1 << 22);
  const line = newLine(80, width);
  wrote(line, PROMPT);
  const { echo } = keys(line, `${long}`);
  assert.equal(echo, long);
  assert.equal(pending(line), long);
  assert.ok(line.codes.byteLength + line.sizes.byteLength + line.shapes.byteLength <= 2 * 4 * long.length);
  const out = keys(line, '\x7f\x7f\r');
  assert.deepEqual(out.deliver, [{ bytes: new TextEncoder().encode(`${long.slice(2)}\n`) }], 'its bytes');
  assert.equal(out.echo, `${rub(2)}\r\n`);
  // Beyond ASCII, as a text, whatever its length.
  const wide = 'é'.repeat(1 << 17);
  assert.deepEqual(keys(line, `${wide}\r`).deliver, [{ line: `${wide}\n` }]);
});

test('output that ends a line starts the count again', () => {
  const { echo } = play({ keys: '\t', before: 'abcdefghij\n de' });
  assert.equal(echo, ' '.repeat(5));
});

test('after the terminal is resized, the columns are counted again', () => {
  // On 10 columns the wide character wraps from the last one (3 columns);
  // reflowed onto 20 it fits where it stands (2).
  const { line } = play({ keys: 'abcd中', before: ' '.repeat(5), cols: 10 });
  resize(line, 20);
  assert.equal(pending(line), 'abcd中');
  assert.equal(key(line, '\x15').echo, rub(4 + 2));
  assert.equal(line.column, 5);
});
