// The terminal's text for paper: its wrapped rows joined into their lines,
// the spaces a wrapped row ends with kept inside its line.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { printedText } from '../../model/printed.js';

// A buffer of rows, each "text" or { text, wrapped }, as xterm.js gives them.
function bufferOf(rows) {
  const lines = rows.map((r) => (typeof r === 'string' ? { text: r, wrapped: false } : r)).map(({ text, wrapped }) => ({
    isWrapped: wrapped,
    translateToString: (trimRight) => (trimRight ? text.trimEnd() : text),
  }));
  return { length: lines.length, getLine: (i) => lines[i] };
}

test('lines as paper takes them', () => {
  const cases = [
    { name: 'rows of their own', rows: [' Saisir votre Choix : ', 'ok'], text: ' Saisir votre Choix :\nok' },
    {
      name: 'a line wrapped onto three rows, a space at a row\'s end kept',
      rows: [' [  12 ', { text: ' 150   ', wrapped: true }, { text: '3]', wrapped: true }],
      text: ' [  12  150   3]',
    },
    { name: 'the empty rows under the last line left out', rows: ['a', '', '   ', ''], text: 'a' },
    { name: 'an empty terminal', rows: [], text: '' },
  ];
  for (const c of cases) assert.equal(printedText(bufferOf(c.rows)), c.text, c.name);
});
