// The sentences a screen reader is given of the program's output: its lines
// without the frames of asterisks and hyphens that only the eye needs, a
// titled drawing with its title, and a drawing between them by what
// changed, in a few words or in full.
import { costOf } from './pass.js';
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

/** A drawing's place in the pass: "Dessin 12 sur 31", or "Dessin 12" when the total is not known. */
const which = ({ k, total }) => (total === null ? `Dessin ${k}` : `Dessin ${k} sur ${total}`);

/** What the sort did so far, as it is said: "11 comparaisons, 4 échanges". */
export const cost = (drawing) => (drawing.counts ? costOf(drawing, ', ') : '');

/**
 * The drawing shown, said in full: its place in the pass, what changed, the
 * vector, and what the sort did so far: "Dessin 12 sur 31 : 150 et 12
 * échangés. Vecteur : 12, 150, 177. 11 comparaisons, 4 échanges".
 */
export function describe(drawing) {
  const done = cost(drawing);
  const changed = drawing.changes === undefined ? '' : `${change(drawing)}. Vecteur : `;
  return `${which(drawing)} : ${changed}${whole(drawing.values)}${done ? `. ${done}` : ''}`;
}

/**
 * The final vector, said once the prompt after it is, with what its sort
 * did in all: its title and its values, then "Le tri a fait 3
 * comparaisons, 2 décalages".
 */
export function finished(drawing) {
  const done = cost(drawing);
  return `${titled(drawing, false)}${done ? `. Le tri a fait ${done}` : ''}`;
}

/**
 * The block of positions a to b (0-based) turned by one place, as an
 * insertion puts an element in its place: the element put in at a, those
 * between moved down one (turnedUp), or the element put in at b, those
 * between moved up one (turnedDown). Gives the element and where it went,
 * or null.
 */
function turnedUp(before, after, a, b) {
  if (after[a] !== before[b]) return null;
  for (let i = a; i < b; ++i) if (after[i + 1] !== before[i]) return null;
  return { value: after[a], to: a, up: true };
}

function turnedDown(before, after, a, b) {
  if (after[b] !== before[a]) return null;
  for (let i = a; i < b; ++i) if (after[i] !== before[i + 1]) return null;
  return { value: after[b], to: b, up: false };
}

// Nothing changed past b: equal neighbours may leave a position of the block unchanged.
function stillPast(before, after, b) {
  for (let i = b + 1; i < after.length; ++i) if (after[i] !== before[i]) return false;
  return true;
}

/**
 * What changed at a drawing, in one sentence of at most `budget` words:
 * by the values that moved and where when they fit ("150 et 12 échangés",
 * "12 remonte en position 3"), else by the positions, else by their count.
 * Positions count from 1, as the program's indexes do. The initial drawing
 * has nothing before it.
 */
export function change({ values, before, changes }, budget = Infinity) {
  if (changes === null) return 'Vecteur initial';
  const { count, positions, exchange } = changes;
  if (count === 0) return 'Sans changement';
  const counted = count === 1 ? '1 position changée' : `${count} positions changées`;
  const at = positions.map((p) => p + 1);
  // Beyond the budget the shortest sentence is said still: a change is
  // never a bare count of positions, which names neither.
  const fits = (...sentences) => sentences.find((text) => wordsOf(text) <= budget) ?? sentences.at(-1);
  if (exchange) {
    return fits(`${values[positions[1]]} et ${values[positions[0]]} échangés`, `Positions ${at[0]} et ${at[1]} échangées`);
  }
  const a = positions[0];
  const b = a + count - 1;
  const block = before && b < values.length && stillPast(before, values, b);
  const moved = block ? turnedUp(before, values, a, b) ?? turnedDown(before, values, a, b) : null;
  if (moved) {
    const where = `en position ${moved.to + 1}`;
    return fits(`${moved.value} ${moved.up ? 'remonte' : 'descend'} ${where}`, `Positions ${a + 1} à ${b + 1} décalées`);
  }
  // A block the sort shifted is named by its ends, however long.
  if (changes.block) return fits(`Positions ${a + 1} à ${b + 1} décalées`);
  if (count > positions.length) return counted;
  const these = positions.map((p) => values[p]).join(', ');
  let where;
  if (count === 1) where = `Position ${at[0]}`;
  else if (at[at.length - 1] - at[0] === count - 1) where = `Positions ${at[0]} à ${at[at.length - 1]}`;
  else where = `Positions ${at.slice(0, -1).join(', ')} et ${at[at.length - 1]}`;
  return fits(`${where} : ${these}`, where);
}

/** Where the sort is, with what changed at the drawing: "Dessin 80 sur 106, sans changement". */
export function where(drawing, changed = change(drawing)) {
  return `${which(drawing)}, ${changed[0].toLowerCase()}${changed.slice(1)}`;
}

/**
 * A drawing stepped to or held, by its place in the pass and what changed
 * from the one before: "Dessin 9 sur 31 : 150 et 12 échangés".
 */
export function step(drawing) {
  return `${which(drawing)} : ${change(drawing)}`;
}
