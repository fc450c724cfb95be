// A model of the voice that says the page's live texts, as a screen reader
// says polite ones: each in turn, at a steady rate of words, numbers said as
// French words. The page asks it when the voice will be free, so as to say
// no more than a listener can hear before the next thing matters.

/** The voice's rate: a French voice at a screen reader's usual speed. */
export const WORDS_A_MINUTE = 175;

const UNITS = ['zéro', 'un', 'deux', 'trois', 'quatre', 'cinq', 'six', 'sept', 'huit', 'neuf', 'dix', 'onze',
  'douze', 'treize', 'quatorze', 'quinze', 'seize'];
const TENS = { 2: 'vingt', 3: 'trente', 4: 'quarante', 5: 'cinquante', 6: 'soixante' };

// The words of 0 ≤ n < 100.
function belowHundred(n) {
  if (n <= 16) return [UNITS[n]];
  if (n < 20) return ['dix', UNITS[n - 10]];
  const ten = Math.floor(n / 10);
  const unit = n % 10;
  if (ten === 7 || ten === 9) {
    const base = ten === 7 ? ['soixante'] : ['quatre', 'vingt'];
    return [...base, ...(n % 20 === 11 && ten === 7 ? ['et'] : []), ...belowHundred(10 + unit)];
  }
  const base = ten === 8 ? ['quatre', 'vingt'] : [TENS[ten]];
  if (unit === 0) return base;
  return [...base, ...(unit === 1 && ten !== 8 ? ['et'] : []), ...belowHundred(unit)];
}

/** The words a voice says for a whole number: 187 is « cent quatre-vingt-sept », four words. */
export function numberWords(n) {
  if (n < 100) return belowHundred(n);
  const scales = [[1e9, 'milliard'], [1e6, 'million'], [1e3, 'mille'], [100, 'cent']];
  for (const [scale, name] of scales) {
    if (n < scale) continue;
    const count = Math.floor(n / scale);
    const rest = n % scale;
    const head = count === 1 && scale < 1e6 ? [name] : [...numberWords(count), name];
    return rest === 0 ? head : [...head, ...numberWords(rest)];
  }
  return [];
}

/** How many words a voice says for `text`: signs and punctuation none, a number its words. */
export function wordsOf(text) {
  let count = 0;
  for (const token of text.split(/\s+/)) {
    // (\u2019 the apostrophe, \u2026 the ellipsis: the page is kept in ASCII.)
    for (const part of token.split(/[-'\u2019]/)) {
      const digits = part.replace(/[^0-9]/g, '');
      if (digits !== '' && /^[0-9]+[,.:;\u2026]?$/.test(part)) count += numberWords(Number(digits)).length;
      else if (/[\p{L}0-9]/u.test(part)) count += 1;
    }
  }
  return count;
}

/**
 * The silence a screen reader leaves between two texts, in seconds: under
 * Orca and espeak-ng, each text of a few words took this much longer than
 * its words.
 */
export const BETWEEN_TEXTS = 0.4;

/** How long the voice takes to say `text`, in seconds, with the silence after it. */
export const secondsOf = (text) => (wordsOf(text) * 60) / WORDS_A_MINUTE + BETWEEN_TEXTS;

export function newVoice() {
  // When the voice will have said all it was given, in seconds.
  return { freeAt: 0 };
}

/** Gives the voice `text` at `now`: returns how long it waits before it begins, in seconds. */
export function say(voice, now, text) {
  const begins = Math.max(voice.freeAt, now);
  voice.freeAt = begins + secondsOf(text);
  return begins - now;
}

/** The voice stops at `now`, as a screen reader does when a key is pressed. */
export function hush(voice, now) {
  voice.freeAt = Math.min(voice.freeAt, now);
}

/** Whether the voice has said all it was given by `now`. */
export const isFree = (voice, now) => voice.freeAt <= now;
