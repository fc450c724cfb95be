// The automatic text size and the reader's own, as tables.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { AUTOMATIC, CHOSEN, automaticSize, chosenSize, largestFor, stepped } from '../../model/size.js';

// A terminal `room` pixels wide whose cells are 0.6 of the text size.
const columnsIn = (room) => (size) => Math.floor(room / (0.6 * size));

test('the largest size that keeps 53 columns, within the automatic sizes', () => {
  const cases = [[2000, AUTOMATIC.largest], [53 * 0.6 * 13, 13], [53 * 0.6 * 13 - 1, 12], [100, AUTOMATIC.smallest]];
  for (const [room, size] of cases) assert.equal(automaticSize(columnsIn(room), 53), size, `${room} px`);
});

test('the size is the largest that keeps the columns, found with a few measures', () => {
  // Cells rounded to whole device pixels, as a terminal draws them: columns
  // fall in steps, not in proportion.
  const rounded = (room, ratio) => (size) => Math.floor(room / (Math.round(0.6 * size * ratio) / ratio));
  for (const ratio of [1, 2, 3]) {
    for (let room = 200; room <= 1400; room += 7) {
      let measures = 0;
      const columnsAt = (size) => { measures += 1; return rounded(room, ratio)(size); };
      const bounds = { smallest: 10, largest: 20 };
      let expected = bounds.largest;
      while (expected > bounds.smallest && rounded(room, ratio)(expected) < 53) expected -= 1;
      assert.equal(automaticSize(columnsAt, 53, bounds), expected, `${room} px at ${ratio}`);
      assert.ok(measures <= 4, `${measures} measures for ${room} px at ${ratio}`);
    }
  }
});

test('a size kept in the page\'s storage is taken only when it is one a reader can choose', () => {
  const cases = [[null, null], ['', null], ['abc', null], ['14', 14], [String(CHOSEN.smallest), CHOSEN.smallest],
    [String(CHOSEN.largest + 1), null], ['12.5', null]];
  for (const [text, size] of cases) assert.equal(chosenSize(text), size, String(text));
});

test('A− and A+ stop at the smallest and the largest size', () => {
  const cases = [[15, +1, 16], [15, -1, 14], [CHOSEN.largest, +1, CHOSEN.largest], [CHOSEN.smallest, -1, CHOSEN.smallest]];
  for (const [size, step, after] of cases) assert.equal(stepped(size, step), after);
});

test('the automatic size grows with a window larger than a desk\'s', () => {
  const cases = [[390, 844, 15], [1280, 800, 15], [1920, 1080, 20], [2560, 1440, 26], [3840, 2160, 28], [1920, 600, 15]];
  for (const [width, height, size] of cases) assert.equal(largestFor(width, height), size, `${width}×${height}`);
});
