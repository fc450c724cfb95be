// The player as a user meets it: a click or a tap on a control, then keys,
// which reach the program; Ctrl-S and Ctrl-Q from a control; the focus
// handed on when a control goes; the progress still while stepping back;
// and no Pause where there is no sort to hold.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { onPage } from './common.mjs';
import {
  PHONE, control, drawingShown, ended, progress, reading, screen, startSort, waitProgress,
} from '../session.mjs';

const focused = (page) => page.evaluate(() => document.activeElement.id || document.activeElement.className);
const offered = (page, id) => page.$eval(`#${id}`, (e) => e.checkVisibility({ visibilityProperty: true }) && !e.disabled);

test('after clicks on Pause, Reprendre and Son, the keys and Return are the program\'s', () => onPage(async (page) => {
  // Long enough that Pause is still offered when a loaded machine clicks it.
  await startSort(page, '3', '12');
  await waitProgress(page, /Dessin 2 /);
  await page.click('#hold');
  assert.equal(await focused(page), 'xterm-helper-textarea', 'Pause leaves the keys to the terminal');
  await page.click('#hold');
  await page.click('#sound');
  assert.equal(await focused(page), 'xterm-helper-textarea');
  await reading(page, 3);
  // Return goes on with the program, and presses no button.
  await page.keyboard.press('Enter');
  await reading(page, 4);
  assert.equal(await page.$eval('#sound', (e) => e.getAttribute('aria-pressed')), 'true', 'Son is still on');
  assert.equal(await page.$eval('#hold', (e) => e.textContent), 'Pause');
  await page.keyboard.type('4');
  await page.keyboard.press('Enter');
  assert.equal(await ended(page), 0);
  assert.ok((await screen(page)).endsWith(' Saisir votre Choix : 4'));
}));

test('after taps on the player, the line field keeps the keyboard and what is typed', () => onPage(async (page) => {
  await page.tap('.screen');
  await page.keyboard.type('3');
  await page.tap('[data-key=enter]');
  await reading(page, 2);
  await page.keyboard.type('6');
  await page.tap('[data-key=enter]');
  await waitProgress(page, /Dessin 2 /);
  await page.tap('#hold');
  await page.tap('#hold');
  assert.equal(await focused(page), 'field');
  await page.keyboard.type('7');
  assert.equal(await page.$eval('#field', (e) => e.value), '7');
  await page.tap('[data-key=erase]');
  await reading(page, 3);
  await page.tap('[data-key=enter]');
  await reading(page, 4);
  await page.keyboard.type('4');
  await page.tap('[data-key=enter]');
  assert.equal(await ended(page), 0);
}, PHONE));

test('Ctrl-S and Ctrl-Q hold and release the output with the focus on a control', () => onPage(async (page) => {
  await startSort(page, '3', '12');
  await waitProgress(page, /Dessin 2 /);
  for (const [where, release] of [['#show-bars', 'KeyQ'], ['#sound', 'KeyS']]) {
    await page.focus(where);
    await control(page, 'KeyS');
    assert.equal(await page.$eval('#hold', (e) => e.textContent), 'Reprendre', `held from ${where}`);
    const k = await drawingShown(page);
    await new Promise((resolve) => setTimeout(resolve, 1500));
    assert.equal(await drawingShown(page), k, `no drawing while held from ${where}`);
    await control(page, release);
    await waitProgress(page, new RegExp(`Dessin ${k + 1} `));
  }
}));

test('a control that goes hands the focus back to the typing, never to the page or another control', () => onPage(async (page) => {
  await startSort(page, '3', '6');
  await waitProgress(page, /Dessin 3 /);
  await page.focus('#previous');
  for (let i = 0; i < 8 && await offered(page, 'previous'); ++i) await page.keyboard.press('Enter');
  assert.equal(await offered(page, 'previous'), false, 'at the first drawing kept');
  assert.equal(await focused(page), 'xterm-helper-textarea', 'back to the typing');
  // Reprendre, from the keyboard: the sort ends, Pause and the steps on go,
  // and the focus with them goes on to what is still offered.
  await page.focus('#hold');
  await page.keyboard.press('Enter');
  await reading(page, 3, 30000);
  assert.equal(await offered(page, 'hold'), false);
  assert.equal(await focused(page), 'xterm-helper-textarea');
  // Return at the Return prompt goes on with the program.
  await page.keyboard.press('Enter');
  await reading(page, 4);
  assert.ok((await screen(page)).endsWith(' Saisir votre Choix :'));
}));

test('"reste" holds still while stepping back, and there is no Pause at the menu', () => onPage(async (page) => {
  for (const id of ['hold', 'next', 'previous', 'say']) assert.equal(await offered(page, id), false, `${id} at the menu`);
  // Ctrl-S still holds the output there, as at a terminal: Reprendre lets it go.
  await control(page, 'KeyS');
  assert.equal(await offered(page, 'hold'), true);
  await page.click('#hold');
  assert.equal(await offered(page, 'hold'), false);
  await startSort(page, '3', '12');
  await waitProgress(page, /Dessin 6 /);
  await page.click('#hold');
  const left = (await progress(page)).match(/reste (.*)$/)[1];
  const k = await drawingShown(page);
  await page.click('#previous');
  await page.click('#previous');
  assert.equal(await drawingShown(page), k - 2);
  assert.equal((await progress(page)).match(/reste (.*)$/)[1], left);
  await page.click('#next');
  assert.equal((await progress(page)).match(/reste (.*)$/)[1], left);
}));
