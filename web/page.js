// The page around the program: a terminal in its line mode, as a console
// program expects one, that fits the space the page has. The program's side
// of the run is run.js's; keys go through the line discipline (line.js), from
// the keyboard, a paste, or on a touch screen the page's own line field and
// keys; what the program writes goes to the terminal, each LF as CR LF, and
// is read once (output.js) and followed as a pass (pass.js) for the views
// beside it: the terminal (screen.js), the bars (bars.js), the progress, the
// sound (sound.js) and the log that a screen reader says (speech.js). The output can be held, as a
// terminal's flow control holds it, to look at the drawings already shown.
// Run inside one function after the modules, each a namespace of its own
// (build-page.mjs).
// A program ended by Ctrl-C, as a shell reports one ended by SIGINT.
const INTERRUPTED = 128 + 2;
// The menu's lines are 53 columns wide ("       PROPAGATION -…-:  1"): the
// automatic text size keeps them whole, down to the smallest size still easy
// to read. Beyond, lines wrap.
const MENU_COLUMNS = 53;
const AUTOMATIC = { largest: 15, smallest: 11 };
const CHOSEN = { smallest: 9, largest: 40 };
// The reader's choices, kept in the page's storage.
const KEYS_KEPT = { size: 'velmora.taille', bars: 'velmora.barres', sound: 'velmora.son', volume: 'velmora.volume' };
// The scrollback holds at least one whole drawing of this many elements.
const KEPT_ELEMENTS = 100000;
// Contrast of text on the terminal's ground: 7:1 or better in both themes.
const THEMES = {
  dark: { background: '#000000', foreground: '#e6e6e6', cursor: '#e6e6e6', cursorAccent: '#000000',
    selectionBackground: '#4d6f99', selectionForeground: '#ffffff' },
  light: { background: '#ffffff', foreground: '#1a1a1a', cursor: '#1a1a1a', cursorAccent: '#ffffff',
    selectionBackground: '#b3d4fc', selectionForeground: '#000000' },
};
// The scroll thumb, 3:1 or more against the terminal's ground.
Object.assign(THEMES.dark, { scrollbarSliderBackground: '#8a8a8a', scrollbarSliderHoverBackground: '#a6a6a6',
  scrollbarSliderActiveBackground: '#c2c2c2' });
Object.assign(THEMES.light, { scrollbarSliderBackground: '#767676', scrollbarSliderHoverBackground: '#5c5c5c',
  scrollbarSliderActiveBackground: '#404040' });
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
const canvas = element('bars');
const progressLine = element('progress');
const controls = {
  hold: element('hold'), previous: element('previous'), next: element('next'), say: element('say'),
  bars: element('show-bars'), sound: element('sound'), volume: element('volume'), automatic: element('automatic'),
};

// The page's storage, which some private windows refuse: a choice is then
// kept for this page only.
function recalled(key) {
  try {
    return window.localStorage.getItem(key);
  } catch {
    return null;
  }
}

function remember(key, value) {
  try {
    if (value === null) window.localStorage.removeItem(key);
    else window.localStorage.setItem(key, String(value));
  } catch {
    // kept for this page only
  }
}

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

function heard(r, events) {
  for (const event of events) {
    speech.hear(r.speech, event);
    const drawing = pass.follow(r.pass, event);
    if (drawing) {
      speech.see(r.speech, drawing);
      r.latest = drawing;
    }
    if (event.type === 'prompt') r.prompted = true;
  }
}

// Returns what the terminal is to draw of the program's bytes.
function wroteOut(r, bytes) {
  const events = output.read(r.output, bytes);
  heard(r, events);
  // The line discipline counts columns from the last line end on.
  const cut = bytes.lastIndexOf(LF);
  line.wrote(r.line, (cut >= 0 ? '\n' : '') + r.decoder.decode(bytes.subarray(cut + 1), { stream: true }));
  // The pass's length is known from its initial drawing on: a drawing that
  // begins in these bytes after it has that length.
  return screen.forTerminal(r.screen, bytes, events,
    { cols: terminal.cols, kept: terminal.options.scrollback + terminal.rows, count: r.pass.count });
}

function waitsForLine(r) {
  velmora.reads += 1;
  r.prompted = false;
  heard(r, output.waits(r.output));
  speak(r);
  if (!r.held) {
    status.textContent = r.prompted
      ? `Le programme attend votre réponse : ${touchScreen() ? 'touchez le terminal pour écrire' : 'tapez-la dans le terminal'}.`
      : 'Le programme attend une ligne : « Entrée » pour continuer.';
  }
}

// A drawing is on the screen and its pause begins: the views show it.
function pausing(r) {
  speak(r);
  if (!r.latest || r.latest === r.shown) return;
  show(r, r.latest);
  if (soundOn) sound.play(audio, sound.tones(r.latest), Number(controls.volume.value));
  if (r.stepping) {
    r.stepping = false;
    holdOutput(r);
  } else if (!r.held) {
    status.textContent = 'Le programme dessine le tri.';
  }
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

// Keys are taken at most this many characters a frame: a paste of
// megabytes is spread over frames, so that the page never stops.
const KEYS_A_FRAME = 1 << 18;
const PLAIN_TEXT = /^[ -~]*$/;

// Keys through the line discipline: one write of their echo, then what they
// deliver, in order. `unkept`: how much of the echo's start the terminal
// will not keep, in whole rows, and is not given.
function take(r, text, unkept = 0) {
  const { echo, deliver } = line.keys(r.line, text);
  if (echo.length > unkept) terminal.write(unkept > 0 ? echo.slice(unkept) : echo);
  for (const d of deliver) {
    if (r.run.stopped) break;
    if (d.bytes) {
      run.typed(r.run, d.bytes);
    } else if (d.line !== undefined) {
      run.typed(r.run, r.encoder.encode(d.line));
    } else if (d.end) {
      run.endInput(r.run);
    } else if (d.interrupt) {
      finish(r, INTERRUPTED);
    } else if (d.flow === 'toggle' && r.held) {
      resumeOutput(r);
    } else if (d.flow) {
      if (d.flow === 'start') resumeOutput(r);
      else holdOutput(r);
    }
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
  if (r.keys === '' && data.length <= KEYS_A_FRAME) {
    take(r, data);
    return;
  }
  // Behind a paste still being taken, in turn.
  const idle = r.keys === '';
  r.keys += data;
  if (idle) requestAnimationFrame(() => takeSome(r));
}

function takeSome(r) {
  if (r.run.stopped) {
    r.keys = '';
    return;
  }
  let size = Math.min(KEYS_A_FRAME, r.keys.length);
  // A character beyond the BMP stays whole.
  const last = r.keys.charCodeAt(size - 1);
  if (size < r.keys.length && last >= 0xd800 && last < 0xdc00) size -= 1;
  const slice = r.keys.slice(0, size);
  r.keys = r.keys.slice(size);
  // Plain characters, one column each, with more of them still to come than
  // the terminal keeps: the rows they fill now would be gone once drawn.
  const ahead = (terminal.options.scrollback + terminal.rows + 2) * terminal.cols;
  const gone = r.keys.length >= ahead && PLAIN_TEXT.test(slice) && PLAIN_TEXT.test(r.keys.slice(0, ahead));
  take(r, slice, gone ? Math.floor(slice.length / terminal.cols) * terminal.cols : 0);
  if (r.keys !== '') requestAnimationFrame(() => takeSome(r));
  else showLine();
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
  while (!value.startsWith(line.pending(r.line))) take(r, '\x7f');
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
  const size = Number(recalled(KEYS_KEPT.size));
  return size >= CHOSEN.smallest && size <= CHOSEN.largest ? size : null;
})();

// A step from the size shown, or null for the automatic size.
function choose(step) {
  chosen = step === null ? null
    : Math.min(Math.max(terminal.options.fontSize + step, CHOSEN.smallest), CHOSEN.largest);
  remember(KEYS_KEPT.size, chosen);
  refit();
}

function refit() {
  controls.automatic.setAttribute('aria-pressed', String(chosen === null));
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
  paintBars(current);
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
controls.automatic.addEventListener('click', () => choose(null));

// The console's height is the window's less the header's, whose rows vary.
const header = document.querySelector('header');
new ResizeObserver(() => {
  document.documentElement.style.setProperty('--header', `${header.offsetHeight + 8}px`);
}).observe(header);

function followMedia() {
  terminal.options.theme = THEMES[media.dark.matches ? 'dark' : 'light'];
  paintBars(current);
  terminal.options.cursorBlink = !media.still.matches && current !== null && !current.run.stopped;
  document.body.classList.toggle('coarse', touchScreen());
}
for (const query of Object.values(media)) query.addEventListener('change', followMedia);

// ---- The views of the pass: the bars, the progress, the sound.

let barsOn = recalled(KEYS_KEPT.bars) !== 'non';
let soundOn = false;  // never on at load: no audio context before the user asks
let audio = null;
controls.volume.value = String(Math.min(Math.max(Number(recalled(KEYS_KEPT.volume) ?? 0.5), 0), 1));

// The drawing `drawing` in the bars and the progress, and in the canvas's name.
function show(r, drawing) {
  r.shown = drawing;
  const where = pass.progress(drawing);
  progressLine.textContent = drawing.name ? `${drawing.name} · ${where}` : where;
  const which = drawing.total === null ? `dessin ${drawing.k}` : `dessin ${drawing.k} sur ${drawing.total}`;
  canvas.setAttribute('aria-label', `Barres : ${drawing.values.length} éléments, ${which}`);
  controls.previous.disabled = !pass.nextTo(r.pass, drawing.k, -1);
  paintBars(r);
}

function paintBars(r) {
  if (!barsOn || !r || !r.shown) return;
  const scale = window.devicePixelRatio || 1;
  const width = Math.max(1, Math.round(canvas.clientWidth * scale));
  const height = Math.max(1, Math.round(canvas.clientHeight * scale));
  if (canvas.width !== width || canvas.height !== height) Object.assign(canvas, { width, height });
  const { values, before } = r.shown;
  bars.paint(canvas.getContext('2d'), bars.columns(values, before, width), width, height,
    bars.COLOURS[media.dark.matches ? 'dark' : 'light'], scale);
}

// The controls as the output is held or goes on.
function showHeld(held) {
  controls.hold.textContent = held ? 'Reprendre' : 'Pause';
  controls.hold.setAttribute('aria-pressed', String(held));
  controls.say.hidden = !held;
}

function holdOutput(r) {
  if (r.run.stopped) return;
  r.held = true;
  run.hold(r.run);
  showHeld(true);
  status.textContent = 'Le tri est en pause : « Reprendre » ou Ctrl-Q le reprend.';
}

function resumeOutput(r) {
  r.held = false;
  r.stepping = false;
  showHeld(false);
  if (r.latest && r.shown !== r.latest) show(r, r.latest);
  run.release(r.run);
  if (!r.run.stopped) status.textContent = 'Le programme reprend.';
}

// While held, one drawing on through those already shown, or the program's
// next one; while running, the next one, then held.
function nextDrawing(r) {
  const next = r.shown && pass.nextTo(r.pass, r.shown.k, +1);
  if (r.held && next) {
    show(r, next);
    return;
  }
  // Held again once the next drawing is shown; running, it looks held at once.
  r.stepping = true;
  run.release(r.run);
  r.held = true;
  showHeld(true);
}

function previousDrawing(r) {
  if (!r.held) holdOutput(r);
  const previous = r.shown && pass.nextTo(r.pass, r.shown.k, -1);
  if (previous) show(r, previous);
}

function sayShown(r) {
  if (!r.shown) return;
  const said = document.createElement('p');
  said.textContent = speech.describe(r.shown);
  spoken.append(said);
}

const onRun = (action) => () => { if (current && !current.run.stopped) action(current); };
controls.hold.addEventListener('click', onRun((r) => (r.held ? resumeOutput(r) : holdOutput(r))));
controls.next.addEventListener('click', onRun(nextDrawing));
controls.previous.addEventListener('click', onRun(previousDrawing));
controls.say.addEventListener('click', onRun(sayShown));

function showBars(on) {
  barsOn = on;
  controls.bars.setAttribute('aria-pressed', String(on));
  document.body.classList.toggle('no-bars', !on);
  if (on) paintBars(current);
}
controls.bars.addEventListener('click', () => {
  showBars(!barsOn);
  remember(KEYS_KEPT.bars, barsOn ? 'oui' : 'non');
});

controls.sound.addEventListener('click', () => {
  soundOn = !soundOn;
  if (soundOn && audio === null) audio = new AudioContext();
  if (soundOn) audio.resume();
  controls.sound.setAttribute('aria-pressed', String(soundOn));
  controls.volume.hidden = !soundOn;
  remember(KEYS_KEPT.sound, soundOn ? 'oui' : 'non');
});
controls.volume.addEventListener('input', () => remember(KEYS_KEPT.volume, controls.volume.value));
showBars(barsOn);

// ---- Runs of the program.

// Why a run ended, as the page can tell it.
function why(code) {
  if (code === 1) return 'la saisie est terminée (code de sortie 1)';
  if (code === INTERRUPTED) return `interrompu (code de sortie ${INTERRUPTED})`;
  return `code de sortie ${code}`;
}

function ended(r) {
  status.textContent = `Le programme est terminé : ${why(r.code)}. ` +
    'Le bouton « Relancer le programme » le lance à nouveau.';
}

function finish(r, code) {
  if (!run.stop(r.run)) return;
  r.code = code;
  heard(r, output.ends(r.output));
  speak(r);
  terminal.options.cursorBlink = false;
  // Said once the terminal has drawn all the program wrote.
  terminal.write('', () => {
    if (current !== r) return;
    velmora.exitStatus = code;
    status.textContent = `Le programme est terminé : ${why(code)}.`;
    again.hidden = false;
    showLine();
    again.focus();
  });
}

async function start() {
  const r = {
    code: null, encoder: new TextEncoder(), decoder: new TextDecoder(),
    line: line.newLine(terminal.cols, width), output: output.newOutput(), speech: speech.newSpeech(),
    pass: pass.newPass(), screen: screen.newScreen(),
    // The latest drawing the program showed, the one the views show, whether
    // the output is held or is to be once the next drawing is shown, and
    // whether the program's last wait had a prompt.
    latest: null, shown: null, held: false, stepping: false, prompted: false,
    // Keys typed or pasted and not yet taken.
    keys: '',
  };
  r.run = run.newRun(terminal, {
    wrote: (stream, bytes) => wroteOut(r, bytes),
    read: (bytes) => pass.inputRead(r.pass, bytes),
    waits: () => waitsForLine(r),
    pauses: () => pausing(r),
  });
  if (current) run.stop(current.run);
  current = r;
  resumeOutput(r);
  progressLine.textContent = 'Aucun tri pour l’instant.';
  canvas.setAttribute('aria-label', 'Barres : aucun dessin');
  canvas.getContext('2d').clearRect(0, 0, canvas.width, canvas.height);
  controls.previous.disabled = true;
  velmora.exitStatus = null;
  again.hidden = true;
  status.textContent = 'Le programme démarre.';
  terminal.reset();
  terminal.write('\x1b[?45h');  // reverse wraparound, for Backspace over a wrapped line
  followMedia();
  focusTyping();
  // The terminal back in view, its prompt included, wherever the page was scrolled.
  screenBox.scrollIntoView({ block: 'end' });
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
