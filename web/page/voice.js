// The voice view: what a screen reader is to say of the run (speech.js),
// added to the page's log once the program stops writing for a while, at
// each wait and each pause, and the drawing shown when the reader asks.
import * as speech from '../speech.js';

/** The log is for listening, not a transcript: the latest sentences only. */
const KEPT_SENTENCES = 200;

export function newVoiceView(log) {
  const view = { speech: speech.newSpeech() };
  const say = (sentences) => {
    for (const sentence of sentences) {
      const said = document.createElement('p');
      said.textContent = sentence;
      log.append(said);
    }
    while (log.childElementCount > KEPT_SENTENCES) log.firstElementChild.remove();
  };
  return {
    handle(event) {
      if (event.type === 'line' || event.type === 'prompt') speech.hear(view.speech, event);
      else if (event.type === 'drawn' && event.drawing) speech.see(view.speech, event.drawing);
      else if (event.type === 'waits' || event.type === 'pauses' || event.type === 'ended') say(speech.sentences(view.speech));
      else if (event.type === 'say') say([speech.describe(event.drawing)]);
    },
    reset() {
      view.speech = speech.newSpeech();
    },
    dispose() {},
  };
}
