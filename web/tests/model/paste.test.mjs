// A paste taken a piece a frame, as a table: how much each piece takes, that
// a character beyond the BMP stays whole, and how much of a piece's echo the
// terminal would not keep.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { KEYS_A_FRAME, nextPiece } from '../../model/paste.js';

const TERMINAL = { cols: 10, keptRows: 5 };
// (5 + 2) rows of 10 columns: more than this still to come, and a piece's rows are gone.
const AHEAD = 70;

const cases = [
  { name: 'a short paste is one piece', keys: 'abc\r', piece: 4, unkept: 0 },
  { name: 'a long one a frame\'s worth at a time', keys: 'x'.repeat(KEYS_A_FRAME + 5), piece: KEYS_A_FRAME,
    unkept: 0 },
  { name: 'a surrogate pair at the cut goes to the next piece',
    keys: `${'x'.repeat(KEYS_A_FRAME - 1)}😀`, piece: KEYS_A_FRAME - 1, unkept: 0 },
  { name: 'plain text with more than the terminal keeps behind it: its whole rows are not drawn',
    keys: 'x'.repeat(KEYS_A_FRAME + AHEAD), piece: KEYS_A_FRAME, unkept: Math.floor(KEYS_A_FRAME / 10) * 10 },
  { name: 'with a line end in what follows, every row is drawn',
    keys: `${'x'.repeat(KEYS_A_FRAME)}\r${'x'.repeat(AHEAD)}`, piece: KEYS_A_FRAME, unkept: 0 },
  { name: 'and with too little behind it', keys: 'x'.repeat(KEYS_A_FRAME + AHEAD - 1), piece: KEYS_A_FRAME, unkept: 0 },
];

for (const c of cases) {
  test(c.name, () => {
    const { piece, rest, unkept } = nextPiece(c.keys, TERMINAL);
    assert.equal(piece.length, c.piece);
    assert.equal(piece + rest, c.keys);
    assert.equal(unkept, c.unkept);
  });
}
