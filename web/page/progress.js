// The progress view: which drawing of the pass the player shows, of how
// many, and how long the rest will take, counted from the drawing the
// program is at and the pace its drawings come at (pace.js).
import { progress } from '../model/pass.js';
import * as pace from '../model/pace.js';

const NONE = 'Aucun tri pour l’instant.';

export function newProgressView(line) {
  const view = { pace: pace.newPace(), at: 0, pause: 0 };
  return {
    handle(event) {
      if (event.type === 'held' && event.held) pace.held(view.pace);
      if (event.type !== 'shown') return;
      const { drawing } = event;
      if (event.fresh) {
        pace.arrived(view.pace, drawing.k, performance.now());
        view.at = drawing.k;
      }
      const where = progress(drawing, { at: view.at, secondsEach: pace.secondsEach(view.pace, view.pause) });
      line.textContent = drawing.name ? `${drawing.name} · ${where}` : where;
    },
    reset(facts) {
      Object.assign(view, { pace: pace.newPace(), at: 0, pause: facts.pauseSeconds });
      line.textContent = NONE;
    },
  };
}
