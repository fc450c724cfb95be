// Every status the page shows and says, held against what its advice does
// there: each row brings the program to a place, reads the status, does
// what it advises as a user would, and sees the program take it. A status
// that advised a key doing nothing (Return where the program waits for a
// number) fails its row.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { onPage } from './common.mjs';
import {
  PHONE, control, drawingShown, ended, reading, screen, startSort, waitProgress,
} from '../session.mjs';

const status = (page) => page.$eval('#status', (e) => e.textContent);
const line = async (page, text) => {
  if (text) await page.keyboard.type(text);
  await page.keyboard.press('Enter');
};
// The program's reads so far, which a line it takes moves on.
const reads = (page) => page.evaluate(() => window.velmora.reads);

const rows = [
  {
    name: 'at the menu, an answer to type',
    advice: /^Le programme attend votre réponse : tapez-la dans le terminal\.$/,
    async reach() {},
    async follow(page) {
      await line(page, '4');
      assert.equal(await ended(page), 0);
    },
  },
  {
    name: 'after a blank line at the menu, the answer still',
    advice: /^Le programme attend toujours votre réponse : tapez-la dans le terminal\.$/,
    async reach(page) {
      await line(page, '');
      await reading(page, 2);
    },
    async follow(page) {
      await line(page, '4');
      assert.equal(await ended(page), 0);
    },
  },
  {
    name: 'after a length the program could not store, a line to pass',
    advice: /^Le programme attend une ligne : « Entrée » dans le terminal pour continuer\.$/,
    async reach(page) {
      await startSort(page, '1', '268435456');
      await reading(page, 3);
    },
    async follow(page) {
      const before = await reads(page);
      await line(page, '');
      await reading(page, before + 1);
      assert.match(await screen(page), /Erreur inconnu, refaire[^]*Saisir votre Choix :\s*$/);
    },
  },
  {
    name: 'after the final vector, Return',
    advice: /^Le programme attend « Entrée » dans le terminal pour continuer\.$/,
    async reach(page) {
      await startSort(page, '2', '3');
      await reading(page, 3);
    },
    async follow(page) {
      await line(page, '');
      await reading(page, 4);
      assert.match(await screen(page), /continuer\.\.\.\s[^]*Saisir votre Choix :\s*$/);
    },
  },
  ...[['Ctrl-S', 'a second Ctrl-S', (page) => control(page, 'KeyS')],
    ['Pause', 'Reprendre', (page) => page.click('#hold')]].map(([by, then, press]) => ({
    name: `a sort held by ${by}, ${then}`,
    advice: /^Le tri est en pause : « Reprendre » ou un second Ctrl-S le reprend\.$/,
    async reach(page) {
      await startSort(page, '3', '12');
      await waitProgress(page, /Dessin 3 /);
      await press(page);
    },
    async follow(page) {
      // Held either way, the button says how to go on.
      assert.equal(await page.$eval('#hold', (e) => e.textContent), 'Reprendre');
      const k = await drawingShown(page);
      await press(page);
      await waitProgress(page, new RegExp(`Dessin ${k + 1} `));
    },
  })),
  {
    name: 'the output held at the menu by Ctrl-S, a second Ctrl-S',
    advice: /^La sortie du programme est suspendue : « Reprendre » ou un second Ctrl-S la libère\.$/,
    async reach(page) {
      await control(page, 'KeyS');
    },
    async follow(page) {
      assert.equal(await page.$eval('#progress', (e) => e.textContent), 'La sortie du programme est suspendue.');
      // An answer typed meanwhile is read, and waits for the release to be answered.
      await line(page, '3');
      await page.waitForFunction(() => /^Votre réponse attend que la sortie reprenne/.test(
        document.getElementById('status').textContent));
      await control(page, 'KeyS');
      await reading(page, 2);
      assert.match(await screen(page), /Choix : 3\n\n\n Donner la longueur du vecteur :\s*$/);
      assert.equal(await page.$eval('#progress', (e) => e.textContent), 'Aucun tri pour l’instant.');
    },
  },
  {
    name: 'the program ended, a key',
    advice: /^Le programme est terminé : code de sortie 0\. La première touche tapée le relance\.$/,
    async reach(page) {
      await line(page, '4');
      assert.equal(await ended(page), 0);
    },
    async follow(page) {
      // The key starts the program again and is its first: 3 takes the insertion sort.
      await line(page, '3');
      await page.waitForFunction(() => window.velmora.exitStatus === null && window.velmora.reads >= 3);
      assert.match(await screen(page), /Saisir votre Choix : 3\n\n\n Donner la longueur du vecteur :\s*$/);
    },
  },
  {
    name: 'the program ended, Relancer',
    advice: /^Le programme est terminé : code de sortie 0\. Le bouton « Relancer le programme » le lance à nouveau\.$/,
    async reach(page) {
      await line(page, '4');
      assert.equal(await ended(page), 0);
      // A control key reminds, and starts nothing.
      await control(page, 'KeyD');
    },
    async follow(page) {
      await page.click('#again');
      await page.waitForFunction(() => window.velmora.exitStatus === null && window.velmora.waiting);
      assert.match(await screen(page), /^ {2}\*+\n[^]*Saisir votre Choix :\s*$/);
    },
  },
];

for (const row of rows) {
  test(`the status is true ${row.name}`, () => onPage(async (page) => {
    await row.reach(page);
    await page.waitForFunction((source) => new RegExp(source).test(document.getElementById('status').textContent),
      { timeout: 30000 }, row.advice.source).catch(async () => {
      assert.fail(`the status is "${await status(page)}"`);
    });
    // What the status says, the voice says.
    const shown = await status(page);
    const said = await page.$$eval('#spoken p', (ps) => ps.map((p) => p.textContent));
    assert.ok(said.some((text) => text.includes(shown)), `not said: ${shown}`);
    await row.follow(page);
  }));
}

test('on a touch screen, the status\'s advice is the touch screen\'s, and it is true', () => onPage(async (page) => {
  assert.equal(await status(page), 'Le programme attend votre réponse : touchez le terminal pour écrire.');
  await page.tap('.screen');
  for (const [i, text] of ['3', '12'].entries()) {
    await page.keyboard.type(text);
    await page.tap('[data-key=enter]');
    if (i === 0) await reading(page, 2);
  }
  await waitProgress(page, /Dessin 3 /);
  await page.tap('#hold');
  // No Ctrl on a phone's keyboard: Reprendre only.
  await page.waitForFunction(() => document.getElementById('status').textContent === 'Le tri est en pause : « Reprendre » le reprend.');
  const k = await drawingShown(page);
  await page.tap('#hold');
  await waitProgress(page, new RegExp(`Dessin ${k + 1} `));
}, PHONE));
