// The status line's words: what the program is doing, from the page's
// events: starting, waiting for a line with a prompt or without, drawing,
// held, going on, ended and why, or stopped by its WebAssembly and why.
import { why } from './ending.js';
import { EVENT } from './events.js';

const AGAIN = 'Le bouton « Relancer le programme » le lance à nouveau.';
/** How a run that has ended is started again: its first key is the new run's. */
export const AGAIN_BY_KEY = 'La première touche tapée le relance.';

/** The status once the program's WebAssembly has stopped it, `failure` saying why (ending.js). */
export const stoppedBy = (failure) => `Le programme s’est arrêté : ${failure}. ${AGAIN}`;

export const STARTING = 'Le programme démarre.';

/**
 * The status of a run of the program whose facts are `facts` (facts.js):
 * its abnormal end's status.
 */
export function newStatus({ abnormalStatus }) {
  return {
    abnormal: abnormalStatus,
    // Whether the program wrote a prompt since its last wait, and whether
    // the line typed last was blank: a wait with no new prompt after a
    // blank line still waits on that prompt's answer (the program's read of
    // a number passes blank lines by).
    prompted: false, blank: false, held: false, code: null, failure: null,
    // Whether a sort is drawing: from its drawings on to the program's next wait.
    sorting: false,
  };
}

// The bytes a blank line holds: spaces, tabs and its end.
const BLANK = new Set([0x20, 0x09, 0x0d, 0x0a]);

/** How the status says to type, on a touch screen or at a keyboard. */
export const typingWords = (touch) => (touch ? 'touchez le terminal pour écrire' : 'tapez-la dans le terminal');

/** The status after `event`, or null when it does not change it; `touch`: a touch screen's words. */
export function statusFor(status, event, { touch = false } = {}) {
  const typing = typingWords(touch);
  switch (event.type) {
    case EVENT.prompt:
      status.prompted = true;
      return null;
    case EVENT.typed:
      status.blank = event.bytes.every((byte) => BLANK.has(byte));
      // Typed while the output is held: read by the program, which waits to write.
      if (!status.held || status.code !== null) return null;
      return touch ? 'Votre réponse attend que la sortie reprenne : « Reprendre » la libère.'
        : 'Votre réponse attend que la sortie reprenne : « Reprendre » ou un second Ctrl-S la libère.';
    case EVENT.waits: {
      // What the line answers, as the program tells it.
      const prompted = status.prompted;
      status.prompted = false;
      status.sorting = false;
      if (status.held) return null;
      // At a desk, where Return answers it, wherever the focus is: a
      // control's Return would press the control. (A touch screen's
      // « Entrée » is the page's own key.)
      const where = touch ? '' : ' dans le terminal';
      if (event.what === 'return') return `Le programme attend « Entrée »${where} pour continuer.`;
      if (event.what !== 'choice' && event.what !== 'length') {
        return `Le programme attend une ligne : « Entrée »${where} pour continuer.`;
      }
      if (prompted || !status.blank) return `Le programme attend votre réponse : ${typing}.`;
      return `Le programme attend toujours votre réponse : ${typing}.`;
    }
    case EVENT.shown:
      if (event.fresh) status.sorting = true;
      return event.fresh && !status.held ? 'Le programme dessine le tri.' : null;
    case EVENT.held:
      status.held = event.held;
      if (status.code !== null) return null;
      // (A touch screen's keyboard has no Ctrl.)
      if (!event.held) return 'Le programme reprend.';
      // Outside a sort there is no sort to pause: the output is what is held.
      if (!status.sorting) {
        return touch ? 'La sortie du programme est suspendue : « Reprendre » la libère.'
          : 'La sortie du programme est suspendue : « Reprendre » ou un second Ctrl-S la libère.';
      }
      return touch ? 'Le tri est en pause : « Reprendre » le reprend.'
        : 'Le tri est en pause : « Reprendre » ou un second Ctrl-S le reprend.';
    case EVENT.ended:
      status.code = event.code;
      status.failure = event.failure ?? null;
      if (status.failure !== null) return stoppedBy(status.failure);
      return `Le programme est terminé : ${why(event.code, status.abnormal)}. ${AGAIN_BY_KEY}`;
    default:
      return null;
  }
}

/** Keys typed once the run has ended: how to run the program again. */
export function reminder(status) {
  if (status.failure !== null) return stoppedBy(status.failure);
  return status.code === null ? null : `Le programme est terminé : ${why(status.code, status.abnormal)}. ${AGAIN}`;
}
