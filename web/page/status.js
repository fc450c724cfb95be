// The status line: what the program is doing, as a screen reader says it
// politely: starting, waiting for a line, drawing, held, ended and why.
import { why } from '../ending.js';

export function newStatusView({ line, coarse }) {
  const view = { prompted: false, held: false, code: null };
  const set = (text) => {
    if (line.textContent !== text) line.textContent = text;
  };
  return {
    handle(event) {
      switch (event.type) {
        case 'prompt':
          view.prompted = true;
          break;
        case 'waits':
          if (!view.held) {
            set(view.prompted
              ? `Le programme attend votre réponse : ${coarse.matches ? 'touchez le terminal pour écrire' : 'tapez-la dans le terminal'}.`
              : 'Le programme attend une ligne : « Entrée » pour continuer.');
          }
          view.prompted = false;
          break;
        case 'shown':
          if (event.fresh && !view.held) set('Le programme dessine le tri.');
          break;
        case 'held':
          view.held = event.held;
          if (view.code === null) set(event.held ? 'Le tri est en pause : « Reprendre » ou Ctrl-Q le reprend.' : 'Le programme reprend.');
          break;
        case 'ended':
          view.code = event.code;
          set(`Le programme est terminé : ${why(event.code)}.`);
          break;
        default:
      }
    },
    /** Keys typed once the run has ended: how to run the program again. */
    remind() {
      if (view.code !== null) set(`Le programme est terminé : ${why(view.code)}. Le bouton « Relancer le programme » le lance à nouveau.`);
    },
    reset() {
      Object.assign(view, { prompted: false, held: false, code: null });
      set('Le programme démarre.');
    },
    dispose() {},
  };
}
