// The player: Pause (or Ctrl-S) holds the program's output, Reprendre (or
// Ctrl-Q) lets it go on, "Dessin précédent" and "Dessin suivant" go through
// the drawings at the reader's pace, "Dire le dessin" says the one shown.
// The hold and the step are hold.js's; the player tells the other views
// which drawing to show ({ type: 'shown', drawing, fresh }, fresh when it is
// the program's new one) and when the output is held or goes on
// ({ type: 'held', held }). Pause and the steps are offered while a sort
// draws or the output is held; the steps back and the saying while the
// pass's drawings are kept.
import * as hold from '../model/hold.js';
import { drawingAt, firstKept } from '../model/reading.js';
import { EVENT } from '../model/events.js';

/**
 * The player over the page's `buttons`, with the `state` of the hold the
 * runs read; `tell(event)` tells every view, `run()` gives the run going on
 * ({ reading }) or null, `focus` hands the focus on (focus.js).
 */
export function newPlayer({ buttons, state, tell, run, focus }) {
  // Whether a pass is drawing: from its first drawing to the program's next wait.
  const player = { latest: null, drawing: false };
  const offer = (button, on, enabled = true) => {
    if (!on || !enabled) focus.handOn(button);
    button.classList.toggle('unoffered', !on);
    button.disabled = !enabled;
  };
  const showOffers = () => {
    const r = run();
    const kept = r !== null && firstKept(r.reading) > 0;
    const going = r !== null && (player.drawing || state.held);
    buttons.hold.textContent = state.held ? 'Reprendre' : 'Pause';
    buttons.hold.setAttribute('aria-pressed', String(state.held));
    offer(buttons.hold, going);
    offer(buttons.next, going);
    offer(buttons.previous, kept, hold.canStepBack(state));
    offer(buttons.say, kept);
  };
  // The drawing the hold shows, while the run keeps it.
  const shownDrawing = () => {
    const r = run();
    return r && drawingAt(r.reading, state.shown);
  };
  const show = (fresh) => {
    const drawing = shownDrawing();
    if (drawing) tell({ type: 'shown', drawing, fresh, held: state.held });
  };
  // A change of the hold: the run's writes go on or wait, the views follow.
  const act = (change) => () => {
    if (!run()) return;
    const was = state.held;
    const shownBefore = state.shown;
    change();
    // Let go, the program goes on first, then the views show where it is;
    // held, the views show where it was held first.
    const released = was && !state.held;
    if (released) tell({ type: 'held', held: false });
    if (state.shown !== shownBefore) show(false);
    if (state.held !== was && !released) tell({ type: 'held', held: state.held });
    showOffers();
  };
  const actions = {
    hold: act(() => hold.flow(state, 'toggle')),
    previous: act(() => hold.step(state, -1)),
    next: act(() => hold.step(state, +1)),
    say: () => {
      const drawing = shownDrawing();
      if (drawing) tell({ type: 'say', drawing });
    },
  };
  for (const [name, action] of Object.entries(actions)) buttons[name].addEventListener('click', action);
  return {
    /** Flow control from the keyboard: 'toggle' or 'start'. */
    flow: (kind) => act(() => hold.flow(state, kind))(),
    handle(event) {
      if (event.type === EVENT.drawn && event.drawing) {
        player.latest = event.drawing;
        if (!player.drawing) {
          player.drawing = true;
          showOffers();
        }
      } else if (event.type === EVENT.waits) {
        player.drawing = false;
        showOffers();
      } else if (event.type === EVENT.pauses && player.latest) {
        const was = state.held;
        const shownBefore = state.shown;
        hold.arrived(state, player.latest.k, firstKept(run().reading));
        player.latest = null;
        // The views follow the program's new drawing, unless the reader stepped back from it.
        if (state.shown === state.latest || state.shown !== shownBefore) show(state.shown === state.latest);
        if (state.held !== was) tell({ type: 'held', held: state.held });
        showOffers();
      } else if (event.type === EVENT.ended) {
        showOffers();
      }
    },
    reset() {
      hold.reset(state);
      Object.assign(player, { latest: null, drawing: false });
      showOffers();
    },
  };
}
