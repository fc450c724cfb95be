// The pace of the drawings as measured, as a table: drawings coming at
// times, holds between them, and the seconds a drawing the rest is counted at.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { arrived, held, hidden, newPace, secondsEach } from '../../model/pace.js';

// A move: a drawing [k, at ms], or 'held'.
function paced(moves) {
  const pace = newPace();
  for (const move of moves) {
    if (move === 'held') held(pace);
    else if (move === 'hidden') hidden(pace);
    else arrived(pace, ...move);
  }
  return secondsEach(pace, 0.5);
}

const every = (ms, count, from = 1) => Array.from({ length: count }, (_, i) => [from + i, i * ms]);

test('the seconds a drawing, as measured', () => {
  const cases = [
    { name: 'before a few drawings, the program\'s pause', moves: every(600, 3), seconds: 0.5 },
    { name: 'the median of the intervals once a few have come', moves: every(580, 4), seconds: 0.58 },
    { name: 'never faster than the program\'s pause', moves: every(100, 10), seconds: 0.5 },
    { name: 'one slow interval does not move the median',
      moves: [[1, 0], [2, 550], [3, 1100], [4, 5000], [5, 5550]], seconds: 0.55 },
    { name: 'an interval the output was held in does not count',
      moves: [[1, 0], [2, 550], 'held', [3, 60000], [4, 60550], [5, 61100]], seconds: 0.55 },
    { name: 'a new pass measures again', moves: [...every(900, 6), ...every(560, 3)], seconds: 0.5 },
    // A hidden tab's drawings come every 2 s or so; back in view, 0.5 s at once.
    { name: 'what was measured while the page was hidden does not count once it is back',
      moves: ['hidden', ...every(2000, 8), 'hidden', [9, 16100], [10, 16600]], seconds: 0.5 },
  ];
  for (const c of cases) assert.ok(Math.abs(paced(c.moves) - c.seconds) < 1e-9, `${c.name}: ${paced(c.moves)}`);
});
