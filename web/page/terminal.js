// The terminal the program runs in: xterm.js in the page's fonts and
// colours, with the widths of Unicode 11, which the line discipline counts
// with too, following the reader's colour scheme and motion preference.
import { Terminal } from '@xterm/xterm';
import { Unicode11Addon } from '@xterm/addon-unicode11';
import { FONT, SCHEMES } from '../model/palette.js';

/** The rows the terminal keeps above its screen, at the least. */
export const SCROLLBACK = 1000;

const THEMES = { light: SCHEMES.light.terminal, dark: SCHEMES.dark.terminal };

export const media = () => ({
  dark: window.matchMedia('(prefers-color-scheme: dark)'),
  still: window.matchMedia('(prefers-reduced-motion: reduce)'),
  coarse: window.matchMedia('(pointer: coarse)'),
});

/**
 * The terminal, not yet opened: `{ terminal, width }`, where
 * `width(codePoint)` is the cells a code point takes.
 */
export function newTerminal({ dark, still }) {
  const terminal = new Terminal({
    convertEol: true,
    cursorBlink: !still.matches,
    scrollback: SCROLLBACK,
    fontFamily: FONT,
    // Room below the baseline for underscores and descenders at any pixel ratio.
    lineHeight: 1.2,
    theme: THEMES[dark.matches ? 'dark' : 'light'],
    allowProposedApi: true,
  });
  // The widths' table is built when first asked for, once the page has
  // started: the program writes nothing they tell apart from the terminal's
  // own, and the terminal takes them before it echoes a key.
  let widths = null;
  const unicode11 = () => {
    if (widths) return widths;
    // One table, the terminal's and the line discipline's.
    new Unicode11Addon().activate({ unicode: { register: (provider) => { widths = provider; } } });
    terminal.unicode.register(widths);
    terminal.unicode.activeVersion = '11';
    return widths;
  };
  return { terminal, width: (codePoint) => unicode11().wcwidth(codePoint) };
}

/** What a screen reader calls the terminal. */
const TERMINAL_NAME = 'Terminal du programme';

/** Said when a screen reader's own move put the focus in the terminal. */
export const BROWSE_MODE_HINT = 'Pour taper dans le terminal depuis le mode navigation du lecteur d’écran, ' +
  'passez en mode focus : Insert+A avec Orca, Insert+Espace avec NVDA.';

/** Opens `terminal` in `box`. */
export function openIn(terminal, box) {
  box.replaceChildren();
  terminal.open(box);
  // A field, which a screen reader reached by Tab types in, in its focus
  // mode. (No application around it: Orca takes one for a document of its
  // own, and says nothing of the first control Tab reaches out of it.)
  terminal.textarea.setAttribute('aria-label', TERMINAL_NAME);
  // The rows in view are text a screen reader's browse mode reads with the
  // arrows, down from the field: the last drawings and the prompt.
  terminal.element.querySelector('.xterm-rows')?.removeAttribute('aria-hidden');
}

/**
 * The opened terminal's field described by what `status` says as the field
 * takes the focus, kept in `description`: a screen reader says a change of
 * the focused field's description as it comes, and the status changes at
 * every step of a sort, which the voice says in its own time. (The field
 * the page gives the focus to as it loads has none until it is left: what
 * the status says then, the program not yet started, would stay.)
 */
export function describeBy(terminal, status, description) {
  const field = terminal.textarea;
  const follow = () => {
    if (document.activeElement === field) return;
    if (description.textContent !== status.textContent) description.textContent = status.textContent;
    if (!field.hasAttribute('aria-describedby')) field.setAttribute('aria-describedby', description.id);
  };
  new MutationObserver(follow).observe(status, { childList: true, characterData: true, subtree: true });
  field.addEventListener('focusout', follow);
}

/** The theme of the scheme the reader prefers now. */
export const themeFor = (dark) => THEMES[dark.matches ? 'dark' : 'light'];
