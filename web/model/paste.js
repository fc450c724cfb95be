// Keys typed faster than a frame can take them, as a paste of megabytes
// gives them, taken a piece a frame so that the page never stops. A piece
// whose rows the terminal will not keep is echoed without them.

/** Keys are taken at most this many characters a frame. */
export const KEYS_A_FRAME = 1 << 18;
const PLAIN_TEXT = /^[ -~]*$/;

/**
 * The next piece of `keys` to take on a terminal `cols` wide that keeps
 * `keptRows` rows: `{ piece, rest, unkept }`, where `unkept` is how much of
 * the piece's echo, in whole rows, is gone from the terminal once the rest
 * is drawn, and need not be drawn at all.
 */
export function nextPiece(keys, { cols, keptRows }) {
  let size = Math.min(KEYS_A_FRAME, keys.length);
  // A character beyond the BMP stays whole.
  const last = keys.charCodeAt(size - 1);
  if (size < keys.length && last >= 0xd800 && last < 0xdc00) size -= 1;
  const piece = keys.slice(0, size);
  const rest = keys.slice(size);
  // Plain characters, one column each, with more of them still to come than
  // the terminal keeps: the rows they fill now would be gone once drawn.
  const ahead = (keptRows + 2) * cols;
  const gone = rest.length >= ahead && PLAIN_TEXT.test(piece) && PLAIN_TEXT.test(rest.slice(0, ahead));
  return { piece, rest, unkept: gone ? Math.floor(piece.length / cols) * cols : 0 };
}
