// The player's hold and step as a table: from a state, a list of moves (the
// program's drawings shown, the reader's holds, steps and releases), and
// where the output then stands: held, flowing, which drawing is shown.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  arrived, canStepBack, flow, flows, holdOutput, newHold, release, reset, step,
} from '../../model/hold.js';

// A move: [kind, ...arguments]; 'arrived' takes k and the first kept.
const MOVES = {
  arrived: (h, k, first = 1) => arrived(h, k, first), hold: holdOutput, release,
  next: (h) => step(h, +1), previous: (h) => step(h, -1),
  ctrlS: (h) => flow(h, 'toggle'), ctrlQ: (h) => flow(h, 'start'),
};

function play(moves) {
  const h = newHold();
  for (const [kind, ...args] of moves) MOVES[kind](h, ...args);
  return { held: h.held, flows: flows(h), shown: h.shown, back: canStepBack(h) };
}

const cases = [
  { name: 'the views follow the program while it runs',
    moves: [['arrived', 1], ['arrived', 2], ['arrived', 3]], held: false, flows: true, shown: 3, back: true },
  { name: 'nothing to step back to before a drawing',
    moves: [], held: false, flows: true, shown: 0, back: false },
  { name: 'Pause holds where the program is',
    moves: [['arrived', 1], ['arrived', 2], ['hold']], held: true, flows: false, shown: 2, back: true },
  { name: 'stepping back holds, and stops at the first drawing kept',
    moves: [['arrived', 1], ['arrived', 2], ['previous'], ['previous'], ['previous']],
    held: true, flows: false, shown: 1, back: false },
  { name: 'the first drawing kept moves on as the earliest are let go',
    moves: [['arrived', 4, 3], ['arrived', 5, 4], ['previous'], ['previous']], held: true, flows: false, shown: 4, back: false },
  { name: 'stepping on goes through those shown without the program',
    moves: [['arrived', 1], ['arrived', 2], ['arrived', 3], ['previous'], ['previous'], ['next']],
    held: true, flows: false, shown: 2, back: true },
  { name: 'a step past the latest lets the program through',
    moves: [['arrived', 1], ['hold'], ['next']], held: true, flows: true, shown: 1, back: false },
  { name: 'and holds again at its next drawing, which is shown',
    moves: [['arrived', 1], ['hold'], ['next'], ['arrived', 2]], held: true, flows: false, shown: 2, back: true },
  { name: 'a step while running holds at the next drawing',
    moves: [['arrived', 1], ['next'], ['arrived', 2]], held: true, flows: false, shown: 2, back: true },
  { name: 'a drawing in flight when held is followed, unless the reader stepped back',
    moves: [['arrived', 1], ['arrived', 2], ['hold'], ['arrived', 3], ['previous'], ['arrived', 4]],
    held: true, flows: false, shown: 2, back: true },
  { name: 'release comes back to the program\'s drawing',
    moves: [['arrived', 1], ['arrived', 2], ['previous'], ['release']], held: false, flows: true, shown: 2, back: true },
  { name: 'Ctrl-S holds, a second Ctrl-S lets go',
    moves: [['arrived', 1], ['ctrlS'], ['ctrlS']], held: false, flows: true, shown: 1, back: false },
  { name: 'Ctrl-Q only ever lets go',
    moves: [['ctrlQ'], ['ctrlS'], ['ctrlQ'], ['ctrlQ']], held: false, flows: true, shown: 0, back: false },
  { name: 'a new pass starts again at drawing 1, followed',
    moves: [['arrived', 5], ['arrived', 6], ['previous'], ['release'], ['arrived', 1]], held: false, flows: true, shown: 1, back: false },
];

for (const c of cases) {
  test(c.name, () => {
    assert.deepEqual(play(c.moves), { held: c.held, flows: c.flows, shown: c.shown, back: c.back });
  });
}

test('reset forgets all', () => {
  const h = newHold();
  arrived(h, 3, 1);
  step(h, +1);
  reset(h);
  assert.deepEqual(h, newHold());
});
