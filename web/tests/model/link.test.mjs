// A link that types a session, as a table: the fragment, the lines it types
// or why it types nothing; and the link of a text typed, which types it back.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { LONGEST_TEXT, linesOf, linkOf } from '../../model/link.js';

test('what a link types', () => {
  const cases = [
    ['#saisie=3%0A12%0A', { lines: ['3', '12'], ended: true }],
    ['#saisie=3%0A5%0A%0A4%0A', { lines: ['3', '5', '', '4'], ended: true }],
    ['#saisie=3%0D%0A5%0D%0A', { lines: ['3', '5'], ended: true }],
    ['#saisie=2%2311%23%0A', { lines: ['2#11#'], ended: true }],
    ['#saisie=abc', { lines: ['abc'], ended: false }],
    ['#saisie=%C3%A9%0A', { lines: ['é'], ended: true }],
    ['', { lines: [] }],
    ['#autre=3', { lines: [] }],
    ['#saisie=3%07%0A', { why: 'le lien tient un caractère de contrôle' }],
    ['#saisie=3%09%0A', { why: 'le lien tient un caractère de contrôle' }],
    ['#saisie=%0D', { why: 'le lien tient un caractère de contrôle' }],
    ['#saisie=%1B%5BA', { why: 'le lien tient un caractère de contrôle' }],
    ['#saisie=%E0%A4%A', { why: 'le lien est mal encodé' }],
    [`#saisie=${'1'.repeat(LONGEST_TEXT + 1)}`, { why: `le lien tape plus de ${LONGEST_TEXT} octets` }],
  ];
  for (const [hash, typed] of cases) assert.deepEqual(linesOf(hash), typed, hash);
  assert.deepEqual(linesOf(`#saisie=${'1'.repeat(LONGEST_TEXT)}`).lines, ['1'.repeat(LONGEST_TEXT)]);
});

test('the link of what was typed types it back', () => {
  for (const text of ['3\n12\n\n4\n', '1\n', 'x y #:\n', 'é\n']) {
    assert.deepEqual(linesOf(linkOf(text)).lines.join('\n') + '\n', text);
  }
  assert.equal(linkOf(''), null);
  assert.equal(linkOf('3\u0004'), null);
  assert.equal(linkOf('1'.repeat(LONGEST_TEXT + 1)), null);
});
