// The terminal fits its box, in the size the reader chose with A−, A and
// A+ or the automatic one, and keeps in its scrollback at least one whole
// drawing of KEPT_ELEMENTS elements.
import { KEPT, recalled, remember } from './choices.js';
import { elementLine } from '../facts.js';
import { AUTOMATIC, automaticSize, chosenSize, largestFor, stepped } from '../size.js';
import { openIn } from './terminal.js';

/** The scrollback holds at least one whole drawing of this many elements. */
const KEPT_ELEMENTS = 100000;

/**
 * The terminal's size foreseen at a text size in `place`, the element it
 * opens in, as the fit add-on counts it, from a cell as xterm.js measures
 * one, in a canvas: `columnsAt(size)` its columns, and `at(size)` its
 * columns and rows, or null where the engine measures no font's height.
 */
function foreseen(terminal, place) {
  const box = getComputedStyle(place);
  const own = terminal.element ? getComputedStyle(terminal.element) : null;
  const padding = (side) => (own ? parseInt(own.getPropertyValue(`padding-${side}`), 10) : 0);
  const scrollbar = terminal.options.scrollback === 0 ? 0 : terminal.options.overviewRuler?.width ?? 14;
  const width = Math.max(0, parseInt(box.width, 10)) - padding('left') - padding('right') - scrollbar;
  const height = parseInt(box.height, 10) - padding('top') - padding('bottom');
  const text = document.createElement('canvas').getContext('2d');
  const measured = (size) => {
    text.font = `${size}px ${terminal.options.fontFamily}`;
    return text.measureText('W');
  };
  const columns = (cell) => Math.max(2, Math.floor(width / cell.width));
  return {
    columnsAt: (size) => columns(measured(size)),
    at(size) {
      const cell = measured(size);
      // A row is a whole number of device pixels, the glyph's height rounded up, times the line height.
      const ratio = window.devicePixelRatio;
      const glyph = Math.ceil(Math.ceil(cell.fontBoundingBoxAscent + cell.fontBoundingBoxDescent) * ratio);
      const row = Math.floor(glyph * terminal.options.lineHeight) / ratio;
      return row > 0 ? { cols: columns(cell), rows: Math.max(1, Math.floor(height / row)) } : null;
    },
  };
}

/**
 * `place`: the element the terminal opens in, within `box`, once the first
 * run's facts give its size; `opened()` is told then.
 */
export function newFit({ terminal, fitting, place, box, header, buttons, opened }) {
  const fit = {
    // The size the reader chose, or null for the automatic size.
    chosen: chosenSize(recalled(KEPT.size)),
    refitting: false,
    // The program's facts, once a run has them: the menu's width, which
    // the automatic size keeps whole, and a drawing's.
    facts: null,
  };
  // (The terminal is sized only once a run's facts have come.)
  const keptRows = (cols, rows) => Math.max(1000, Math.ceil(elementLine(fit.facts, KEPT_ELEMENTS) / cols) + rows);
  const columnsNow = (columns) => fitting.proposeDimensions()?.cols ?? columns;
  const refit = () => {
    buttons.automatic.setAttribute('aria-pressed', String(fit.chosen === null));
    // Until a run has begun the terminal is empty, and the automatic size
    // needs its facts: it is opened then, in its size, drawn once.
    if (!fit.facts) return;
    // The size is found on columns foreseen, then given to the terminal
    // once: each size it is given restyles and measures its rows again.
    const columns = fit.facts.menuColumns;
    const limits = { ...AUTOMATIC, largest: largestFor(window.innerWidth, window.innerHeight) };
    const seen = foreseen(terminal, place);
    terminal.options.fontSize = fit.chosen ?? automaticSize(seen.columnsAt, columns, limits);
    if (!terminal.element) {
      // In its size before it opens, it draws its rows once, not again as it fits.
      const size = seen.at(terminal.options.fontSize);
      if (size) terminal.resize(size.cols, size.rows);
      openIn(terminal, place);
      opened();
    }
    // A cell foreseen a rounding too narrow costs a size.
    while (fit.chosen === null && terminal.options.fontSize > limits.smallest && columnsNow(columns) < columns) {
      terminal.options.fontSize -= 1;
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
