// The terminal's automatic text size: as large as the window makes easy to
// read from where a reader sits, and never so large that the menu's lines
// wrap while a smaller size still easy to read keeps them whole.

/**
 * The automatic sizes: from the largest a window of a desk's size is given
 * down to the smallest still easy to read on a phone held at hand.
 */
export const AUTOMATIC = { smallest: 10, largest: 15 };
/** A larger window, as a projector's, is read from further: its text grows with it, up to this. */
const LARGEST_GROWN = 28;

/** The largest automatic size in a window `width` × `height` CSS pixels: 20 at 1920 × 1080. */
export function largestFor(width, height) {
  const grown = Math.floor(Math.min(width / 96, height / 54));
  return Math.min(Math.max(grown, AUTOMATIC.largest), LARGEST_GROWN);
}
/** The sizes a reader may choose with A− and A+. */
export const CHOSEN = { smallest: 9, largest: 40 };

/**
 * The automatic size for a window `width` × `height` CSS pixels, where
 * `columnsAt(size)` tells how many columns the terminal has at a size and
 * `columns` is the width of the menu's lines.
 */
export function automaticSize(columnsAt, columns, { smallest, largest } = AUTOMATIC) {
  const widest = columnsAt(largest);
  if (widest >= columns || largest <= smallest) return largest;
  // The columns shrink about as the size grows: each size measured costs a
  // layout of the terminal, so the search starts near the size that fits.
  let size = Math.min(largest - 1, Math.max(smallest, Math.floor((largest * widest) / columns)));
  if (columnsAt(size) >= columns) {
    while (size + 1 < largest && columnsAt(size + 1) >= columns) size += 1;
    return size;
  }
  while (size > smallest && columnsAt(size - 1) < columns) size -= 1;
  return Math.max(smallest, size - 1);
}

/** A size the reader chose, from the page's storage: null unless it is one A− and A+ give. */
export function chosenSize(text) {
  const size = Number(text);
  return text !== null && Number.isInteger(size) && size >= CHOSEN.smallest && size <= CHOSEN.largest ? size : null;
}

/** A step from the size shown, kept within the sizes a reader may choose. */
export const stepped = (size, step) => Math.min(Math.max(size + step, CHOSEN.smallest), CHOSEN.largest);
