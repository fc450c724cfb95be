// The status's words as a table: the page's events in turn, and what the
// status says after each, null where it does not change.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { facts } from './facts.mjs';
import { readFileSync } from 'node:fs';
import { newStatus, reminder, statusFor, stoppedBy } from '../../model/status.js';

const drawing = { k: 2 };
const menu = { type: 'prompt', text: ' Saisir votre Choix : ' };
const typed = (text) => ({ type: 'typed', bytes: new TextEncoder().encode(text) });
const waits = (what) => ({ type: 'waits', what });
const choice = waits('choice');
const cases = [
  { name: 'a prompt, then the wait', events: [menu, choice],
    said: [null, 'Le programme attend votre réponse : tapez-la dans le terminal.'] },
  { name: 'on a touch screen', touch: true, events: [menu, choice],
    said: [null, 'Le programme attend votre réponse : touchez le terminal pour écrire.'] },
  { name: 'a blank line answers no prompt: the program waits on it still',
    events: [menu, choice, typed('\n'), choice, typed(' \t\n'), choice],
    said: [null, 'Le programme attend votre réponse : tapez-la dans le terminal.', null,
      'Le programme attend toujours votre réponse : tapez-la dans le terminal.', null,
      'Le programme attend toujours votre réponse : tapez-la dans le terminal.'] },
  { name: 'a line of any length is weighed, a pasted megabyte too',
    events: [menu, choice, typed(`${' '.repeat(1 << 20)}\n`), choice, typed(`${'x'.repeat(1 << 20)}\n`),
      waits('line')],
    said: [null, 'Le programme attend votre réponse : tapez-la dans le terminal.', null,
      'Le programme attend toujours votre réponse : tapez-la dans le terminal.', null,
      'Le programme attend une ligne : « Entrée » dans le terminal pour continuer.'] },
  { name: 'the prompt after the final vector is answered by Return',
    events: [{ type: 'prompt', text: ' Taper la touche Ret pour continuer... ' }, waits('return')],
    said: [null, 'Le programme attend « Entrée » dans le terminal pour continuer.'] },
  { name: 'on a touch screen, Return is the page\'s own key', touch: true,
    events: [{ type: 'prompt', text: ' Taper la touche Ret pour continuer... ' }, waits('return'), waits('line')],
    said: [null, 'Le programme attend « Entrée » pour continuer.',
      'Le programme attend une ligne : « Entrée » pour continuer.'] },
  { name: 'a line taken with no answer, as after a failure: the wait passes with any line',
    events: [menu, choice, typed('268435456\n'), waits('line')],
    said: [null, 'Le programme attend votre réponse : tapez-la dans le terminal.', null,
      'Le programme attend une ligne : « Entrée » dans le terminal pour continuer.'] },
  { name: 'drawing, held, going on', events: [{ type: 'shown', drawing, fresh: true },
    { type: 'held', held: true }, { type: 'shown', drawing, fresh: false }, { type: 'held', held: false }],
  said: ['Le programme dessine le tri.', 'Le tri est en pause : « Reprendre » ou un second Ctrl-S le reprend.', null,
    'Le programme reprend.'] },
  { name: 'held on a touch screen, whose keyboard has no Ctrl', touch: true,
    events: [{ type: 'shown', drawing, fresh: true }, { type: 'held', held: true }],
    said: ['Le programme dessine le tri.', 'Le tri est en pause : « Reprendre » le reprend.'] },
  { name: 'a wait while held says nothing', events: [{ type: 'shown', drawing, fresh: true }, { type: 'held', held: true }, choice],
    said: ['Le programme dessine le tri.', 'Le tri est en pause : « Reprendre » ou un second Ctrl-S le reprend.', null] },
  { name: 'held at a prompt, the output is what is held, and an answer typed waits for its release',
    events: [menu, choice, { type: 'held', held: true }, typed('2\n'), { type: 'held', held: false }],
    said: [null, 'Le programme attend votre réponse : tapez-la dans le terminal.',
      'La sortie du programme est suspendue : « Reprendre » ou un second Ctrl-S la libère.',
      'Votre réponse attend que la sortie reprenne : « Reprendre » ou un second Ctrl-S la libère.', 'Le programme reprend.'] },
  { name: 'held after a sort, at the next prompt, no sort is paused', touch: true,
    events: [{ type: 'shown', drawing, fresh: true }, choice, { type: 'held', held: true }],
    said: ['Le programme dessine le tri.', 'Le programme attend votre réponse : touchez le terminal pour écrire.',
      'La sortie du programme est suspendue : « Reprendre » la libère.'] },
  { name: 'the end, and nothing of the hold after it', events: [{ type: 'ended', code: 130 }, { type: 'held', held: false }],
    said: ['Le programme est terminé : interrompu (code de sortie 130). La première touche tapée le relance.', null] },
  { name: 'stopped by its WebAssembly', events: [{ type: 'ended', code: null, failure: 'son WebAssembly s’est arrêté' }],
    said: ['Le programme s’est arrêté : son WebAssembly s’est arrêté. Le bouton « Relancer le programme » le lance à nouveau.'] },
];

for (const c of cases) {
  test(c.name, () => {
    const status = newStatus(facts);
    assert.deepEqual(c.events.map((event) => statusFor(status, event, { touch: c.touch })), c.said);
  });
}

test('the reminder comes only after the end', () => {
  const status = newStatus(facts);
  assert.equal(reminder(status), null);
  statusFor(status, { type: 'ended', code: 1 });
  assert.equal(reminder(status),
    'Le programme est terminé : la saisie est terminée (code de sortie 1). Le bouton « Relancer le programme » le lance à nouveau.');
});

test('the reminder of a failure says it again', () => {
  const status = newStatus(facts);
  statusFor(status, { type: 'ended', code: null, failure: 'son WebAssembly s’est arrêté' });
  assert.equal(reminder(status), stoppedBy('son WebAssembly s’est arrêté'));
});

// Keys a browser keeps for itself, on Linux, Windows, macOS or ChromeOS,
// whatever a page asks: Firefox on Linux quits on Ctrl-Q, every browser
// closes a tab on Ctrl-W (WCAG 2.1.4: never advise a key the user cannot use).
const KEPT_BY_BROWSERS = ['Ctrl-Q', 'Ctrl-W', 'Ctrl-T', 'Ctrl-N', 'Ctrl-Tab', 'Ctrl-L', 'Ctrl-R', 'F5', 'Alt-F4',
  'Cmd-Q', 'Cmd-W'];
const advises = (text) => KEPT_BY_BROWSERS.filter((key) => new RegExp(`(^|[^\\w-])${key}($|[^\\w-])`).test(text));

test('no status, shown or said, and no help advises a key the browser keeps', () => {
  const said = [];
  const events = [menu, choice, typed('\n'), choice, typed('1\n'), waits('line'),
    { type: 'prompt', text: ' Taper la touche Ret pour continuer... ' }, waits('return'), { type: 'shown', drawing, fresh: true },
    { type: 'held', held: true }, { type: 'held', held: false }, { type: 'ended', code: 130 },
    { type: 'ended', code: 1 }, { type: 'ended', code: null, failure: 'raison' }];
  for (const touch of [false, true]) {
    const status = newStatus(facts);
    for (const event of events) said.push(statusFor(status, event, { touch }), reminder(status));
  }
  for (const text of said.filter(Boolean)) assert.deepEqual(advises(text), [], text);
  const help = readFileSync(new URL('../../page/velmora.html', import.meta.url), 'utf8')
    .replace(/<[^>]+>/g, '').replace(/\s+/g, ' ');
  assert.deepEqual(advises(help), [], 'the help');
  assert.deepEqual(advises('Ctrl-Q le reprend'), ['Ctrl-Q'], 'a key the list holds is seen');
});
