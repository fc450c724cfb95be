// The progress view: which drawing of the pass the player shows, of how
// many, what the sort did so far, and how long the rest will take, counted
// from the drawing the program is at and the pace its drawings come at
// (pace.js). On a narrow window the line is shorter, its counts kept.
import { progress } from '../model/pass.js';
import * as pace from '../model/pace.js';
import { EVENT } from '../model/events.js';

const NONE = 'Aucun tri pour l’instant.';
const HELD = 'La sortie du programme est suspendue.';

/** `narrow`: the media query of a window too narrow for the whole line. */
export function newProgressView(line, narrow) {
  // `sorting`: from a pass's drawings to the program's next wait; `held`:
  // what the line said before the output was held outside a sort.
  const view = { pace: pace.newPace(), at: 0, pause: 0, drawing: null, sorting: false, held: null };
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
      if (event.type === EVENT.waits) view.sorting = false;
      if (event.type === EVENT.held && event.held) pace.held(view.pace);
      // Outside a sort, what is held is the program's output: the line says so.
      if (event.type === EVENT.held && event.held && !view.sorting) {
        view.held = line.textContent;
        line.textContent = HELD;
      } else if (event.type === EVENT.held && !event.held && view.held !== null) {
        line.textContent = view.held;
        view.held = null;
      }
      if (event.type !== EVENT.shown) return;
      if (event.fresh) view.sorting = true;
      view.drawing = event.drawing;
      if (event.fresh) {
        pace.arrived(view.pace, event.drawing.k, performance.now());
        view.at = event.drawing.k;
      }
      show();
    },
    reset(facts) {
      Object.assign(view, { pace: pace.newPace(), at: 0, pause: facts.pauseSeconds, drawing: null, sorting: false, held: null });
      line.textContent = NONE;
    },
  };
}
