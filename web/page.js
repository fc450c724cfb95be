// The page around the program: a terminal in its line mode, as a console
// program expects one. It echoes what is typed and edits the line (Backspace,
// Ctrl-U), gives the program a line once Return ends it, ends input on Ctrl-D
// at the start of a line, and ends the program on Ctrl-C, as SIGINT does. What
// the program writes goes to the terminal, each LF as CR LF; the program waits
// for the terminal only when its output runs far ahead of the drawing.
(function () {
  'use strict';

  // Output not yet drawn beyond which a write waits, and below which it goes on.
  const HIGH_WATER = 1 << 20;
  const LOW_WATER = 1 << 18;
  // A program ended by Ctrl-C, as a shell reports one ended by SIGINT.
  const INTERRUPTED = 128 + 2;

  const encoder = new TextEncoder();
  const terminal = new Terminal({
    convertEol: true,
    cursorBlink: true,
    scrollback: 5000,
    cols: 100,
    rows: 34,
    fontFamily: 'DejaVu Sans Mono, Menlo, Consolas, monospace',
    fontSize: 14,
  });
  terminal.open(document.getElementById('terminal'));
  const status = document.getElementById('status');
  const again = document.getElementById('again');

  /** For automation and for pages that embed this one. */
  const velmora = {
    terminal,
    /** null while the program runs, then its exit status. */
    exitStatus: null,
    /** Whether the program waits for a line that has not been typed. */
    waiting: false,
  };
  window.velmora = velmora;

  let run = null;

  function never() {
    return new Promise(() => {});
  }

  function wake(r) {
    const reader = r.reader;
    r.reader = null;
    if (reader) reader();
  }

  // ---- The program's side: each call waits without blocking the page.

  async function read(r, size) {
    while (!r.stopped && r.queue.length === 0 && !r.ended) {
      velmora.waiting = true;
      await new Promise((resolve) => { r.reader = resolve; });
    }
    velmora.waiting = false;
    if (r.stopped) return never();
    if (r.queue.length === 0) {
      r.ended = false;  // one end of input, as a terminal gives it
      return new Uint8Array(0);
    }
    const first = r.queue[0];
    if (first.length <= size) {
      r.queue.shift();
      return first;
    }
    r.queue[0] = first.subarray(size);
    return first.subarray(0, size);
  }

  async function write(r, stream, bytes) {
    if (r.stopped) return never();
    r.undrawn += bytes.length;
    terminal.write(bytes, () => {
      r.undrawn -= bytes.length;
      if (r.drained && r.undrawn <= LOW_WATER) {
        const drained = r.drained;
        r.drained = null;
        drained();
      }
    });
    if (r.undrawn > HIGH_WATER) await new Promise((resolve) => { r.drained = resolve; });
    return r.stopped ? never() : bytes.length;
  }

  // ---- The user's side: the line discipline.

  function rubOut(count) {
    // Back one column and erase the character there: at the left margin,
    // reverse wraparound takes it to the end of the line above. Erasing to
    // the end of the line instead would mark a line that wrapped as one that
    // did not, and stop the next step back there.
    terminal.write('\b\x1b[X'.repeat(count));
  }

  function give(r, text) {
    r.queue.push(encoder.encode(text));
    wake(r);
  }

  function key(r, ch) {
    switch (ch) {
      case '\r':
      case '\n':
        terminal.write('\r\n');
        give(r, r.line.join('') + '\n');
        r.line = [];
        break;
      case '\x7f':
      case '\b':
        if (r.line.length > 0) {
          r.line.pop();
          rubOut(1);
        }
        break;
      case '\x15':  // Ctrl-U
        rubOut(r.line.length);
        r.line = [];
        break;
      case '\x04':  // Ctrl-D
        if (r.line.length === 0) {
          r.ended = true;
          wake(r);
        } else {
          give(r, r.line.join(''));
          r.line = [];
        }
        break;
      case '\x03':  // Ctrl-C
        terminal.write('^C\r\n');
        finish(r, INTERRUPTED);
        break;
      default:
        if (ch >= ' ' || ch === '\t') {
          r.line.push(ch);
          terminal.write(ch);
        }
    }
  }

  terminal.onData((data) => {
    const r = run;
    if (!r || r.stopped) return;
    // Keys that send sequences, as the arrows do, edit nothing here.
    if (data.startsWith('\x1b')) return;
    for (const ch of data) {
      if (r.stopped) break;
      key(r, ch);
    }
  });

  // ---- Runs of the program.

  function finish(r, code) {
    if (r.stopped) return;
    r.stopped = true;
    velmora.waiting = false;
    wake(r);
    if (r.drained) r.drained();
    // Said once the terminal has drawn all the program wrote.
    terminal.write('', () => {
      if (run !== r) return;
      velmora.exitStatus = code;
      status.textContent = `Le programme est terminé : code de sortie ${code}.`;
      again.hidden = false;
    });
  }

  async function start() {
    const r = { queue: [], line: [], ended: false, stopped: false, reader: null, undrawn: 0, drained: null };
    run = r;
    velmora.exitStatus = null;
    again.hidden = true;
    status.textContent = 'Le programme tourne : tapez vos réponses dans le terminal.';
    terminal.reset();
    terminal.write('\x1b[?45h');  // reverse wraparound, for Backspace over a wrapped line
    terminal.focus();
    const module = await createVelmora({
      velmora: { read: (size) => read(r, size), write: (stream, bytes) => write(r, stream, bytes) },
      print: () => {},
      printErr: () => {},
    });
    const code = await module.ccall('main', 'number', [], [], { async: true });
    finish(r, code);
  }

  again.addEventListener('click', () => { start(); });
  start();
})();
