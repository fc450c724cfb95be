// A pass of the program as the page follows it, for the views beside the
// terminal: which sort the menu took, the pass's drawings from the initial
// one to the final one, what the sort did before each, how far along it is,
// and the drawings already shown, to step back and forth through. It takes
// the program's facts of the pass (web.cpp: the sort chosen, the pass
// begun, each drawing with its values and the sort's steps) and the output
// reader's events; it knows nothing of the document, and reads no text.
import { EVENT } from './events.js';

/** The drawings kept to step back through: at most this many, and this many bytes of values. */
export const KEPT_DRAWINGS = 1000;
export const KEPT_DRAWING_BYTES = 64 << 20;
/** Changed positions are listed one by one up to this many; beyond, only counted. */
export const LISTED = 6;

const NONE = { comparisons: 0, exchanges: 0, shifts: 0, writes: 0 };

export function newPass(facts) {
  return {
    facts,
    // The menu number of the sort the menu took and its name (0 and ''
    // before any), the pass's drawings in all (null before a pass has
    // begun), and whether its sort moves elements by shifts rather than
    // exchanges.
    choice: 0, name: '', total: null, shifts: false,
    // What the sort did so far this pass.
    counts: NONE,
    // Each drawing shown this pass: { k, values, changes, before, title,
    // counts }, where title is that of a titled drawing, else null; the
    // earliest may have been let go, the latest never is.
    drawings: [], kept: 0, k: 0,
    // The title of the drawing being read: the one above it, or null.
    title: null,
  };
}

/** The menu took the sort of menu number `choice`. */
export function chosen(pass, choice) {
  Object.assign(pass, { choice, name: pass.facts.menuNames[choice - 1] ?? '' });
}

/** A pass begins (web.cpp's `pass` fact). */
export function begins(pass, { choice, drawings, shifts }) {
  chosen(pass, choice);
  Object.assign(pass, { total: drawings, shifts, counts: NONE, drawings: [], kept: 0, k: 0 });
}

/**
 * The output reader's event of a drawing read to its end. Returns the
 * drawing it completed, as `shown` gives it, or null for any other event.
 */
export function follow(pass, event) {
  if (event.type === EVENT.drawing) pass.title = event.title;
  if (event.type !== EVENT.drawn) return null;
  const previous = pass.drawings[pass.drawings.length - 1];
  const { steps } = event;
  const counts = {
    comparisons: pass.counts.comparisons + steps.comparisons,
    exchanges: pass.counts.exchanges + steps.exchanges,
    shifts: pass.counts.shifts + steps.shifts,
    writes: pass.counts.writes + steps.writes,
  };
  pass.counts = counts;
  const drawing = {
    k: previous ? previous.k + 1 : 1,
    values: event.values,
    changes: previous ? changesOf(steps, event.values.length) : null,
    // The values of the drawing before, kept with this one for what changed.
    before: previous ? previous.values : null,
    title: pass.title,
    counts,
  };
  pass.drawings.push(drawing);
  pass.kept += drawing.values.length;
  // The earliest go first; the latest stays, whatever its size.
  while (pass.drawings.length > 1 &&
         (pass.drawings.length > KEPT_DRAWINGS || pass.kept > KEPT_DRAWING_BYTES)) {
    pass.kept -= pass.drawings.shift().values.length;
  }
  pass.k = drawing.k;
  return shown(pass, drawing);
}

/**
 * A drawing as the views show it: its number k in the pass, the pass's
 * total K, its values, what changed since the one before, what the sort did
 * so far, the sort's name, and whether it moves by shifts.
 */
export function shown(pass, drawing) {
  return { ...drawing, total: pass.total, name: pass.name, shifts: pass.shifts };
}

/** The kept drawing `step` places from the one numbered k (-1: the one before), or null. */
export function nextTo(pass, k, step) {
  const first = pass.drawings[0];
  if (!first) return null;
  const drawing = pass.drawings[k + step - first.k];
  return drawing ? shown(pass, drawing) : null;
}

/**
 * What changed at a drawing, from what the sort told it did (positions
 * from 1) on a vector of `length`: how many positions, the first LISTED of
 * them (from 0), and whether the change is an exchange of two positions or
 * a block shifted, from the first of them on.
 * An insertion moves the block from where it stored its value to the
 * highest position it shifted into; an exchange, its two positions, unless
 * they are one.
 */
export function changesOf({ exchanged, shifted, stored }, length) {
  const block = (from, to) => {
    const positions = [];
    for (let p = from; p <= to && positions.length < LISTED; ++p) positions.push(p);
    return positions;
  };
  if (shifted && stored > 0 && shifted[1] <= length) {
    return { count: shifted[1] - stored + 1, positions: block(stored - 1, shifted[1] - 1), exchange: false, block: true };
  }
  if (exchanged && exchanged[0] !== exchanged[1]) {
    const [i, j] = [Math.min(...exchanged) - 1, Math.max(...exchanged) - 1];
    return { count: 2, positions: [i, j], exchange: true };
  }
  return { count: 0, positions: [], exchange: false };
}

/** "12 comparaisons", "1 échange", "0 décalage": French counts one and none in the singular. */
export function counted(n, word) {
  return `${n} ${word}${n > 1 ? 's' : ''}`;
}

/**
 * What the sort did so far: "11 comparaisons · 4 échanges", shifts for a
 * sort that shifts; `short`, for a narrow line: "11 comp. · 4 éch.".
 */
export function costOf({ counts, shifts }, separator = ' · ', short = false) {
  if (short) {
    return `${counts.comparisons} comp.${separator}${shifts ? `${counts.shifts} déc.` : `${counts.exchanges} éch.`}`;
  }
  const moves = shifts ? counted(counts.shifts, 'décalage') : counted(counts.exchanges, 'échange');
  return `${counted(counts.comparisons, 'comparaison')}${separator}${moves}`;
}

/**
 * "Dessin k sur K · 11 comparaisons · 4 échanges · reste …" for the drawing
 * k shown, or "Dessin k" when the total is not known; `short`, the counts
 * shortened for a narrow line. What is left is counted from the drawing the
 * program is `at`, which a reader stepping back does not move, at
 * `secondsEach`.
 */
export function progress(drawing, { at = drawing.k, secondsEach, short = false }) {
  const { k, total } = drawing;
  if (total === null) return `Dessin ${k}`;
  const left = duration(Math.ceil((total - at) * secondsEach - 1e-9));
  return `Dessin ${k} sur ${total} · ${costOf(drawing, ' · ', short)} · reste ${left}`;
}

/** A duration in whole seconds, as "42 s", "1 min 05 s" or "2 h 07 min". */
export function duration(seconds) {
  const two = (n) => String(n).padStart(2, '0');
  if (seconds < 60) return `${seconds} s`;
  if (seconds < 3600) return `${Math.floor(seconds / 60)} min ${two(seconds % 60)} s`;
  return `${Math.floor(seconds / 3600)} h ${two(Math.floor(seconds / 60) % 60)} min`;
}
