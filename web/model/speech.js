// The sentences a screen reader is given of the program's output: its lines
// without the frames of asterisks and hyphens that only the eye needs, a
// titled drawing with its title, and a drawing between them by what
// changed, in a few words or in full.
import { wordsOf } from './voice-timing.js';

/** Drawings of at most this many elements are read out in full. */
export const READ_IN_FULL = 100;

const list = (values) => [...values].join(', ');
const whole = (values) => (values.length > READ_IN_FULL ? `${values.length} éléments` : list(values));

/** A line as it is said, without its frame: nothing at all when it is only frame. */
export function unframed(text) {
  return text
    .replace(/\s*[-*]{3,}:?\s*/g, ' : ')
    .replace(/^[\s*:]+|[\s*:]+$/g, '')
    .replace(/\s+/g, ' ');
}

/**
 * A titled drawing with its title, as one text: the initial one by its
 * length, which the reader hears in full on demand; the final one in full
 * up to READ_IN_FULL elements.
 */
export function titled(drawing, initial) {
  const { title, values } = drawing;
  return `${unframed(title)} : ${initial ? `${values.length} éléments` : whole(values)}`;
}

/** The drawing shown, said in full with its place in the pass: "Dessin 12 sur 31 : 5, 86, 177". */
export function describe(drawing) {
  const which = drawing.total === null ? `Dessin ${drawing.k}` : `Dessin ${drawing.k} sur ${drawing.total}`;
  return `${which} : ${whole(drawing.values)}`;
}

/**
 * What changed at a drawing, in one sentence of at most `budget` words:
 * with the new values when they fit, else the positions alone. Positions
 * count from 1, as the program's indexes do.
 */
export function change({ values, changes: { count, positions, exchange } }, budget = Infinity) {
  if (count === 0) return 'Sans changement';
  const counted = count === 1 ? '1 position changée' : `${count} positions changées`;
  const at = positions.map((p) => p + 1);
  const these = positions.map((p) => values[p]).join(', ');
  let where;
  if (exchange) where = `Échange ${at[0]} et ${at[1]}`;
  else if (count > positions.length) return counted;
  else if (count === 1) where = `Position ${at[0]}`;
  else if (at[at.length - 1] - at[0] === count - 1) where = `Positions ${at[0]} à ${at[at.length - 1]}`;
  else where = `Positions ${at.slice(0, -1).join(', ')} et ${at[at.length - 1]}`;
  const full = `${where} : ${these}`;
  if (wordsOf(full) <= budget) return full;
  return wordsOf(where) <= budget ? where : counted;
}
