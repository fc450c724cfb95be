// A touch field's edits as keys, as a table: the line being edited, the
// field's new value, and the keys that make one the other, each rub-out
// taking a whole character with its combining marks.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { keysFor } from '../../model/field.js';
import { keys, newLine, pending } from '../../model/line.js';

const width = (codePoint) => (codePoint === 0x301 ? 0 : codePoint >= 0x4e00 ? 2 : 1);

const cases = [
  { name: 'a letter typed at the end', line: '12', value: '123', keys: '3' },
  { name: 'the last letter rubbed out', line: '12', value: '1', keys: '\x7f' },
  { name: 'a word replaced by the keyboard\'s correction', line: 'quitre', value: 'quatre', keys: '\x7f\x7f\x7f\x7fatre' },
  { name: 'all of it rubbed out', line: 'abc', value: '', keys: '\x7f\x7f\x7f' },
  { name: 'nothing changed', line: 'abc', value: 'abc', keys: '' },
  { name: 'a combining mark goes with its letter', line: 'cafe\u0301', value: 'cafe', keys: '\x7fe' },
  { name: 'a wide character, then a letter', line: '中', value: '中a', keys: 'a' },
  { name: 'a character beyond the BMP', line: 'a😀', value: 'a', keys: '\x7f' },
];

for (const c of cases) {
  test(c.name, () => {
    const line = newLine(80, width);
    keys(line, c.line);
    assert.equal(keysFor(line, c.value), c.keys);
    keys(line, c.keys);
    assert.equal(pending(line), c.value, 'the line is then the field');
  });
}
