// The voice view: the page's live log, which a screen reader says, given
// what the narration (narration.js) decides to say at each event at the
// pace of a voice, and the status line, shown as the narration words it.
// The status is not a live region of its own: its words reach the voice
// through the log, after the program's.
import { narrate, newNarration, remind } from '../narration.js';

/** The log is for listening, not a transcript: the latest texts only. */
const KEPT_TEXTS = 200;

export function newVoiceView({ log, status, coarse }) {
  const view = { narration: null };
  // Texts given at one moment are one text: a screen reader handed two at
  // once may say the second first, or drop one.
  const give = (texts) => {
    if (texts.length > 0) {
      const said = document.createElement('p');
      said.textContent = texts.join(' ');
      log.append(said);
    }
    while (log.childElementCount > KEPT_TEXTS) log.firstElementChild.remove();
    if (status.textContent !== view.narration.statusText) status.textContent = view.narration.statusText;
  };
  const now = () => performance.now() / 1000;
  return {
    handle(event) {
      give(narrate(view.narration, event, now()));
    },
    /** Keys typed once the run has ended: how to run the program again. */
    remind() {
      // Keys typed before the first run has begun have nothing to be told yet.
      if (view.narration) give(remind(view.narration, now()));
    },
    reset(facts) {
      view.narration = newNarration(facts, coarse.matches);
      give([]);
    },
    dispose() {},
  };
}
