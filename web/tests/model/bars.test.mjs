// The bars' columns and painting, as tables: one column an element, or the
// smallest and largest of many; what changed, marked wherever it is; each
// colour against its ground.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { facts } from './facts.mjs';
import { COLOURS, NOTCH_HEIGHT, columns, paint } from '../../model/bars.js';

const u8 = (a) => Uint8Array.from(a);
const plain = (cols) => ({ low: [...cols.low], high: [...cols.high], changed: [...cols.changed] });

test('columns: an element each, or the smallest and largest of those a column covers', () => {
  const cases = [
    { name: 'fewer elements than pixels', values: [12, 150, 3], before: null, width: 300,
      cols: { low: [12, 150, 3], high: [12, 150, 3], changed: [0, 0, 0] } },
    { name: 'the changed positions', values: [12, 95, 187], before: [95, 12, 187], width: 300,
      cols: { low: [12, 95, 187], high: [12, 95, 187], changed: [1, 1, 0] } },
    { name: 'two elements a column', values: [0, 200, 5, 7, 9, 1], before: [0, 200, 5, 7, 1, 9], width: 3,
      cols: { low: [0, 5, 1], high: [200, 7, 9], changed: [0, 0, 1] } },
    { name: 'an uneven cover keeps every element', values: [1, 2, 3, 4, 5], before: null, width: 2,
      cols: { low: [1, 3], high: [2, 5], changed: [0, 0] } },
    { name: 'a drawing of another length is not compared', values: [1, 2], before: [1], width: 9,
      cols: { low: [1, 2], high: [1, 2], changed: [0, 0] } },
  ];
  for (const c of cases) {
    assert.deepEqual(plain(columns(u8(c.values), c.before && u8(c.before), c.width)), c.cols, c.name);
  }
});

test('columns: one change among a million elements marks its column', () => {
  const values = new Uint8Array(1_000_000).fill(100);
  const before = values.slice();
  before[654_321] = 7;
  const cols = columns(values, before, 400);
  assert.deepEqual([...cols.changed.keys()].filter((c) => cols.changed[c]), [Math.floor(654_321 / 2500)]);
});

// A context that keeps what was filled, and in which colour.
function recorder() {
  const rects = [];
  return { rects, fillStyle: '', fillRect(x, y, w, h) { rects.push({ x, y, w, h, colour: this.fillStyle }); } };
}

test('paint: heights in proportion to the values, the changed in their colour over a notch', () => {
  const context = recorder();
  const notch = Math.round(NOTCH_HEIGHT * 16);
  const height = 100 + notch + 1;
  paint(context, columns(u8([200, 100, 0]), u8([200, 50, 0]), 300), { width: 300, height, largest: 200 },
    COLOURS.light);
  const bars = context.rects.filter((r) => r.colour !== COLOURS.light.ground && r.colour !== COLOURS.light.notch);
  assert.deepEqual(bars.map((r) => [r.h, r.colour]),
    [[100, COLOURS.light.bar], [50, COLOURS.light.changed], [0, COLOURS.light.bar]]);
  const notches = context.rects.filter((r) => r.colour === COLOURS.light.notch);
  assert.equal(notches.length, 1);
  assert.ok(notches[0].x >= 100 && notches[0].x + notches[0].w <= 200, 'under the second bar');
  assert.equal(notches[0].y, height - notch);
});

test('paint: the notch grows with the page\'s text, as tall as 8 px where the text is 20 px, and stays a notch', () => {
  // The text's pixels: a desk's, a projector's, a projector's at twice the device pixels.
  const cases = [[16, 6], [20, 8], [40, 16]];
  for (const [text, tall] of cases) {
    const context = recorder();
    // Many elements to a column: the notch is wider than a column.
    paint(context, columns(u8([...Array(50)].map((_, i) => i)), u8(Array(50).fill(0)), 50),
      { width: 50, height: 200, largest: 200 }, COLOURS.dark, text);
    const [first] = context.rects.filter((r) => r.colour === COLOURS.dark.notch);
    assert.equal(first.h, tall, `${text} px`);
    assert.equal(first.y + first.h, 200, `${text} px: under the bars`);
    const bars = context.rects.filter((r) => r.colour === COLOURS.dark.changed);
    assert.ok(bars.every((r) => r.y + r.h < first.y), `${text} px: the bars stop above the notches`);
    assert.ok(first.w >= tall / 2 && first.w <= tall, `${text} px: ${first.w} wide, a notch and not a line`);
  }
});
