// The terminal's automatic text size: as large as the window makes easy to
// read from where a reader sits, and never so large that the menu's lines
// wrap while a smaller size still easy to read keeps them whole: all of
// them, the banner's too, where a size can; else the choice lines.

/**
 * The automatic sizes: from the largest a window of a desk's size is given
 * down to the smallest that still reads on a phone held at hand, which
 * keeps the whole banner of the menu on a phone 390 px wide, and its
 * choice lines at 320 px, a desk's window at 400 %. Smaller, the digits
 * of a drawing run together.
 */
export const AUTOMATIC = { smallest: 9, largest: 15 };
/**
 * A window less tall than this, in CSS pixels, is a page zoomed far, as a
 * desk's window at 400 % (a phone held sideways is taller): each of its
 * pixels is several of the screen's, and a smaller size still reads. There
 * the banner is out of view above the menu in any case, and the menu's own
 * lines are kept whole, its rules too.
 */
export const ZOOMED_FAR = { height: 240, smallest: 8 };
/** A larger window, as a projector's, is read from further: its text grows with it, up to this. */
const LARGEST_GROWN = 28;
/** A window's pixels for each pixel of its largest text, across and down. */
const GROWN = { width: 96, height: 54 };

/** The text size a browser gives a page the reader has not changed, in CSS pixels. */
export const BROWSERS_TEXT = 16;

/**
 * The largest automatic size in a window `width` × `height` CSS pixels, 20
 * at 1920 × 1080, for a reader whose browser's text is `readerText` pixels:
 * a reader who asked for larger text, as the page's own text does, gets the
 * terminal's larger in proportion (30 for 32 px), whatever the window.
 */
export function largestFor(width, height, readerText = BROWSERS_TEXT) {
  const grown = Math.min(Math.floor(Math.min(width / GROWN.width, height / GROWN.height)), LARGEST_GROWN);
  const asked = Math.min(Math.round((AUTOMATIC.largest * readerText) / BROWSERS_TEXT), CHOSEN.largest);
  return Math.max(grown, AUTOMATIC.largest, asked);
}

/**
 * The page's own text (its controls, its progress, its words) grows as the
 * terminal's largest size does, 20 px at 1920 × 1080, and is never smaller
 * than the size the reader's browser gives it. In the style sheet, so that
 * it follows the window with no script, and every size of the page in
 * `rem` with it.
 */
export const grownTextCss = () => `:root { font-size: max(100%, min(100vw / ${GROWN.width}, ` +
  `100vh / ${GROWN.height}, ${LARGEST_GROWN}px)); }`;
/** The sizes a reader may choose with A− and A+. */
export const CHOSEN = { smallest: 9, largest: 40 };

/**
 * The largest size from `smallest` to `largest` at which the terminal,
 * `columnsAt(size)` columns wide at a size, keeps lines of `columns` whole;
 * null when even the smallest does not.
 */
export function largestKeeping(columnsAt, columns, { smallest, largest } = AUTOMATIC) {
  const widest = columnsAt(largest);
  if (widest >= columns) return largest;
  if (largest <= smallest) return null;
  // The columns shrink about as the size grows: each size measured costs a
  // layout of the terminal, so the search starts near the size that fits.
  let size = Math.min(largest - 1, Math.max(smallest, Math.floor((largest * widest) / columns)));
  if (columnsAt(size) >= columns) {
    while (size + 1 < largest && columnsAt(size + 1) >= columns) size += 1;
    return size;
  }
  while (size > smallest && columnsAt(size - 1) < columns) size -= 1;
  return size > smallest ? size - 1 : null;
}

/**
 * The automatic size, where `columnsAt(size)` tells how many columns the
 * terminal has at a size, and `widths` the widths of lines to keep whole,
 * the first that a size within `limits` keeps: the widest line before the
 * first prompt, then the menu's choice lines. Gives the size and the width
 * it keeps (the last, at the smallest size, when none is kept).
 */
export function automaticSize(columnsAt, widths, limits = AUTOMATIC) {
  for (const columns of widths) {
    const size = largestKeeping(columnsAt, columns, limits);
    if (size !== null) return { size, columns };
  }
  return { size: limits.smallest, columns: widths.at(-1) };
}

/**
 * What the automatic size keeps in a window `width` × `height` CSS pixels
 * for a reader whose browser's text is `readerText` pixels, of a program
 * whose facts are `facts` (facts.js): its limits, and the widths of the
 * lines it keeps whole, the first it can.
 */
export function automaticFor(width, height, readerText, facts) {
  const largest = largestFor(width, height, readerText);
  if (height < ZOOMED_FAR.height) {
    return { limits: { smallest: ZOOMED_FAR.smallest, largest }, widths: [facts.menuBlockColumns, facts.menuColumns] };
  }
  return { limits: { ...AUTOMATIC, largest }, widths: [facts.widestColumns, facts.menuColumns] };
}

/** A size the reader chose, from the page's storage: null unless it is one A− and A+ give. */
export function chosenSize(text) {
  const size = Number(text);
  return text !== null && Number.isInteger(size) && size >= CHOSEN.smallest && size <= CHOSEN.largest ? size : null;
}

/** A step from the size shown, kept within the sizes a reader may choose. */
export const stepped = (size, step) => Math.min(Math.max(size + step, CHOSEN.smallest), CHOSEN.largest);
