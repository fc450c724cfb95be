// Runs of the program on the page, one at a time: each has its side of the
// protocol (run.js) and its reading (reading.js), whose events it tells the
// views, with the run's own: waits, pauses, ended and typed (the vocabulary:
// model/events.js). A new run resets every view with the facts its program
// hands over.
import { failureOf } from '../model/ending.js';
import { factsOf } from '../program/facts.js';
import * as run from '../model/run.js';
import * as reading from '../model/reading.js';

/**
 * `views`: the page's views (views.js); `writer`: the filter of the write
 * path, which gives what the terminal draws; `program()`: a new module of the program, and `made` one
 * already being made for the first run, so that its WebAssembly compiles
 * while the page loads; `automation`: the page's object for tests and
 * embedders; `failed(failure)`: a module could not be made, `failure`
 * saying why (ending.js).
 */
export function newRuns({ terminal, views, writer, hold, program, made, automation, failed }) {
  // The run going on, the one being started, whose module is being made,
  // and the module made for the next run, if any.
  const runs = { current: null, starting: null, next: made };
  const { tell } = views;
  const tellAll = (events) => {
    for (const event of events) tell(event);
  };

  // `failure`: why the program's WebAssembly stopped it, where it did (ending.js).
  const finish = (r, code, failure = null) => {
    if (!run.stop(r.run)) return;
    r.code = code;
    tellAll(reading.ends(r.reading));
    // Said once the terminal has drawn all the program wrote.
    terminal.write('', () => {
      if (runs.current !== r) return;
      automation.exitStatus = code;
      automation.failure = failure;
      tell(failure === null ? { type: 'ended', code } : { type: 'ended', code, failure });
    });
  };

  const start = async () => {
    if (runs.current) run.stop(runs.current.run);
    runs.current = null;
    const r = { reading: null, code: null };
    runs.starting = r;
    r.run = run.newRun(terminal, {
      wrote: (stream, bytes) => {
        const events = reading.wrote(r.reading, bytes, stream);
        tellAll(events);
        return writer.give(bytes, events);
      },
      noted: (fact) => tellAll(reading.noted(r.reading, fact)),
      waits: () => {
        automation.reads += 1;
        tellAll(reading.waits(r.reading));
        tell({ type: 'waits', what: reading.awaited(r.reading) });
      },
      pauses: () => tell({ type: 'pauses' }),
    }, hold);
    const making = runs.next ?? program();
    runs.next = null;
    let module = null;
    try {
      module = await making;
    } catch (error) {
      if (runs.starting !== r) return;
      // No run to end: the views keep what the last run showed.
      runs.starting = null;
      automation.failure = failureOf(error);
      failed(automation.failure);
      return;
    }
    if (runs.starting !== r) return;
    // The module's side of the protocol, which its calls to the page read.
    module.velmora = run.programSide(r.run);
    const facts = factsOf(module);
    r.reading = reading.newReading(facts);
    runs.current = r;
    automation.exitStatus = null;
    automation.failure = null;
    writer.reset(facts);
    views.reset(facts);
    let code = null;
    try {
      code = await module.ccall('main', 'number', [], [], { async: true });
    } catch (error) {
      finish(r, null, failureOf(error));
      return;
    }
    finish(r, code);
  };

  const live = () => (runs.current && !runs.current.run.stopped ? runs.current : null);
  return {
    start,
    /** The run going on, if any: its reading. */
    live: () => {
      const r = live();
      return r && { reading: r.reading };
    },
    /** Whether the program waits for a line that has not been typed, all it wrote drawn. */
    waiting: () => live()?.run.waiting ?? false,
    stopped: () => live() === null,
    typed: (bytes) => {
      run.typed(live().run, bytes);
      tell({ type: 'typed', bytes });
    },
    endInput: () => run.endInput(live().run),
    finish: (code) => { if (live()) finish(runs.current, code); },
    /**
     * A failure the page did not catch: if it is the program's WebAssembly
     * trapping as it was resumed after a wait, where Emscripten's runtime
     * throws it past the run's promise, the run ends with it. Returns
     * whether it was the program's.
     */
    trapped(error) {
      if (!live() || !(error instanceof WebAssembly.RuntimeError)) return false;
      finish(runs.current, null, failureOf(error));
      return true;
    },
  };
}
