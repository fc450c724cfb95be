// The terminal fits its box, in the size the reader chose with A−, A and
// A+ or the automatic one, and keeps in its scrollback at least one whole
// drawing of KEPT_ELEMENTS elements.
import { KEPT, recalled, remember } from './choices.js';
import { elementLine } from '../facts.js';
import { AUTOMATIC, automaticSize, chosenSize, largestFor, stepped } from '../size.js';

/** The scrollback holds at least one whole drawing of this many elements. */
const KEPT_ELEMENTS = 100000;

export function newFit({ terminal, fitting, box, header, buttons }) {
  const fit = {
    // The size the reader chose, or null for the automatic size.
    chosen: chosenSize(recalled(KEPT.size)),
    refitting: false,
    // The program's facts, once a run has them: the menu's width, which
    // the automatic size keeps whole, and a drawing's.
    facts: null,
  };
  const keptRows = (cols, rows) =>
    Math.max(1000, fit.facts ? Math.ceil(elementLine(fit.facts, KEPT_ELEMENTS) / cols) + rows : 0);
  const refit = () => {
    buttons.automatic.setAttribute('aria-pressed', String(fit.chosen === null));
    const columns = fit.facts?.menuColumns ?? 0;
    terminal.options.fontSize = fit.chosen ?? automaticSize((size) => {
      terminal.options.fontSize = size;
      return fitting.proposeDimensions()?.cols ?? columns;
    }, columns, { ...AUTOMATIC, largest: largestFor(window.innerWidth, window.innerHeight) });
    fitting.fit();
  };
  const choose = (step) => {
    fit.chosen = step === null ? null : stepped(terminal.options.fontSize, step);
    remember(KEPT.size, fit.chosen);
    refit();
  };
  const resizes = terminal.onResize(({ cols, rows }) => {
    terminal.options.scrollback = keptRows(cols, rows);
  });
  // The refit comes a frame after the box is seen to change, once.
  const observer = new ResizeObserver(() => {
    if (fit.refitting) return;
    fit.refitting = true;
    requestAnimationFrame(() => {
      fit.refitting = false;
      refit();
    });
  });
  observer.observe(box);
  // The console's height is the window's less the header's, whose rows vary.
  const headed = new ResizeObserver(() => {
    document.documentElement.style.setProperty('--header', `${header.offsetHeight}px`);
  });
  headed.observe(header);
  const clicks = [
    [buttons.smaller, () => choose(-1)], [buttons.larger, () => choose(+1)], [buttons.automatic, () => choose(null)],
  ];
  for (const [button, action] of clicks) button.addEventListener('click', action);
  refit();
  return {
    handle() {},
    reset(facts) {
      fit.facts = facts;
      refit();
      terminal.options.scrollback = keptRows(terminal.cols, terminal.rows);
    },
    dispose() {
      observer.disconnect();
      headed.disconnect();
      resizes.dispose();
      for (const [button, action] of clicks) button.removeEventListener('click', action);
    },
  };
}
