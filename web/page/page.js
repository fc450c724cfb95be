// The page around the program: a terminal in its line mode, as a console
// program expects one, that fits the space the page has, and views of the
// sort beside it. Each view is a module of page/ that takes the events of
// the run's one reading (page/runs.js) and keeps its own state: the
// keyboard, the touch field, the player, the bars,
// the progress, the table of the session's sorts, the sound, and the voice
// with the status. This file only builds
// them and ties them to the document.
//
// The script runs at the end of the body, the page's first drawing held
// until it has run: the page is laid out once, with its terminal.
import createVelmora from 'velmora-program';
import { newProgram } from '../program/program.js';
import { newHold } from '../model/hold.js';
import { INTERRUPTED } from '../model/ending.js';
import { BROWSE_MODE_HINT, describeBy, media, newTerminal, themeFor } from './terminal.js';
import { newFit } from './fit.js';
import { newKeyboard } from './keyboard.js';
import { newTouch } from './touch.js';
import { newWriter } from './writer.js';
import { newFocus } from './focus.js';
import { newPlayer } from './player.js';
import { newBarsView } from './bars-view.js';
import { newProgressView } from './progress.js';
import { newSoundView } from './sound-view.js';
import { newVoiceView } from './voice-log.js';
import { newLinkView } from './link-view.js';
import { newSummaryView } from './summary-view.js';
import { newRuns } from './runs.js';
import { newViews } from './views.js';
import { earlyKeys, newLoading } from './loading.js';
import { newPrintView } from './print-view.js';
import { EVENT } from '../model/events.js';

const element = (id) => document.getElementById(id);
// (A page of another origin may be compared with, not read.)
const framed = window.top !== window.self;
// The program's first module, made before anything else so that its
// WebAssembly compiles while the page sets up.
const loading = newLoading({ root: document.body, progress: element('loading') });
// Where the user will type, the field in the terminal's place has the keys
// as the program comes, unless they are elsewhere already, or the page is
// another's guest.
if (!framed && document.activeElement === document.body) element('terminal-coming').focus({ preventScroll: true });
const program = newProgram(createVelmora, loading.program);
const made = program();
const seen = media();
const { terminal, width } = newTerminal(seen);
const screenBox = document.querySelector('.screen');
const touchScreen = () => seen.coarse.matches;
// What is said of a move of the focus is said once a screen reader has said
// the focus it moved to: Orca, given it as the focus moves, drops it. Said
// only if `still()` holds then.
const sayAfterMove = (text, still = () => true) => setTimeout(() => {
  if (still()) views.tell({ type: 'note', text });
}, 1000);
const focus = newFocus({
  typing: () => (touchScreen() ? element('field') : terminal.textarea), coarse: seen.coarse,
  waiting: () => runs.waiting(),
  back: () => sayAfterMove('Retour au terminal.'),
  // A screen reader's browse mode that moved the focus to the terminal
  // stays as it is (Orca's, unless told otherwise), and takes the digits
  // typed there for its own commands: said how to type, at a prompt.
  arrived: () => sayAfterMove(BROWSE_MODE_HINT,
    () => runs.waiting() && !touchScreen() && document.activeElement === terminal.textarea),
});
// The views, and the one way every event reaches them (model/events.js).
const views = newViews();

/** For automation and for pages that embed this one. */
const automation = {
  terminal,
  /** null while the program runs, then its exit status. */
  exitStatus: null,
  /** Why the program's WebAssembly stopped it, once it has; else null. */
  failure: null,
  /** How many times the program has waited for a line since the page opened. */
  reads: 0,
};
window.velmora = automation;

const hold = newHold();
const writer = newWriter(terminal);
const voice = newVoiceView({ log: element('spoken'), status: element('status'), coarse: seen.coarse });
const runs = newRuns({
  terminal, views, writer, hold, automation,
  program, made,
  // A module that could not be made: said, and Relancer offered.
  failed: (failure) => {
    loading.ready();
    voice.failed(failure);
    element('again').hidden = false;
  },
});
/** Whether the program waits for a line that has not been typed, all it wrote drawn. */
Object.defineProperty(automation, 'waiting', { get: runs.waiting, enumerable: true });
const player = newPlayer({
  buttons: { hold: element('hold'), previous: element('previous'), next: element('next'), say: element('say') },
  state: hold, tell: views.tell, run: runs.live, focus,
});
focus.flowTo(player.flow);
// Once the program has ended, the first key typed starts it again and is
// typed into the new run, with the keys that follow it; a control key only
// says how to start it again, and so does any key once its WebAssembly has
// failed, where Relancer alone tries again. Keys typed before the first run
// is ready wait for it the same way.
const afterEnd = { keys: '' };
const typedAfterEnd = (keys) => {
  // Keys after the one that is starting the program again are its too.
  if (afterEnd.keys !== '') {
    afterEnd.keys += keys;
    return;
  }
  // Keys typed before the first run is ready are its own, once it waits.
  if (automation.exitStatus === null && automation.failure === null && automation.reads === 0) {
    afterEnd.keys = keys;
    return;
  }
  const ended = automation.exitStatus !== null && automation.failure === null;
  if (!ended || /^[\x00-\x0c\x0e-\x1f\x7f]/.test(keys)) {
    voice.remind();
    return;
  }
  afterEnd.keys = keys;
  start();
};
const keyboard = newKeyboard({
  terminal, width,
  act: {
    // Until the new run has been given the keys that started it, the keys
    // after them wait behind them, however soon the run is ready.
    stopped: () => runs.stopped() || afterEnd.keys !== '',
    ended: typedAfterEnd,
    typed: runs.typed,
    end: runs.endInput,
    interrupt: () => runs.finish(INTERRUPTED),
    flow: player.flow,
  },
});
const touch = newTouch({
  keyboard, field: element('field'), form: element('typing'), keys: document.querySelectorAll('.keys button'),
  screenBox, coarse: seen.coarse, stopped: runs.stopped,
});
views.add(
  newFit({
    terminal, place: element('terminal'), box: screenBox, header: document.querySelector('header'),
    buttons: { smaller: element('smaller'), larger: element('larger'), automatic: element('automatic') },
    opened: () => {
      describeBy(terminal, element('status'), element('terminal-waits'));
      // Keys typed as the page came are the first run's, given once it waits.
      afterEnd.keys += earlyKeys(document.documentElement);
      inView();
    },
    tell: views.tell,
  }),
  keyboard, touch, player,
  newBarsView({ canvas: element('bars'), button: element('show-bars'), dark: seen.dark }),
  newProgressView(element('progress'), window.matchMedia('(max-width: 30rem)')),
  newSummaryView({
    section: element('summary'), table: element('summary-table'), button: element('copy-summary'),
    note: element('summary-note'),
  }),
  newSoundView({ button: element('sound'), volume: element('volume') }),
  voice,
  newLinkView({ keyboard, button: element('link'), note: element('link-note'), tell: views.tell, restart: start }),
  // A run's start and end: the cursor blinks while it runs; at the end the
  // field empties and Relancer is offered, the focus left where it is. The
  // keys typed since a key started the program again are its new run's.
  {
    handle(event) {
      if (event.type === EVENT.waits && afterEnd.keys !== '') {
        const { keys } = afterEnd;
        afterEnd.keys = '';
        keyboard.type(keys);
        // On a touch screen the field shows the line they began; the voice
        // says it is there, so that it is not typed again.
        touch.showLine();
        const begun = keyboard.pending();
        if (begun !== '') views.tell({ type: 'note', text: `« ${begun} » est déjà tapé.` });
      }
      if (event.type !== EVENT.ended) return;
      terminal.options.cursorBlink = false;
      touch.showLine();
      element('again').hidden = false;
    },
    reset() {
      loading.ready();
      element('again').hidden = true;
      terminal.options.cursorBlink = !seen.still.matches;
    },
  },
);

const followTouch = () => document.body.classList.toggle('coarse', touchScreen());
function followMedia() {
  terminal.options.theme = themeFor(seen.dark);
  terminal.options.cursorBlink = !seen.still.matches && !runs.stopped();
  // Between touch and keys, the typing goes where the user now types: the
  // line begun stays the discipline's, and the status says how to type.
  const typing = [element('field'), terminal.textarea].includes(document.activeElement);
  const wasCoarse = document.body.classList.contains('coarse');
  followTouch();
  if (wasCoarse === touchScreen()) return;
  if (typing) focus.focusTyping();
  touch.showLine();
  voice.touched(touchScreen());
}
for (const query of Object.values(seen)) query.addEventListener('change', followMedia);
// Of the media, only the touch screen is to be followed now: the terminal
// was made in the reader's scheme and blinks as a run's reset has it (a
// blink changed before the run starts would restyle its rows twice).
followTouch();

// The terminal back in view, its prompt included, wherever the page was
// scrolled, and the keys where the user types. A page inside another's
// frame is a guest: it takes the keys only once the user has come into it,
// and never scrolls the page around it; until then it says how to start.
function inView() {
  // The terminal takes the focus from the field in its place once the page has loaded.
  // (Orca under Chromium says once, after the field, that the page is
  // loading, wherever the focus is: docs/development.md says why.)
  if (document.readyState !== 'complete') {
    addEventListener('load', inView, { once: true });
    return;
  }
  if (framed) {
    if (document.hasFocus()) focus.focusTyping({ preventScroll: true });
    else element('frame-hint').hidden = false;
    return;
  }
  focus.focusTyping();
  screenBox.scrollIntoView({ block: 'end' });
}

function start() {
  // (A new terminal is as a reset leaves one.)
  if (terminal.element) terminal.reset();
  terminal.write('\x1b[?45h');  // reverse wraparound, for Backspace over a wrapped line
  const started = runs.start();
  // (The first run's terminal is put in view as it opens.)
  if (terminal.element) inView();
  return started;
}

newPrintView({ terminal, sheet: element('printed') });
// Once the user has come into the page, a guest's hint has done its work.
addEventListener('focusin', () => { element('frame-hint').hidden = true; });
// A trap of the program as it is resumed reaches no promise of the run.
addEventListener('unhandledrejection', (event) => { if (runs.trapped(event.reason)) event.preventDefault(); });
element('again').addEventListener('click', start);
start();
