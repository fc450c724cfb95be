// What the page gives a screen reader's voice during a run, paced by a
// model of that voice (voice-timing.js) so that it never falls behind what the
// screen shows: the program's lines and prompts, each once; a titled
// drawing with its title, as one text; between them, the latest change only
// when the voice has said all before it and can say it before the final
// vector comes, in a few words; the drawing shown
// in full when the reader pauses, steps or asks; and the status's words
// (status.js) when they change, after what the program said before them. It
// takes the page's events with the time they come at, and gives the texts
// to add to the live log.
import * as speech from './speech.js';
import { STARTING, newStatus, reminder, statusFor, typingWords } from './status.js';
import * as voice from './voice-timing.js';
import { EVENT } from './events.js';

/**
 * A change is said in at most this many words, which hold an exchange of
 * positions up to 69 ("Positions 41 et 57 échangées"): the voice is free
 * again within 3 s, and is given a change only when it is free.
 */
export const CHANGE_WORDS = 7;
/**
 * How long the voice is to have been free before a change is given: a
 * screen reader says a text a little slower than the model, and changes
 * given the moment the model is free fell behind, one after the other, up
 * to 2.6 s behind their drawings under Orca.
 */
export const SLACK = 0.5;
/**
 * How far behind the model of its voice a screen reader fell at most,
 * in seconds: under Orca, after a few texts in a row, each came up to
 * 1.2 s after the model's time for it.
 */
export const BEHIND = 1.2;
/**
 * A sort that draws the same drawing again and again is not silence: once
 * the voice has given nothing this long, it says where the sort is
 * ("Dessin 80 sur 106, sans changement"), and so again every so often: at
 * the least every 10 s with the drawings' pause, never within 5 s.
 */
export const QUIET = 7;

/**
 * The narration of a run of the program whose facts are `facts` (facts.js);
 * `touch`: whether the status speaks of a touch screen's typing.
 */
export function newNarration(facts, touch = false) {
  // Texts heard and not yet given, the last one given or heard, the drawing
  // shown, the voice they are given to, and the status and its words.
  // `final`: the final vector's text, kept until the prompt after it;
  // `given`: the last text given, as one; `answered`: whether a line was
  // typed while the output was held.
  return {
    pending: [STARTING], last: '', shown: null, voice: voice.newVoice(),
    status: newStatus(facts), statusText: STARTING, touch, pause: facts.pauseSeconds,
    final: null, given: '', givenAt: 0, answered: false,
  };
}

// Nothing is said twice in a row.
function add(narration, text) {
  if (!text || text === narration.last) return;
  narration.last = text;
  narration.pending.push(text);
}

function give(narration, now) {
  const texts = narration.pending;
  narration.pending = [];
  if (texts.length > 0) narration.givenAt = now;
  for (const text of texts) voice.say(narration.voice, now, text);
  return texts;
}

// The texts of one moment, which the log gives as one text: never the
// same as the one before, which a screen reader may take for its
// duplicate and drop (Orca does, under Chromium).
function afresh(narration, texts) {
  if (texts.length === 0) return texts;
  const text = texts.join(' ');
  const again = text === narration.given;
  narration.given = again ? `${AGAIN} ${text}` : text;
  return again ? [`${AGAIN} ${texts[0]}`, ...texts.slice(1)] : texts;
}

/** What a text said again, the same as the one before, begins with. */
export const AGAIN = 'De nouveau :';

// The final vector waits for the prompt after it, which is said first: the
// student knows at once that the program waits, and hears the vector after.
function releaseFinal(narration) {
  if (narration.final === null) return;
  narration.pending.push(narration.final);
  narration.final = null;
}

function shown(narration, { drawing, fresh, held }, now) {
  narration.shown = drawing;
  if (!fresh || held) add(narration, speech.step(drawing));
  else if (drawing.title !== null && drawing.k === drawing.total) narration.final = speech.finished(drawing);
  else if (drawing.title !== null) add(narration, speech.titled(drawing, drawing.k === 1));
  else if (voice.isFree(narration.voice, now - SLACK)) {
    // A change the voice would still be saying when the prompt after the
    // final vector comes, a pause after the final drawing, would hold them
    // back; a screen reader falls up to BEHIND behind the model.
    let change = speech.change(drawing, CHANGE_WORDS);
    // The same change again says nothing new, unless the voice has been
    // quiet a while: then where the sort is.
    if (change === narration.last && now - narration.givenAt >= QUIET) change = speech.where(drawing, change);
    const final = drawing.total === null ? Infinity : (drawing.total - drawing.k + 1) * narration.pause;
    if (voice.secondsOf(change) + BEHIND <= final) add(narration, change);
  }
}

/**
 * One event of the page at `now` seconds: the texts for the log now, in
 * order. The program's lines wait for its next pause or wait, so that a
 * title goes with the vector under it.
 */
export function narrate(narration, event, now) {
  // A blank line typed answers nothing, and the program writes nothing:
  // the status, said again, says that it still waits.
  const blank = event.type === EVENT.waits && narration.status.blank;
  // An answer typed while the output was held has the program write once
  // it is released: the release is said with what it writes, in one text.
  // (Given apart a few milliseconds before it, Orca said it after, or not at all.)
  const resumes = event.type === EVENT.held && !event.held && narration.answered;
  if (event.type === EVENT.typed && narration.status.held) narration.answered = true;
  if (event.type === EVENT.held || event.type === EVENT.ended) narration.answered = false;
  const texts = said(narration, event, now);
  const status = statusFor(narration.status, event, { touch: narration.touch });
  if (status === null || (status === narration.statusText && !blank)) return afresh(narration, texts);
  narration.statusText = status;
  // While a sort draws, the status is only shown: the voice has the drawings to say.
  if (event.type === EVENT.shown && event.fresh && !event.held) return afresh(narration, texts);
  narration.pending.push(status);
  if (resumes) return afresh(narration, texts);
  return afresh(narration, [...texts, ...give(narration, now)]);
}

/** Keys typed once the run has ended: the status says how to run the program again. */
export function remind(narration, now) {
  const status = reminder(narration.status);
  if (status === null || status === narration.statusText) return [];
  narration.statusText = status;
  narration.pending.push(status);
  return afresh(narration, give(narration, now));
}

function said(narration, event, now) {
  switch (event.type) {
    case EVENT.line:
    case EVENT.prompt:
      // The report on standard error is the screen's, in its English: the
      // status says what it means, in French.
      if (!event.errors) add(narration, speech.unframed(event.text));
      return [];
    case EVENT.drawing:
      // The title is said with its vector.
      if (event.title !== null && narration.pending.at(-1) === speech.unframed(event.title)) {
        narration.pending.pop();
        narration.last = '';
      }
      return [];
    case EVENT.shown:
      // Given at once, the program's lines before it with it: what is said
      // of a drawing does not hang on the pause that follows it.
      shown(narration, event, now);
      return give(narration, now);
    case EVENT.held:
      if (event.held && narration.shown) add(narration, speech.step(narration.shown));
      return give(narration, now);
    case EVENT.say:
      narration.last = '';
      add(narration, speech.describe(event.drawing));
      return give(narration, now);
    case EVENT.note:
      add(narration, event.text);
      return give(narration, now);
    case EVENT.typed:
      // A screen reader stops speaking at a key: what it had still to say is gone.
      voice.hush(narration.voice, now);
      return [];
    case EVENT.waits:
    case EVENT.ended:
      releaseFinal(narration);
      return give(narration, now);
    case EVENT.pauses:
      return give(narration, now);
    default:
      return [];
  }
}

/**
 * The reader went from touch to keys, or back: the status says how to type
 * where they are now. Returns whether its words changed.
 */
export function retouch(narration, touch) {
  const was = typingWords(narration.touch);
  narration.touch = touch;
  const now = narration.statusText.replace(was, typingWords(touch));
  if (now === narration.statusText) return false;
  narration.statusText = now;
  return true;
}
