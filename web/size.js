// The terminal's automatic text size: as large as the window makes easy to
// read from where a reader sits, and never so large that the menu's lines
// wrap while a smaller size still easy to read keeps them whole.

export const AUTOMATIC = { smallest: 11, largest: 15 };
/** The sizes a reader may choose with A− and A+. */
export const CHOSEN = { smallest: 9, largest: 40 };

/**
 * The automatic size for a window `width` × `height` CSS pixels, where
 * `columnsAt(size)` tells how many columns the terminal has at a size and
 * `columns` is the width of the menu's lines.
 */
export function automaticSize(columnsAt, columns, { smallest, largest } = AUTOMATIC) {
  let size = largest;
  while (size > smallest && columnsAt(size) < columns) size -= 1;
  return size;
}

/** A size the reader chose, from the page's storage: null unless it is one A− and A+ give. */
export function chosenSize(text) {
  const size = Number(text);
  return text !== null && Number.isInteger(size) && size >= CHOSEN.smallest && size <= CHOSEN.largest ? size : null;
}

/** A step from the size shown, kept within the sizes a reader may choose. */
export const stepped = (size, step) => Math.min(Math.max(size + step, CHOSEN.smallest), CHOSEN.largest);
