// The bars: a picture of one drawing, a bar an element in index order, its
// height in proportion to the value, from 0 to the largest an element can be. When there are more elements
// than pixel columns, a column shows the smallest and the largest value of
// the elements it covers, so that none is lost. Positions that changed since
// the drawing before are drawn in a second colour, with a notch under them
// that does not rely on colour, at least a few pixels wide however many
// elements the column covers.

import { SCHEMES } from './palette.js';

/**
 * The height of the strip under the bars where the notches are, and a
 * notch's least width, in the page's text size: they grow with the text,
 * so that a notch is seen from as far as the text is read (8 px at a
 * projector's 20 px).
 */
export const NOTCH_HEIGHT = 0.4;
const NOTCH_WIDTH = 0.3;
/** The page's text size where the reader's browser leaves it, in CSS pixels. */
const TEXT = 16;

/** Light and dark, from the palette: each colour 3:1 or more against its ground. */
export const COLOURS = { light: SCHEMES.light.bars, dark: SCHEMES.dark.bars };

/**
 * The columns of `values` on `width` pixel columns, made in one pass: each
 * column's smallest and largest value, and whether any of its elements
 * differs from `before` (null: nothing to compare with). With no more
 * elements than columns, a column is an element.
 */
export function columns(values, before, width) {
  // The lowest starts above any value a byte holds.
  const count = Math.max(1, Math.min(values.length, Math.floor(width)));
  const low = new Uint8Array(count).fill(255);
  const high = new Uint8Array(count);
  const changed = new Uint8Array(count);
  const compare = before !== null && before.length === values.length;
  for (let c = 0, i = 0; c < count && i < values.length; ++c) {
    const end = Math.floor(((c + 1) * values.length) / count);
    for (; i < end; ++i) {
      const v = values[i];
      if (v < low[c]) low[c] = v;
      if (v > high[c]) high[c] = v;
      if (compare && v !== before[i]) changed[c] = 1;
    }
  }
  if (values.length === 0) low[0] = 0;
  return { count, low, high, changed };
}

/**
 * Paints `cols` on a 2D context of `width` × `height` pixels, in `colours`:
 * each column a bar to its smallest value and, above it, the range to its
 * largest, `largest` the height of the whole room. `text`: the pixels of
 * the page's text size, for the notches.
 */
export function paint(context, cols, { width, height, largest }, colours, text = TEXT) {
  context.fillStyle = colours.ground;
  context.fillRect(0, 0, width, height);
  const notchHeight = Math.round(NOTCH_HEIGHT * text);
  const room = height - notchHeight - Math.max(1, Math.round(text / TEXT));
  const step = width / cols.count;
  // A bar leaves a gap beside it when there is room for one.
  const gap = step >= 4 ? Math.max(1, Math.floor(step / 6)) : 0;
  const y = (v) => room - Math.round((v / largest) * room);
  for (let c = 0; c < cols.count; ++c) {
    const x = Math.floor(c * step);
    const w = Math.max(1, Math.floor((c + 1) * step) - x - gap);
    const top = y(cols.high[c]);
    const bottom = y(cols.low[c]);
    context.fillStyle = cols.changed[c] ? colours.changed : colours.bar;
    context.fillRect(x, bottom, w, room - bottom);
    if (bottom > top) {
      context.fillStyle = cols.changed[c] ? colours.changed : colours.range;
      context.fillRect(x, top, w, bottom - top);
    }
    if (cols.changed[c]) {
      const notch = Math.max(w, Math.round(NOTCH_WIDTH * text));
      context.fillStyle = colours.notch;
      context.fillRect(Math.max(0, Math.min(x + (w - notch) / 2, width - notch)), height - notchHeight, notch, notchHeight);
    }
  }
}

