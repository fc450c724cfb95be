// The progress view: which drawing of the pass the player shows, of how
// many, what the sort did so far, and how long the rest will take, counted
// from the drawing the program is at and the pace its drawings come at
// (pace.js). On a narrow window the line is shorter, its counts kept.
import { progress } from '../model/pass.js';
import * as pace from '../model/pace.js';
import { EVENT } from '../model/events.js';

const NONE = 'Aucun tri pour l’instant.';

/** `narrow`: the media query of a window too narrow for the whole line. */
export function newProgressView(line, narrow) {
  const view = { pace: pace.newPace(), at: 0, pause: 0, drawing: null };
  const show = () => {
    const { drawing } = view;
    if (!drawing) return;
    const short = narrow.matches;
    const where = progress(drawing, { at: view.at, secondsEach: pace.secondsEach(view.pace, view.pause), short });
    line.textContent = drawing.name && !short ? `${drawing.name} · ${where}` : where;
  };
  narrow.addEventListener('change', show);
  // A hidden page's timers are slowed: its drawings' pace is not the program's.
  document.addEventListener('visibilitychange', () => {
    pace.hidden(view.pace);
    show();
  });
  return {
    handle(event) {
      if (event.type === EVENT.held && event.held) pace.held(view.pace);
      if (event.type !== EVENT.shown) return;
      view.drawing = event.drawing;
      if (event.fresh) {
        pace.arrived(view.pace, event.drawing.k, performance.now());
        view.at = event.drawing.k;
      }
      show();
    },
    reset(facts) {
      Object.assign(view, { pace: pace.newPace(), at: 0, pause: facts.pauseSeconds, drawing: null });
      line.textContent = NONE;
    },
  };
}
