// The model of the voice, as tables: the words a number is said in, the
// words of a text, and a queue of texts said in turn.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { BETWEEN_TEXTS, hush, isFree, newVoice, numberWords, say, secondsOf, wordsOf } from '../../model/voice-timing.js';

test('numbers are said in French words', () => {
  const cases = [[0, 'zéro'], [16, 'seize'], [17, 'dix sept'], [21, 'vingt et un'], [71, 'soixante et onze'],
    [80, 'quatre vingt'], [81, 'quatre vingt un'], [99, 'quatre vingt dix neuf'], [100, 'cent'],
    [187, 'cent quatre vingt sept'], [200, 'deux cent'], [1000, 'mille'], [2001, 'deux mille un'],
    [268435455, 'deux cent soixante huit million quatre cent trente cinq mille quatre cent cinquante cinq']];
  for (const [n, words] of cases) assert.equal(numberWords(n).join(' '), words, String(n));
});

test('a text counts its words, its numbers as said, its signs not at all', () => {
  const cases = [['Sans changement', 2], ['Position 5 : 187', 6], ['Échange 12 et 13', 4],
    ['Le tri est en pause : « Reprendre » ou un second Ctrl-S le reprend.', 13], ['Vecteur : 12, 150, 3', 5], ['', 0]];
  for (const [text, words] of cases) assert.equal(wordsOf(text), words, text);
  assert.equal(secondsOf('un deux trois'), 3 * 60 / 175 + BETWEEN_TEXTS);
});

test('texts are said in turn: a text waits for the one before', () => {
  const voice = newVoice();
  const two = secondsOf('un deux');
  assert.equal(say(voice, 10, 'un deux'), 0);
  assert.equal(isFree(voice, 10), false);
  assert.ok(Math.abs(say(voice, 10, 'un deux') - two) < 1e-9);
  assert.equal(isFree(voice, 10 + 2 * two), true);
  assert.equal(say(voice, 100, 'un'), 0, 'a voice free again begins at once');
  say(voice, 200, 'un deux trois quatre');
  hush(voice, 200.5);
  assert.equal(isFree(voice, 200.5), true, 'hushed by a key');
});
