// The player's hold and step, on its own: whether the program's output is
// held, as a terminal's flow control holds it; which drawing the views show,
// the program's latest or one already shown; and the step that lets exactly
// one drawing through, then holds again. It knows drawings by their numbers
// in the pass: the run waits on it before each of the program's writes
// (whenFlowing), the player changes it and reads which drawing to show. It
// is the hold's one owner: each change lets the writes waiting on it go on,
// once the output flows, so that no one has to remember to.

export function newHold() {
  // latest: the program's drawing on the screen; shown: the one the views
  // show; first: the earliest still kept to step back to (0: none yet);
  // waiting: the writes waiting for the output to flow.
  return { held: false, stepping: false, latest: 0, shown: 0, first: 0, waiting: [] };
}

// After every change: the writes waiting go on if the output now flows.
function changed(hold) {
  if (!flows(hold)) return;
  for (const go of hold.waiting.splice(0)) go();
}

/** A new run: the hold as new. The writes of the run before wait for ever. */
export function reset(hold) {
  Object.assign(hold, newHold());
}

/** Whether the program's writes may go on: not held, or a step let through. */
export const flows = (hold) => !hold.held || hold.stepping;

/** Null when the program's writes may go on, else a promise that resolves once they may. */
export function whenFlowing(hold) {
  return flows(hold) ? null : new Promise((resolve) => { hold.waiting.push(resolve); });
}

/** Holds the output where it is. */
export function holdOutput(hold) {
  hold.held = true;
}

/** Lets the output go on; the views come back to the program's drawing. */
export function release(hold) {
  hold.held = false;
  hold.stepping = false;
  hold.shown = hold.latest;
  changed(hold);
}

/** Flow control from the keyboard: 'toggle' (Ctrl-S) or 'start' (Ctrl-Q). */
export function flow(hold, kind) {
  if (kind === 'start' || hold.held) release(hold);
  else holdOutput(hold);
}

/**
 * The program's drawing k is on the screen, and those from `first` on are
 * kept. The views follow it unless the user has stepped back while held.
 */
export function arrived(hold, k, first) {
  const following = hold.shown === hold.latest || k < hold.latest;  // a new pass starts again at 1
  hold.latest = k;
  hold.first = first;
  if (hold.stepping) {
    hold.stepping = false;
    hold.shown = k;
  } else if (!hold.held || following) {
    hold.shown = k;
  }
  hold.shown = Math.max(hold.shown, first);
}

/**
 * One drawing back (-1) through those kept, or on (+1): through those
 * already shown while held, else the program's next one, after which the
 * output is held again. Either holds the output.
 */
export function step(hold, by) {
  if (by < 0) {
    hold.held = true;
    hold.stepping = false;
    hold.shown = Math.max(hold.first, hold.shown - 1);
  } else if (hold.held && hold.shown < hold.latest) {
    hold.shown += 1;
  } else {
    hold.held = true;
    hold.stepping = true;
    changed(hold);
  }
}

/** Whether a step back has a drawing to go to. */
export const canStepBack = (hold) => hold.latest > 0 && hold.shown > hold.first;
