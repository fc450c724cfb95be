// What a screen reader is given of the program's output: its lines as
// sentences, without the frames of asterisks and hyphens that only the eye
// needs, and its drawings in a way a listener can follow at two a second.
// The initial and final vectors are said in full up to READ_IN_FULL
// elements, longer ones by their length; every drawing between them by what
// changed, in one short sentence. Nothing is said twice in a row.

/** Titled drawings of at most this many elements are read out in full. */
export const READ_IN_FULL = 100;

export function newSpeech() {
  return { said: [], last: '' };
}

/** Takes one line or prompt of the output reader. */
export function hear(speech, event) {
  if (event.type === 'line' || event.type === 'prompt') add(speech, unframed(event.text));
}

/** Takes a drawing of the pass as it is shown: titled ones in full, others by their changes. */
export function see(speech, drawing) {
  add(speech, drawing.title !== null || drawing.changes === null ? whole(drawing.values) : change(drawing));
}

/** The sentences heard since the last call: each is said once. */
export function sentences(speech) {
  const said = speech.said;
  speech.said = [];
  return said;
}

/** The drawing shown, said on demand: "Dessin 12 sur 31 : 5, 86, 177". */
export function describe(drawing) {
  const which = drawing.total === null ? `Dessin ${drawing.k}` : `Dessin ${drawing.k} sur ${drawing.total}`;
  return `${which} : ${drawing.values.length > READ_IN_FULL ? `${drawing.values.length} éléments` : list(drawing.values)}`;
}

function add(speech, sentence) {
  if (!sentence || sentence === speech.last) return;
  speech.last = sentence;
  speech.said.push(sentence);
}

const list = (values) => [...values].join(', ');

function whole(values) {
  if (values.length > READ_IN_FULL) return `Vecteur de ${values.length} éléments affiché`;
  return `Vecteur : ${list(values)}`;
}

// What changed, said in one sentence; positions count from 1, as the
// program's indexes do.
function change({ values, changes: { count, positions, exchange } }) {
  if (count === 0) return 'Sans changement';
  const at = positions.map((p) => p + 1);
  const these = positions.map((p) => values[p]).join(', ');
  if (exchange) return `Échange des positions ${at[0]} et ${at[1]} : ${these}`;
  if (count > positions.length) return `${count} positions changées`;
  if (count === 1) return `Position ${at[0]} : ${these}`;
  if (at[at.length - 1] - at[0] === count - 1) return `Positions ${at[0]} à ${at[at.length - 1]} : ${these}`;
  return `Positions ${at.slice(0, -1).join(', ')} et ${at[at.length - 1]} : ${these}`;
}

// A line as it is said, without its frame: nothing at all when it is only frame.
function unframed(text) {
  return text
    .replace(/\s*[-*]{3,}:?\s*/g, ' : ')
    .replace(/^[\s*:]+|[\s*:]+$/g, '')
    .replace(/\s+/g, ' ');
}
