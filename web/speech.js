// What a screen reader is given of the program's output: its lines as
// sentences, once each, without the frames of asterisks and hyphens that
// only the eye needs. A drawing short enough to follow is read element by
// element; a longer one is told by its length, however many writes it takes.

/** Drawings of at most this many elements are read out in full. */
export const READ_IN_FULL = 20;
// The longest line kept whole: the element line of READ_IN_FULL elements,
// " [" and "]" around them, fits in it. Longer lines are only counted.
const KEPT = 2 + 4 * READ_IN_FULL + 1;

export function newSpeech() {
  return { kept: '', length: 0, last: '', said: [] };
}

/** Takes text the program wrote; lines it completes are sentences to say. */
export function hear(speech, text) {
  let from = 0;
  for (let end = text.indexOf('\n'); end >= 0; end = text.indexOf('\n', from)) {
    keep(speech, text.slice(from, end));
    endLine(speech);
    from = end + 1;
  }
  keep(speech, text.slice(from));
}

/**
 * The sentences heard so far, with the unfinished line too when `all`: the
 * program waits at a prompt, or has ended. They are said only once.
 */
export function sentences(speech, all) {
  if (all && speech.length > 0) endLine(speech);
  const said = speech.said;
  speech.said = [];
  return said;
}

function keep(speech, piece) {
  if (speech.kept.length < KEPT) speech.kept += piece.slice(0, KEPT - speech.kept.length + 1);
  speech.length += piece.length;
  if (piece) speech.last = piece[piece.length - 1];
}

function endLine(speech) {
  const sentence = say(speech);
  if (sentence) speech.said.push(sentence);
  speech.kept = '';
  speech.length = 0;
  speech.last = '';
}

// A line as it is said: a drawing by its elements, any other line without
// its frame, or nothing at all when it is only frame.
function say({ kept, length, last }) {
  if (kept.startsWith(' [') && last === ']' && (length - 3) % 4 === 0) {
    const count = (length - 3) / 4;
    if (count > READ_IN_FULL) return `Vecteur de ${count} éléments affiché`;
    const elements = kept.slice(2, -1).trim().split(/ +/);
    if (/^\d+$/.test(elements.join(''))) return `Vecteur : ${elements.join(', ')}`;
  }
  return kept
    .replace(/\s*[-*]{3,}:?\s*/g, ' : ')
    .replace(/^[\s*:]+|[\s*:]+$/g, '')
    .replace(/\s+/g, ' ');
}
