// The terminal fits its box, in the size the reader chose with A−, A and
// A+ or the automatic one, and keeps in its scrollback at least one whole
// drawing of KEPT_ELEMENTS elements.
import { KEPT, recalled, remember } from './choices.js';
import { elementLine } from '../facts.js';
import { AUTOMATIC, automaticSize, chosenSize, largestFor, stepped } from '../size.js';

/** The scrollback holds at least one whole drawing of this many elements. */
const KEPT_ELEMENTS = 100000;

/**
 * `columnsAt(size)`: the columns `terminal` would have at a text size, as
 * the fit add-on counts them in the room the terminal's box gives, from a
 * cell as wide as xterm.js measures one, in a canvas.
 */
function foreseen(terminal) {
  const box = getComputedStyle(terminal.element.parentElement);
  const own = getComputedStyle(terminal.element);
  const scrollbar = terminal.options.scrollback === 0 ? 0 : terminal.options.overviewRuler?.width ?? 14;
  const room = Math.max(0, parseInt(box.width, 10)) - parseInt(own.paddingLeft, 10) - parseInt(own.paddingRight, 10) -
    scrollbar;
  const text = document.createElement('canvas').getContext('2d');
  return (size) => {
    text.font = `${size}px ${terminal.options.fontFamily}`;
    return Math.max(2, Math.floor(room / text.measureText('W').width));
  };
}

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
  const columnsNow = (columns) => fitting.proposeDimensions()?.cols ?? columns;
  const refit = () => {
    buttons.automatic.setAttribute('aria-pressed', String(fit.chosen === null));
    if (fit.chosen !== null) {
      terminal.options.fontSize = fit.chosen;
    } else {
      // The size is found on columns foreseen, then given to the terminal
      // once: each size it is given restyles and measures its rows again.
      const columns = fit.facts?.menuColumns ?? 0;
      const limits = { ...AUTOMATIC, largest: largestFor(window.innerWidth, window.innerHeight) };
      terminal.options.fontSize = automaticSize(foreseen(terminal), columns, limits);
      // A cell foreseen a rounding too narrow costs a size.
      while (terminal.options.fontSize > limits.smallest && columnsNow(columns) < columns) {
        terminal.options.fontSize -= 1;
      }
    }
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
