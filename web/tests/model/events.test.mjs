// Every event the reading and the player send is one of the vocabulary's,
// with exactly its fields: a session of the program read as the page reads
// it, and the player held, stepped and asked as a reader does.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, readdirSync } from 'node:fs';
import { EVENTS, misfit } from '../../model/events.js';
import { newHold } from '../../model/hold.js';
import { awaited, newReading, noted, waits, wrote } from '../../model/reading.js';
import { newPlayer } from '../../page/player.js';
import { facts } from './facts.mjs';
import { dialogues } from '../session.mjs';
import { replay } from './replay.mjs';

test('the vocabulary tells an event that does not fit it', () => {
  const cases = [
    [{ type: 'waits', what: 'choice' }, ''],
    [{ type: 'ended', code: 0 }, ''],
    [{ type: 'ended', code: null, failure: 'why' }, ''],
    [{ type: 'drawn', values: new Uint8Array(1), at: 3, steps: {}, drawing: {} }, ''],
    [{ type: 'drawn', values: new Uint8Array(1), at: 3 }, "'drawn' lacks steps, drawing"],
    [{ type: 'drawm', values: [] }, "no event is named 'drawm'"],
    [{ type: 'shown', drawing: {}, fresh: true }, "'shown' lacks held"],
    [{ type: 'held', held: true, drawing: {} }, "'held' has drawing, which it names not"],
  ];
  for (const [event, said] of cases) assert.equal(misfit(event), said, JSON.stringify(event));
});

// A button as the player uses it.
function button() {
  const classes = new Set();
  const listeners = [];
  return {
    disabled: false, textContent: '', attributes: {},
    classList: { toggle: (name, on) => (on ? classes.add(name) : classes.delete(name)), contains: (name) => classes.has(name) },
    setAttribute(name, value) { this.attributes[name] = value; },
    addEventListener: (type, listener) => listeners.push(listener),
    click: () => { for (const listener of listeners) listener(); },
  };
}

test('the events of a session\'s reading and of its player are the vocabulary\'s', () => {
  const [row] = dialogues('events | terminal | | x\\n3\\n6\\n\\n1\\n3\\n\\n4\\n');
  const reading = newReading(facts);
  const told = [];
  const buttons = { hold: button(), previous: button(), next: button(), say: button() };
  const player = newPlayer({
    buttons, state: newHold(), tell: (event) => told.push(event),
    run: () => ({ reading }), focus: { handOn: () => {} },
  });
  player.reset(facts);
  const tell = (event) => {
    told.push(event);
    player.handle(event);
  };
  let drawings = 0;
  replay(row, {
    wrote: (piece) => {
      for (const event of wrote(reading, piece)) {
        tell(event);
        if (event.type !== 'drawn') continue;
        tell({ type: 'pauses' });
        // The reader holds the third drawing, steps back and on, asks for it, and lets it go.
        if (++drawings === 3) for (const name of ['hold', 'previous', 'next', 'say', 'hold']) buttons[name].click();
      }
    },
    noted: (fact) => { for (const event of noted(reading, fact)) tell(event); },
    waits: () => {
      for (const event of waits(reading)) tell(event);
      tell({ type: 'waits', what: awaited(reading) });
    },
    typed: (bytes) => tell({ type: 'typed', bytes }),
  });
  tell({ type: 'ended', code: row.status });

  const types = new Set(told.map((event) => event.type));
  for (const type of ['line', 'prompt', 'drawing', 'drawn', 'column', 'pass', 'shown', 'held', 'say']) {
    assert.ok(types.has(type), `no '${type}' was sent`);
  }
  for (const event of told) assert.equal(misfit(event), '', event.type);
  assert.ok([...types].every((type) => type in EVENTS));
});

test('every handler takes its event names from the vocabulary, and names only its events', () => {
  const folders = ['model', 'page', 'program'].map((f) => new URL(`../../${f}/`, import.meta.url));
  for (const folder of folders) {
    for (const file of readdirSync(folder).filter((name) => name.endsWith('.js'))) {
      const source = readFileSync(new URL(file, folder), 'utf8');
      assert.doesNotMatch(source, /event\.type [!=]== '/, `${file} compares an event's type with a literal`);
      for (const [, name] of source.matchAll(/\bEVENT\.(\w+)/g)) assert.ok(name in EVENTS, `${file}: EVENT.${name}`);
    }
  }
});
