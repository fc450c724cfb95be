// What a screen reader is given of the program's output: the output reader's
// events as sentences, once each, without the frames of asterisks and hyphens
// that only the eye needs. A drawing short enough to follow is read element
// by element; a longer one is told by its length.

/** Drawings of at most this many elements are read out in full. */
export const READ_IN_FULL = 20;

export function newSpeech() {
  return { said: [] };
}

/** Takes one event of the output reader. */
export function hear(speech, event) {
  const sentence = say(event);
  if (sentence) speech.said.push(sentence);
}

/** The sentences heard since the last call: each is said once. */
export function sentences(speech) {
  const said = speech.said;
  speech.said = [];
  return said;
}

function say(event) {
  switch (event.type) {
    case 'line':
    case 'prompt':
      return unframed(event.text);
    case 'drawn': {
      const count = event.values.length;
      if (count > READ_IN_FULL) return `Vecteur de ${count} éléments affiché`;
      return `Vecteur : ${[...event.values].join(', ')}`;
    }
    default:
      return '';
  }
}

// A line as it is said, without its frame: nothing at all when it is only frame.
function unframed(text) {
  return text
    .replace(/\s*[-*]{3,}:?\s*/g, ' : ')
    .replace(/^[\s*:]+|[\s*:]+$/g, '')
    .replace(/\s+/g, ' ');
}
