// The page around the program: a terminal in its line mode, as a console
// program expects one, that fits the space the page has. The program's side
// of the run is run.js's; keys go through the line discipline (line.js), from
// the keyboard, a paste, or on a touch screen the page's own line field and
// keys; what the program writes goes to the terminal, each LF as CR LF, and
// is read once (output.js) for the views beside it: the log that a screen
// reader says (speech.js). Run inside one function after the modules, each a
// namespace of its own (build-page.mjs).
// A program ended by Ctrl-C, as a shell reports one ended by SIGINT.
const INTERRUPTED = 128 + 2;
// The menu's lines are 52 columns wide: the automatic text size keeps them
// whole, down to the smallest size still easy to read. Beyond, lines wrap.
const MENU_COLUMNS = 52;
const AUTOMATIC = { largest: 15, smallest: 11 };
const CHOSEN = { smallest: 9, largest: 40 };
const SIZE_KEY = 'velmora.taille';
// The scrollback holds at least one whole drawing of this many elements.
const KEPT_ELEMENTS = 100000;
// Contrast of text on the terminal's ground: 7:1 or better in both themes.
const THEMES = {
  dark: { background: '#000000', foreground: '#e6e6e6', cursor: '#e6e6e6', cursorAccent: '#000000',
    selectionBackground: '#4d6f99', selectionForeground: '#ffffff' },
  light: { background: '#ffffff', foreground: '#1a1a1a', cursor: '#1a1a1a', cursorAccent: '#ffffff',
    selectionBackground: '#b3d4fc', selectionForeground: '#000000' },
};
const KEYS = { enter: '\r', erase: '\x7f', end: '\x04', interrupt: '\x03' };

const media = {
  dark: window.matchMedia('(prefers-color-scheme: dark)'),
  still: window.matchMedia('(prefers-reduced-motion: reduce)'),
  coarse: window.matchMedia('(pointer: coarse)'),
};
const element = (id) => document.getElementById(id);
const status = element('status');
const again = element('again');
const field = element('field');
const spoken = element('spoken');
const screenBox = document.querySelector('.screen');

const terminal = new Terminal({
  convertEol: true,
  cursorBlink: !media.still.matches,
  scrollback: 1000,
  fontFamily: 'DejaVu Sans Mono, Menlo, Consolas, monospace',
  fontSize: AUTOMATIC.largest,
  // Room below the baseline for underscores and descenders at any pixel ratio.
  lineHeight: 1.2,
  theme: THEMES[media.dark.matches ? 'dark' : 'light'],
  // For the Unicode 11 widths, which the line discipline counts with too.
  allowProposedApi: true,
});
const fitting = new FitAddon.FitAddon();
terminal.loadAddon(fitting);
terminal.loadAddon(new Unicode11Addon.Unicode11Addon());
terminal.unicode.activeVersion = '11';
let widths = null;
new Unicode11Addon.Unicode11Addon().activate({ unicode: { register: (provider) => { widths = provider; } } });
const width = (codePoint) => widths.wcwidth(codePoint);
const LF = 0x0a;
terminal.open(element('terminal'));
terminal.textarea.setAttribute('aria-label', 'Saisie au clavier pour le programme');

// The run of the program on the page, if one has begun: its side of the
// protocol, its line discipline, the reading of its output, the speech.
let current = null;

/** For automation and for pages that embed this one. */
const velmora = {
  terminal,
  /** null while the program runs, then its exit status. */
  exitStatus: null,
  /** Whether the program waits for a line that has not been typed, all it wrote drawn. */
  get waiting() { return current !== null && current.run.waiting; },
  /** How many times the program has waited for a line since the page opened. */
  reads: 0,
};
window.velmora = velmora;

// ---- What the program does, as the page hears of it.

function shown(r, events) {
  for (const event of events) speech.hear(r.speech, event);
}

function wroteOut(r, bytes) {
  shown(r, output.read(r.output, bytes));
  // The line discipline counts columns from the last line end on.
  const cut = bytes.lastIndexOf(LF);
  line.wrote(r.line, (cut >= 0 ? '\n' : '') + r.decoder.decode(bytes.subarray(cut + 1), { stream: true }));
}

function waitsForLine(r) {
  velmora.reads += 1;
  shown(r, output.waits(r.output));
  speak(r);
}

function speak(r) {
  for (const sentence of speech.sentences(r.speech)) {
    const said = document.createElement('p');
    said.textContent = sentence;
    spoken.append(said);
  }
  // The log is for listening, not a transcript: the latest sentences only.
  while (spoken.childElementCount > 200) spoken.firstElementChild.remove();
}

// ---- The user's side: keys through the line discipline.

function press(r, ch) {
  const { echo, deliver } = line.key(r.line, ch);
  if (echo) terminal.write(echo);
  if (!deliver) return;
  if (deliver.line !== undefined) {
    run.typed(r.run, r.encoder.encode(deliver.line));
  } else if (deliver.end) {
    run.endInput(r.run);
  } else if (deliver.interrupt) {
    finish(r, INTERRUPTED);
  }
}

function type(data) {
  const r = current;
  if (!r) return;
  if (r.run.stopped) {
    ended(r);
    return;
  }
  // Keys that send sequences, as the arrows do, edit nothing here.
  if (data.startsWith('\x1b')) return;
  for (const ch of data) {
    if (r.run.stopped) break;
    press(r, ch);
  }
}

terminal.onData(type);

// The keys the page keeps for itself: Tab moves on to the page's controls
// (the program reads a tab as a blank, and a paste can still carry one);
// the paste and copy shortcuts do what they do in any page.
terminal.attachCustomKeyEventHandler((event) => {
  const command = event.ctrlKey || event.metaKey;
  const letter = event.key.length === 1 ? event.key.toLowerCase() : '';
  if (event.key === 'Tab' && !command && !event.altKey) return false;
  if (command && letter === 'v') return false;
  if (command && letter === 'c' && (event.shiftKey || event.metaKey || terminal.hasSelection())) return false;
  return true;
});

// ---- Touch screens: the page's own line field, and the keys a phone has not.

function touchScreen() {
  return media.coarse.matches;
}

// The field holds the line being edited: what changed in it is typed.
function typedInField() {
  const r = current;
  if (!r || r.run.stopped) {
    field.value = '';
    if (r) ended(r);
    return;
  }
  const value = field.value;
  while (!value.startsWith(line.pending(r.line))) press(r, '\x7f');
  type(value.slice(line.pending(r.line).length));
  showLine();
}

function showLine() {
  const r = current;
  const text = r && !r.run.stopped ? line.pending(r.line) : '';
  if (field.value !== text) field.value = text;
}

field.addEventListener('input', (event) => { if (!event.isComposing) typedInField(); });
field.addEventListener('compositionend', typedInField);
field.addEventListener('keydown', (event) => {
  const letter = event.ctrlKey && event.key.length === 1 ? event.key.toLowerCase() : '';
  const control = { d: KEYS.end, u: '\x15', c: field.selectionStart === field.selectionEnd ? KEYS.interrupt : '' };
  if (!control[letter]) return;
  event.preventDefault();
  type(control[letter]);
  showLine();
});
element('typing').addEventListener('submit', (event) => {
  event.preventDefault();
  type(KEYS.enter);
  showLine();
});
for (const button of document.querySelectorAll('.keys button')) {
  // A button leaves the keyboard where it was: pressing one takes no focus.
  button.addEventListener('pointerdown', (event) => event.preventDefault());
  button.addEventListener('mousedown', (event) => event.preventDefault());
  button.addEventListener('click', () => {
    type(KEYS[button.dataset.key]);
    showLine();
  });
}
// A tap on the terminal types in the field, where a phone's keyboard works.
screenBox.addEventListener('click', () => {
  if (touchScreen()) field.focus();
});

function focusTyping() {
  if (touchScreen()) field.focus();
  else terminal.focus();
}

// ---- The view: the terminal fits its box, in the chosen size and theme.

// The size the reader chose, read from the page's storage once; null for
// the automatic size.
let chosen = (() => {
  try {
    const size = Number(window.localStorage.getItem(SIZE_KEY));
    return size >= CHOSEN.smallest && size <= CHOSEN.largest ? size : null;
  } catch {
    return null;  // storage refused, as in some private windows
  }
})();

function choose(step) {
  chosen = Math.min(Math.max(terminal.options.fontSize + step, CHOSEN.smallest), CHOSEN.largest);
  try {
    window.localStorage.setItem(SIZE_KEY, String(chosen));
  } catch {
    // kept for this page only
  }
  refit();
}

function refit() {
  if (chosen !== null) {
    terminal.options.fontSize = chosen;
  } else {
    let automatic = AUTOMATIC.largest;
    terminal.options.fontSize = automatic;
    while (automatic > AUTOMATIC.smallest && (fitting.proposeDimensions()?.cols ?? MENU_COLUMNS) < MENU_COLUMNS) {
      terminal.options.fontSize = --automatic;
    }
  }
  fitting.fit();
}

terminal.onResize(({ cols, rows }) => {
  if (current) line.resize(current.line, cols);
  terminal.options.scrollback = Math.max(1000, Math.ceil((3 + 4 * KEPT_ELEMENTS) / cols) + rows);
});

let refitting = false;
new ResizeObserver(() => {
  if (refitting) return;
  refitting = true;
  requestAnimationFrame(() => {
    refitting = false;
    refit();
  });
}).observe(screenBox);
element('smaller').addEventListener('click', () => choose(-1));
element('larger').addEventListener('click', () => choose(+1));

function followMedia() {
  terminal.options.theme = THEMES[media.dark.matches ? 'dark' : 'light'];
  terminal.options.cursorBlink = !media.still.matches && current !== null && !current.run.stopped;
  document.body.classList.toggle('coarse', touchScreen());
}
for (const query of Object.values(media)) query.addEventListener('change', followMedia);

// ---- Runs of the program.

function ended(r) {
  status.textContent = `Le programme est terminé (code de sortie ${r.code}) : ` +
    'le bouton « Relancer le programme » le lance à nouveau.';
}

function finish(r, code) {
  if (!run.stop(r.run)) return;
  r.code = code;
  shown(r, output.ends(r.output));
  speak(r);
  terminal.options.cursorBlink = false;
  // Said once the terminal has drawn all the program wrote.
  terminal.write('', () => {
    if (current !== r) return;
    velmora.exitStatus = code;
    status.textContent = `Le programme est terminé : code de sortie ${code}.`;
    again.hidden = false;
    showLine();
    again.focus();
  });
}

async function start() {
  const r = {
    code: null, encoder: new TextEncoder(), decoder: new TextDecoder(),
    line: line.newLine(terminal.cols, width), output: output.newOutput(), speech: speech.newSpeech(),
  };
  r.run = run.newRun(terminal, {
    wrote: (stream, bytes) => wroteOut(r, bytes),
    waits: () => waitsForLine(r),
    pauses: () => speak(r),
  });
  if (current) run.stop(current.run);
  current = r;
  velmora.exitStatus = null;
  again.hidden = true;
  status.textContent = 'Le programme tourne : tapez vos réponses dans le terminal.';
  terminal.reset();
  terminal.write('\x1b[?45h');  // reverse wraparound, for Backspace over a wrapped line
  followMedia();
  focusTyping();
  const module = await createVelmora({
    velmora: run.programSide(r.run),
    print: () => {},
    printErr: () => {},
  });
  const code = await module.ccall('main', 'number', [], [], { async: true });
  finish(r, code);
}

again.addEventListener('click', () => { start(); });
followMedia();
refit();
start();
