// The terminal fits its box, in the size the reader chose with A−, A and
// A+ or the automatic one, and keeps in its scrollback at least one whole
// drawing of KEPT_ELEMENTS elements. A drawing longer than that is never
// kept whole, and each pushes out all the terminal held: while a pass draws
// such drawings, the terminal keeps its least scrollback of them, a
// quarter of the rows to read again at each drawing.
import { KEPT, recalled, remember } from './choices.js';
import { elementLine } from '../model/screen.js';
import { automaticFor, automaticSize, chosenSize, stepped } from '../model/size.js';
import { SCROLLBACK, openIn } from './terminal.js';
import { EVENT } from '../model/events.js';

/** The scrollback holds at least one whole drawing of this many elements. */
const KEPT_ELEMENTS = 100000;

/**
 * The room for the terminal's cells in `place`, the element it opens in, as
 * xterm.js lays them out: its box, less the terminal's padding and the
 * scrollbar, as wide as the style sheet's `--scrollbar` draws it.
 */
function roomIn(terminal, place) {
  const box = getComputedStyle(place);
  const own = terminal.element ? getComputedStyle(terminal.element) : null;
  const padding = (side) => (own ? parseInt(own.getPropertyValue(`padding-${side}`), 10) : 0);
  const scrollbar = terminal.options.scrollback === 0 ? 0 : parseInt(box.getPropertyValue('--scrollbar'), 10) || 0;
  return {
    width: Math.max(0, parseInt(box.width, 10)) - padding('left') - padding('right') - scrollbar,
    height: parseInt(box.height, 10) - padding('top') - padding('bottom'),
  };
}

/** The whole columns of `cell` that `room` holds. */
const columnsIn = (room, cell) => Math.max(2, Math.floor(room.width / cell.width));

/**
 * The whole cells of `cell` that `room` holds, as columns and rows; null
 * for a cell not measured or a room not laid out, which the terminal keeps
 * its size for.
 */
const cellsIn = (room, cell) => ([room.width, room.height, cell.width, cell.height].every((d) => d > 0)
  ? { cols: columnsIn(room, cell), rows: Math.max(1, Math.floor(room.height / cell.height)) }
  : null);

/**
 * `cellAt(size)`: a cell of `terminal` at a text size, foreseen as xterm.js
 * measures one, in a canvas, and rounds its height to device pixels; a
 * height of 0 where the engine measures no font's height.
 */
function foreseen(terminal) {
  const text = document.createElement('canvas').getContext('2d');
  // Each size is measured once: a font given to the canvas is looked up again.
  const cells = new Map();
  return (size) => {
    if (cells.has(size)) return cells.get(size);
    text.font = `${size}px ${terminal.options.fontFamily}`;
    const glyph = text.measureText('W');
    const ratio = window.devicePixelRatio;
    const high = Math.ceil(Math.ceil(glyph.fontBoundingBoxAscent + glyph.fontBoundingBoxDescent) * ratio);
    const cell = { width: glyph.width, height: (Math.floor(high * terminal.options.lineHeight) / ratio) || 0 };
    cells.set(size, cell);
    return cell;
  };
}

/**
 * The text size the reader's browser gives a page, in CSS pixels: what
 * `medium` comes to, which the page's own sizes do not change.
 */
function readerText() {
  const probe = document.createElement('span');
  probe.style.cssText = 'position: absolute; visibility: hidden; font-size: medium';
  document.body.append(probe);
  const size = parseFloat(getComputedStyle(probe).fontSize) || 16;
  probe.remove();
  return size;
}

/** A box's size, as the fit compares them. */
const sizeOf = ({ width, height }) => `${width}×${height}`;

/** A cell of the open `terminal`, as it draws them. */
function cellOf(terminal) {
  const screen = terminal.element.querySelector('.xterm-screen').getBoundingClientRect();
  return { width: screen.width / terminal.cols, height: screen.height / terminal.rows };
}

/**
 * `place`: the element the terminal opens in, within `box`, once the first
 * run's facts give its size; `opened()` is told then.
 */
export function newFit({ terminal, place, box, header, buttons, opened, tell }) {
  const fit = {
    // The size the reader chose, or null for the automatic size.
    chosen: chosenSize(recalled(KEPT.size)),
    refitting: false,
    // The program's facts, once a run has them: the widths of the menu's
    // lines, which the automatic size keeps whole, and a drawing's.
    facts: null,
    // The box's size when the terminal was last fitted to it.
    boxSize: null,
    // The elements of each drawing of the pass going on, until the program
    // next waits.
    drawn: 0,
  };
  // (The terminal is sized only once a run's facts have come.)
  const rowsOf = (elements, cols) => Math.ceil(elementLine(fit.facts, elements) / cols);
  const keptRows = (cols, rows) => {
    const whole = Math.max(SCROLLBACK, rowsOf(KEPT_ELEMENTS, cols) + rows);
    return rowsOf(fit.drawn, cols) > whole ? SCROLLBACK : whole;
  };
  const keep = () => {
    const rows = keptRows(terminal.cols, terminal.rows);
    if (terminal.options.scrollback !== rows) terminal.options.scrollback = rows;
  };
  const refit = () => {
    buttons.automatic.setAttribute('aria-pressed', String(fit.chosen === null));
    // Until a run has begun the terminal is empty, and the automatic size
    // needs its facts: it is opened then, in its size, drawn once.
    if (!fit.facts) return;
    // The size is found on cells foreseen, then given to the terminal
    // once: each size it is given restyles and measures its rows again.
    const { limits, widths } = automaticFor(window.innerWidth, window.innerHeight, readerText(), fit.facts);
    const room = roomIn(terminal, place);
    const cellAt = foreseen(terminal);
    // (A size the reader chose is not searched for; nor are the columns it keeps.)
    const automatic = fit.chosen === null
      ? automaticSize((size) => columnsIn(room, cellAt(size)), widths, limits)
      : null;
    terminal.options.fontSize = fit.chosen ?? automatic.size;
    if (!terminal.element) {
      // In its size before it opens, it draws its rows once, not again as it fits.
      const cells = cellsIn(room, cellAt(terminal.options.fontSize));
      if (cells) terminal.resize(cells.cols, cells.rows);
      openIn(terminal, place);
      opened();
    }
    // Open, its own padding counts too; the room, and the box around it,
    // stay as its size changes (it is laid out apart from the page). The
    // box is read here, where the page is laid out already.
    const roomOpen = roomIn(terminal, place);
    fit.boxSize = sizeOf(box.getBoundingClientRect());
    const now = () => cellsIn(roomOpen, cellOf(terminal));
    let cells = now();
    // A cell foreseen a rounding too narrow costs a size.
    const keeps = () => (cells?.cols ?? automatic.columns) >= automatic.columns;
    while (automatic && terminal.options.fontSize > limits.smallest && !keeps()) {
      terminal.options.fontSize -= 1;
      cells = now();
    }
    if (cells && (cells.cols !== terminal.cols || cells.rows !== terminal.rows)) terminal.resize(cells.cols, cells.rows);
  };
  const choose = (step) => {
    fit.chosen = step === null ? null : stepped(terminal.options.fontSize, step);
    remember(KEPT.size, fit.chosen);
    refit();
    // The new size, said: a button's name says what it does, not what it did.
    const size = `texte ${terminal.options.fontSize} px`;
    tell({ type: 'note', text: fit.chosen === null ? `Taille automatique, ${size}` : `Terminal : ${size}` });
  };
  terminal.onResize(keep);
  // The refit comes a frame after the box is seen to change, once; the
  // box seen first, as the terminal opened in it, is already fitted.
  // (An engine that gives no border box's size refits at every look.)
  const observer = new ResizeObserver(([{ borderBoxSize }]) => {
    const [seen] = borderBoxSize ?? [];
    if (fit.refitting || (seen && sizeOf({ width: seen.inlineSize, height: seen.blockSize }) === fit.boxSize)) return;
    fit.refitting = true;
    requestAnimationFrame(() => {
      fit.refitting = false;
      refit();
    });
  });
  observer.observe(box, { box: 'border-box' });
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
    handle(event) {
      // Before the terminal is given the drawing's rows, which it keeps by
      // its scrollback.
      if (event.type === EVENT.drawing) fit.drawn = event.count;
      else if (event.type === EVENT.waits || event.type === EVENT.ended) fit.drawn = 0;
      else return;
      keep();
    },
    reset(facts) {
      fit.facts = facts;
      fit.drawn = 0;
      refit();
      keep();
    },
  };
}
