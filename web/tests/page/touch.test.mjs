// A touch screen, where the page gives the typing to a line field of its own
// and keys a phone's keyboard has not: every session of the table played on
// them at a phone's size gives the same bytes and status as typed at a
// keyboard, and the keys do what their names say.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { onPage } from './common.mjs';
import {
  PHONE, TABLET, dialogues, ended, reading, screen, transcripts, typeable, typeRow, waitProgress,
} from '../session.mjs';

const LIGHT = { scheme: 'light' };

const focused = (page) => page.evaluate(() => document.activeElement.id);

for (const row of transcripts().filter(typeable)) {
  test(`on the on-screen keys: ${row.name}`, () => onPage(async (page) => {
    const expected = await typeRow(page, row, { touch: true });
    assert.equal(await screen(page), expected);
    assert.equal(await page.evaluate(() => window.velmora.exitStatus), row.status);
  }, PHONE, LIGHT));
}

test('a whole insertion sort played with taps: 3, length 5, Return, then 4', () => onPage(async (page) => {
  const [row] = dialogues('phone_insertion | terminal | | 3\\n5\\n\\n4\\n');
  assert.ok(await page.$eval('#hint', (e) => e.checkVisibility()), 'the hint says where to type');
  await page.tap('.screen');
  assert.equal(await focused(page), 'field', 'a tap on the terminal puts the typing in the field');
  const expected = await typeRow(page, row, { touch: true });
  assert.equal(await screen(page), expected);
  assert.equal(row.status, 0);
  assert.equal(await page.evaluate(() => window.velmora.exitStatus), 0);
}, PHONE, LIGHT));

test('a session played on a tablet', () => onPage(async (page) => {
  const row = transcripts().find((r) => r.name === 'typed_sorts');
  const expected = await typeRow(page, row, { touch: true });
  assert.equal(await screen(page), expected);
  assert.equal(await page.evaluate(() => window.velmora.exitStatus), row.status);
}, TABLET));

test('after the end, the first key typed in the field starts the program again and is its first', () => onPage(async (page) => {
  await page.tap('.screen');
  await page.keyboard.type('4');
  await page.tap('[data-key=enter]');
  assert.equal(await ended(page), 0);
  await page.keyboard.type('3');
  await page.waitForFunction(() => window.velmora.exitStatus === null);
  await reading(page, 2);
  assert.equal(await page.$eval('#field', (e) => e.value), '3', 'the field shows the line begun');
  await page.tap('[data-key=enter]');
  await reading(page, 3);
  await page.keyboard.type('12');
  await page.tap('[data-key=enter]');
  await waitProgress(page, /Dessin 2 sur 13 /);
  assert.match(await screen(page), /Saisir votre Choix : 3\n\n\n Donner la longueur du vecteur : 12\n/);
}, PHONE));

test('from touch to keys with no reload, the line begun is kept and the keys reach the program', () => onPage(async (page) => {
  await page.tap('.screen');
  await page.keyboard.type('3');
  await page.tap('[data-key=enter]');
  await reading(page, 2);
  await page.keyboard.type('2');
  // A two-in-one laptop folded back: touch goes, the keys and a pointer
  // come, with no reload.
  const client = await page.createCDPSession();
  await client.send('Emulation.setTouchEmulationEnabled', { enabled: false });
  await page.waitForFunction(() => !document.body.classList.contains('coarse'));
  assert.equal(await page.evaluate(() => document.activeElement === window.velmora.terminal.textarea), true,
    'the terminal has the keys');
  assert.match(await page.$eval('#status', (e) => e.textContent), /tapez-la dans le terminal/);
  await page.keyboard.type('5');
  await page.keyboard.press('Enter');
  await waitProgress(page, /Dessin 2 sur 26 /);
  assert.match(await screen(page), / Donner la longueur du vecteur : 25\n/);
}, { width: 1366, height: 768, touch: true, scale: 1 }));

test('"Fin de saisie" at the menu ends input: the report, status 1', () => onPage(async (page) => {
  await page.tap('.screen');
  await page.tap('[data-key=end]');
  assert.equal(await ended(page), 1);
  assert.match(await screen(page), /raised VELMORA\.END_ERROR/);
}, PHONE));

test('"Interrompre" during a drawing ends the program as Ctrl-C does: 130', () => onPage(async (page) => {
  await page.tap('.screen');
  await page.keyboard.type('1');
  await page.tap('[data-key=enter]');
  await reading(page, 2);
  await page.keyboard.type('8');
  await page.tap('[data-key=enter]');
  await page.waitForFunction(() => window.velmoraScreen().split(' -----').length > 3);
  await page.tap('[data-key=interrupt]');
  assert.equal(await ended(page), 130);
  assert.ok((await screen(page)).endsWith('^C'));
}, PHONE));

test('the keys leave the keyboard in the field, and "Effacer" rubs out what it typed', () => onPage(async (page) => {
  await page.tap('.screen');
  await page.keyboard.type('12');
  await page.tap('[data-key=erase]');
  assert.equal(await focused(page), 'field');
  assert.equal(await page.$eval('#field', (e) => e.value), '1');
  // The phone's own backspace, in the field, rubs out as well. "5" is no
  // menu number: the program asks again, and the typing stays in the field.
  await page.keyboard.press('Backspace');
  await page.keyboard.type('5');
  await page.tap('[data-key=enter]');
  await reading(page, 2);
  assert.equal(await focused(page), 'field');
  assert.equal(await page.$eval('#field', (e) => e.value), '');
  assert.ok((await screen(page)).includes(' Saisir votre Choix : 5\n'));
  await page.keyboard.type('4');
  await page.tap('[data-key=enter]');
  assert.equal(await ended(page), 0);
  assert.ok((await screen(page)).endsWith(' Veuillez entrez une nouvelle valeur: 4'));
}, PHONE));

test('the field asks for no capitals, corrections or spelling', () => onPage(async (page) => {
  const attributes = await page.$eval('#field', (e) =>
    ['autocapitalize', 'autocorrect', 'spellcheck'].map((a) => e.getAttribute(a)));
  assert.deepEqual(attributes, ['off', 'off', 'false']);
}, PHONE));

test('at a keyboard and mouse the field and its keys are not shown', () => onPage(async (page) => {
  assert.equal(await page.$eval('#typing', (e) => e.checkVisibility()), false);
}));

test('on a touch screen the side text speaks of touching, and the keys that end stand apart', () => onPage(async (page) => {
  const visible = (selector) => page.$eval(selector, (e) => e.checkVisibility());
  assert.equal(await visible('aside .touch-only'), true);
  assert.equal(await visible('aside .keyboard-only'), false);
  assert.doesNotMatch(await page.$eval('aside .touch-only', (e) => e.textContent), /Ctrl|Tab/);
  const box = (key) => page.$eval(`[data-key=${key}]`, (e) => {
    const r = e.getBoundingClientRect();
    return { left: r.left, right: r.right, width: r.width, font: parseFloat(getComputedStyle(e).fontSize) };
  });
  const [erase, end, enter] = [await box('erase'), await box('end'), await box('enter')];
  assert.ok(end.left - erase.right >= 16, `${end.left - erase.right} px between Effacer and Fin de saisie`);
  assert.ok(end.width < enter.width && end.font < enter.font, 'the keys that end are the smaller');
}, PHONE, LIGHT));
