// What the terminal is given of the program's output: all of it, but the
// start of an element line too long for the terminal to keep. Such a line
// loses its first rows as the terminal draws it, so whole rows of it are not
// given at all: the terminal then holds the same rows, having read a tenth
// of the text at a million elements. It takes the output reader's events;
// it reads no text.
import { EVENT } from './events.js';

/** The characters of a drawing's element line of `count` elements. */
export const elementLine = (facts, count) => facts.opening.length + facts.fieldWidth * count + facts.closing.length;

/** Rows beyond what the terminal keeps, always given: all it held before goes. */
const MARGIN_ROWS = 2;

/** The terminal's view of the output of a program whose drawings are as `facts` says. */
export function newScreen(facts) {
  // How many bytes of the element line being read are still to be left out.
  return { facts, skipping: 0 };
}

/**
 * The part of `bytes` the terminal is to draw, given the reader's `events`
 * for them and the terminal: `cols` wide, keeping `kept` rows in all.
 */
export function forTerminal(screen, bytes, events, { cols, kept }) {
  const pieces = [];
  let from = 0;
  // bytes[from, to), less what is still to be left out of an element line.
  const give = (to) => {
    const dropped = Math.min(screen.skipping, to - from);
    screen.skipping -= dropped;
    if (to > from + dropped) pieces.push(bytes.subarray(from + dropped, to));
    from = to;
  };
  for (const event of events) {
    if (event.type === EVENT.drawing && event.at !== undefined) {
      give(event.at);
      // The element line's rows past those kept, as whole rows of elements
      // after its opening, so that every later row starts where it would.
      const rows = Math.ceil(elementLine(screen.facts, event.count) / cols);
      screen.skipping = Math.max(0, rows - kept - MARGIN_ROWS) * cols;
    } else if (event.type === EVENT.drawn && event.at !== undefined) {
      give(event.at);
      screen.skipping = 0;
    }
  }
  give(bytes.length);
  if (pieces.length === 1) return pieces[0];
  const all = new Uint8Array(pieces.reduce((n, p) => n + p.length, 0));
  let at = 0;
  for (const piece of pieces) {
    all.set(piece, at);
    at += piece.length;
  }
  return all;
}
