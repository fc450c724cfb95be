// The tones of a drawing, as a table: none without a change, one a changed
// position up to a few, their pitch rising with the value.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { facts } from './facts.mjs';
import { VOICES, pitch, tones } from '../../model/sound.js';

test('a drawing sounds a tone for each changed position, up to a few', () => {
  const values = Uint8Array.from([0, 100, 200, 50, 150, 10]);
  const cases = [
    { name: 'the initial drawing', changes: null, tones: [] },
    { name: 'no change', changes: { count: 0, positions: [] }, tones: [] },
    { name: 'an exchange', changes: { count: 2, positions: [1, 2] }, tones: [420, 1320] },
    { name: 'many', changes: { count: 6, positions: [0, 1, 2, 3, 4, 5] }, tones: [120, 420, 1320, 195] },
  ];
  for (const c of cases) assert.deepEqual(tones({ values, changes: c.changes }, 200), c.tones, c.name);
  assert.equal(VOICES, 4);
  assert.ok(pitch(0, facts.largest) < pitch(1, facts.largest));
  assert.equal(pitch(facts.largest, facts.largest), 1320, 'the largest element the highest tone');
});
