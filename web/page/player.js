// The player: Pause (or Ctrl-S) holds the program's output, Reprendre (or
// Ctrl-Q) lets it go on, "Dessin précédent" and "Dessin suivant" go through
// the drawings at the reader's pace, "Dire le dessin" says the one shown.
// The hold and the step are hold.js's; the player tells the other views
// which drawing to show ({ type: 'shown', drawing, fresh }, fresh when it is
// the program's new one) and when the output is held or goes on
// ({ type: 'held', held }).
import * as hold from '../hold.js';
import { drawingAt, firstKept } from '../reading.js';

/**
 * The player over the page's `buttons`, with the `state` of the hold the
 * runs read; `tell(event)` tells every view, `run()` gives the run going on
 * ({ reading, resume() }) or null.
 */
export function newPlayer({ buttons, state, tell, run }) {
  const player = { latest: null };
  const show = (fresh) => {
    const r = run();
    const drawing = r && drawingAt(r.reading, state.shown);
    buttons.previous.disabled = !hold.canStepBack(state);
    if (drawing) tell({ type: 'shown', drawing, fresh });
  };
  const showHeld = () => {
    buttons.hold.textContent = state.held ? 'Reprendre' : 'Pause';
    buttons.hold.setAttribute('aria-pressed', String(state.held));
    buttons.say.hidden = !state.held;
  };
  // After each change of the hold: the run's writes go on or wait, the views follow.
  const changed = (was, shownBefore) => {
    showHeld();
    run()?.resume();
    if (state.shown !== shownBefore) show(false);
    if (state.held !== was) tell({ type: 'held', held: state.held });
  };
  const act = (change) => () => {
    if (!run()) return;
    const was = state.held;
    const shownBefore = state.shown;
    change();
    changed(was, shownBefore);
  };
  const actions = {
    hold: act(() => hold.flow(state, 'toggle')),
    previous: act(() => hold.step(state, -1)),
    next: act(() => hold.step(state, +1)),
    say: () => {
      const r = run();
      const drawing = r && drawingAt(r.reading, state.shown);
      if (drawing) tell({ type: 'say', drawing });
    },
  };
  for (const [name, action] of Object.entries(actions)) buttons[name].addEventListener('click', action);
  return {
    /** Flow control from the keyboard: 'toggle' or 'start'. */
    flow: (kind) => act(() => hold.flow(state, kind))(),
    handle(event) {
      if (event.type === 'drawn' && event.drawing) {
        player.latest = event.drawing;
      } else if (event.type === 'pauses' && player.latest) {
        const r = run();
        const was = state.held;
        const shownBefore = state.shown;
        hold.drawn(state, player.latest.k, firstKept(r.reading));
        player.latest = null;
        showHeld();
        // The views follow the program's new drawing, unless the reader stepped back from it.
        if (state.shown === state.latest || state.shown !== shownBefore) show(state.shown === state.latest);
        else buttons.previous.disabled = !hold.canStepBack(state);
        if (state.held !== was) tell({ type: 'held', held: state.held });
      }
    },
    reset() {
      hold.reset(state);
      player.latest = null;
      buttons.previous.disabled = true;
      showHeld();
    },
    dispose() {
      for (const [name, action] of Object.entries(actions)) buttons[name].removeEventListener('click', action);
    },
  };
}
