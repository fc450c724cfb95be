// The automatic text size and the reader's own, as tables.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  AUTOMATIC, CHOSEN, ZOOMED_FAR, automaticFor, automaticSize, chosenSize, largestFor, largestKeeping, stepped,
} from '../../model/size.js';

// A terminal `room` pixels wide whose cells are 0.6 of the text size.
const columnsIn = (room) => (size) => Math.floor(room / (0.6 * size));

test('the whole menu is kept where a size can keep it, else its choice lines, else the smallest size', () => {
  // 67 columns: the widest line; 53: a choice line.
  const cases = [
    [2000, AUTOMATIC.largest, 67], [67 * 0.6 * 12, 12, 67], [67 * 0.6 * 9, 9, 67],
    // A room just too narrow for the banner at the smallest size keeps the choice lines, larger.
    [67 * 0.6 * 9 - 1, 11, 53], [53 * 0.6 * 10, 10, 53], [53 * 0.6 * 9, 9, 53],
    [53 * 0.6 * 9 - 1, AUTOMATIC.smallest, 53], [100, AUTOMATIC.smallest, 53],
  ];
  for (const [room, size, columns] of cases) {
    assert.deepEqual(automaticSize(columnsIn(room), [67, 53]), { size, columns }, `${room} px`);
  }
});

test('a window zoomed far keeps the menu\'s own lines whole, its rules too, smaller; any other the banner first', () => {
  const facts = { widestColumns: 67, menuBlockColumns: 60, menuColumns: 53 };
  const cases = [
    // A desk's window at 400 %: the menu's end, 60 columns, whole at 8 px in 296 px.
    { window: [320, 200], room: 296, size: 8, columns: 60 },
    { window: [320, 239], room: 296, size: 8, columns: 60 },
    // As tall as a phone held sideways, or taller: the smallest is a phone's.
    { window: [320, ZOOMED_FAR.height], room: 296, size: 9, columns: 53 },
    { window: [390, 844], room: 380, size: 9, columns: 67 },
    { window: [844, 390], room: 800, size: 15, columns: 67 },
  ];
  for (const c of cases) {
    const { limits, widths } = automaticFor(...c.window, 16, facts);
    assert.deepEqual(automaticSize(columnsIn(c.room), widths, limits), { size: c.size, columns: c.columns }, `${c.window}`);
  }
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
      assert.equal(largestKeeping(columnsAt, 53, bounds) ?? bounds.smallest, expected, `${room} px at ${ratio}`);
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

test('the automatic size grows with the text the reader asked the browser for, whatever the window', () => {
  const cases = [[1280, 800, 16, 15], [1280, 800, 32, 30], [1280, 800, 20, 19], [390, 844, 24, 23],
    [1920, 1080, 32, 30], [3840, 2160, 16, 28], [1280, 800, 64, 40], [1280, 800, 12, 15]];
  for (const [width, height, text, size] of cases) {
    assert.equal(largestFor(width, height, text), size, `${width}×${height} at ${text} px`);
  }
});
