// The voice view: the page's live log, which a screen reader says, given
// what the narration (narration.js) decides to say at each event at the
// pace of a voice, and the status line, shown as the narration words it.
// The status is not a live region of its own: its words reach the voice
// through the log, after the program's.
import { narrate, newNarration, remind } from '../model/narration.js';
import { stoppedBy } from '../model/status.js';

/** The log is for listening, not a transcript: the latest texts only. */
const KEPT_TEXTS = 200;

export function newVoiceView({ log, status, coarse }) {
  // The run's narration, and why a module could not be made for the run.
  const view = { narration: null, failure: null };
  // Texts given at one moment are one text: a screen reader handed two at
  // once may say the second first, or drop one.
  const give = (texts) => {
    if (texts.length > 0) {
      const said = document.createElement('p');
      said.textContent = texts.join(' ');
      log.append(said);
    }
    while (log.childElementCount > KEPT_TEXTS) log.firstElementChild.remove();
    const shown = view.failure === null ? view.narration.statusText : stoppedBy(view.failure);
    if (status.textContent !== shown) status.textContent = shown;
  };
  const now = () => performance.now() / 1000;
  return {
    handle(event) {
      give(narrate(view.narration, event, now()));
    },
    /** Keys typed once the run has ended: how to run the program again. */
    remind() {
      if (view.failure !== null) give([stoppedBy(view.failure)]);
      // Keys typed before the first run has begun have nothing to be told yet.
      else if (view.narration) give(remind(view.narration, now()));
    },
    /** No module could be made for a run: said, in place of what the last run's status said. */
    failed(failure) {
      view.failure = failure;
      give([stoppedBy(failure)]);
    },
    reset(facts) {
      view.failure = null;
      view.narration = newNarration(facts, coarse.matches);
      give([]);
    },
  };
}
