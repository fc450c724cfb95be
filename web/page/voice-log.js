// The voice view: the page's live log, which a screen reader says, given
// what the narration (narration.js) decides to say at each event at the
// pace of a voice, and the status line, shown as the narration words it.
// The status is not a live region of its own: its words reach the voice
// through the log, after the program's.
import { narrate, newNarration, remind, retouch } from '../model/narration.js';
import { stoppedBy } from '../model/status.js';
import { EVENT } from '../model/events.js';

/** The log is for listening, not a transcript: the latest texts only. */
const KEPT_TEXTS = 200;

export function newVoiceView({ log, status, coarse }) {
  // The run's narration, why a module could not be made for the run, and
  // the drawing asked for with "Dire le dessin", which the status shows as
  // it is said until something else is.
  const view = { narration: null, failure: null, asked: null };
  // Texts given at one moment are one text, in the order they were given,
  // whichever events gave them: a screen reader handed two at once may say
  // the second first, or drop one.
  const moment = [];
  const flush = () => {
    const said = document.createElement('p');
    said.textContent = moment.splice(0).join(' ');
    log.append(said);
    while (log.childElementCount > KEPT_TEXTS) log.firstElementChild.remove();
  };
  const give = (texts) => {
    if (texts.length > 0) {
      if (moment.length === 0) queueMicrotask(flush);
      moment.push(...texts);
    }
    const shown = view.failure !== null ? stoppedBy(view.failure) : view.asked ?? view.narration.statusText;
    if (status.textContent !== shown) status.textContent = shown;
  };
  const now = () => performance.now() / 1000;
  return {
    handle(event) {
      const status = view.narration.statusText;
      const texts = narrate(view.narration, event, now());
      // What is said of a drawing asked for is shown too, for those who see.
      if (event.type === EVENT.say) view.asked = texts.join(' ');
      else if (texts.length > 0 || view.narration.statusText !== status) view.asked = null;
      give(texts);
    },
    /** Keys typed once the run has ended: how to run the program again. */
    remind() {
      if (view.failure !== null) give([stoppedBy(view.failure)]);
      // Keys typed before the first run has begun have nothing to be told yet.
      else if (view.narration) give(remind(view.narration, now()));
    },
    /** From touch to keys, or back: the status says how to type now, shown, not said again. */
    touched(coarse) {
      if (view.narration && retouch(view.narration, coarse)) give([]);
    },
    /** No module could be made for a run: said, in place of what the last run's status said. */
    failed(failure) {
      view.failure = failure;
      give([stoppedBy(failure)]);
    },
    reset(facts) {
      view.failure = null;
      view.asked = null;
      view.narration = newNarration(facts, coarse.matches);
      give([]);
    },
  };
}
