// The views of a sort, as a user sees and hears them: the bars follow the
// drawn vector with the changed positions marked, the progress counts the
// pass's drawings, Pause and Ctrl-S hold the output without a byte changed,
// Dessin suivant lets one drawing through, and Son plays tones only once
// asked for.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { COLOURS } from '../../model/bars.js';
import { costOf } from '../../model/pass.js';
import { onPage } from './common.mjs';
import {
  CHANGE_SAID, PHONE, control, dialogues, drawingShown, progress, reading, screen, startSort, typeRow, waitProgress,
} from '../session.mjs';

/** What an insertion sort did so far, as the voice says it. */
const SO_FAR = '\\d+ comparaisons?, \\d+ décalages?';

/** The element lines of the native output, as arrays of values. */
const drawingsIn = (out) => [...out.matchAll(/^ \[([ \d]*)\]$/gm)].map((m) => m[1].trim().split(/ +/).map(Number));

/** Each bar of the canvas: the height of its ink from the baseline, its colour, and a notch under it. */
function barsOf(page, count) {
  return page.evaluate((n) => {
    const canvas = document.getElementById('bars');
    const context = canvas.getContext('2d');
    const { width, height } = canvas;
    const { data } = context.getImageData(0, 0, width, height);
    const ground = data.slice(0, 3).join();
    const pixel = (x, y) => data.slice((y * width + x) * 4, (y * width + x) * 4 + 3).join();
    const bars = [];
    for (let c = 0; c < n; ++c) {
      const x = Math.floor((c + 0.4) * (width / n));
      let y = height - 1;
      const notch = pixel(x, y) !== ground;
      while (y > 0 && pixel(x, y) !== ground) --y;  // the notch's strip
      while (y > 0 && pixel(x, y) === ground) --y;  // the gap above it
      const bottom = y;
      while (y > 0 && pixel(x, y) !== ground) --y;
      bars.push({ ink: bottom - y, colour: `#${pixel(x, bottom).split(',').map((v) => Number(v).toString(16).padStart(2, '0')).join('')}`, notch });
    }
    return { bars, room: height };
  }, count);
}

test('the bars follow the drawn vector, and mark the positions that changed', () => onPage(async (page) => {
  const [row] = dialogues('bars | terminal | | 2\\n5\\n');
  const drawn = drawingsIn(row.out);
  await startSort(page, '2', '5');
  await waitProgress(page, /Dessin 2 /);
  await page.click('#hold');
  // Held at the second drawing, or at a later one on a busy machine.
  const k = await drawingShown(page);
  assert.ok(k >= 2, `held at drawing ${k}`);
  // What is left, at the pace measured: half a second a drawing or a little more.
  const [, left] = (await progress(page)).match(
    new RegExp(`^SELECTION · Dessin ${k} sur 6 · \\d+ comparaisons? · \\d+ échanges? · reste (\\d+) s$`));
  assert.ok(Number(left) >= Math.ceil((6 - k) / 2) && Number(left) <= Math.ceil((6 - k) * 0.7), `reste ${left} s`);
  const { bars } = await barsOf(page, 5);
  const tallest = Math.max(...bars.map((b) => b.ink));
  const values = drawn[k - 1];
  for (const [i, bar] of bars.entries()) {
    assert.ok(Math.abs(bar.ink - (tallest * values[i]) / Math.max(...values)) <= 3, `bar ${i}: ${bar.ink} px for ${values[i]}`);
    const changed = values[i] !== drawn[k - 2][i];
    assert.equal(bar.notch, changed, `notch under bar ${i}`);
    assert.equal(bar.colour, changed ? COLOURS.dark.changed : COLOURS.dark.bar, `colour of bar ${i}`);
  }
  assert.equal(await page.$eval('#bars', (e) => e.getAttribute('aria-label')), `Barres : 5 éléments, dessin ${k} sur 6`);
}));

// What each pass of a row did in all, as the program told it: the final
// progress line's counts.
function passesOf(row) {
  const passes = [];
  for (const fact of row.facts) {
    if (fact.type === 'pass') passes.push({ shifts: fact.shifts, counts: { comparisons: 0, exchanges: 0, shifts: 0, writes: 0 } });
    if (fact.type !== 'drawing') continue;
    const { counts } = passes[passes.length - 1];
    for (const name of Object.keys(counts)) counts[name] += fact.steps[name];
  }
  return passes.map((pass) => costOf(pass));
}

test('the progress counts K drawings and what each sort did, a based entry read as the menu reads it', () => onPage(async (page) => {
  const [row] = dialogues('counts | pipe | | 1\\n4\\n\\n2\\n4\\n\\n3\\n4\\n\\n2#11#\\n4\\n\\n');
  const cost = passesOf(row);
  const passes = [['1', `PROPAGATION · Dessin 9 sur 9 · ${cost[0]}`], ['2', `SELECTION · Dessin 5 sur 5 · ${cost[1]}`],
    ['3', `INSERTION · Dessin 5 sur 5 · ${cost[2]}`], ['2#11#', `INSERTION · Dessin 5 sur 5 · ${cost[3]}`]];
  let reads = 1;
  for (const [choice, last] of passes) {
    for (const text of [choice, '4']) {
      await page.keyboard.type(text);
      await page.keyboard.press('Enter');
      await reading(page, ++reads);
    }
    assert.equal(await progress(page), `${last} · reste 0 s`);
    await page.keyboard.press('Enter');
    await reading(page, ++reads);
  }
}));

for (const [name, hold, resume] of [
  // The button takes the focus: the terminal is given it back to type on.
  ['Pause', (page) => page.click('#hold'), async (page) => {
    await page.click('#hold');
    await page.focus('.xterm-helper-textarea');
  }],
  ['Ctrl-S', (page) => control(page, 'KeyS'), (page) => control(page, 'KeyQ')],
  ['a second Ctrl-S', (page) => control(page, 'KeyS'), (page) => control(page, 'KeyS')],
]) {
  test(`${name} holds the output for 2 s, and the run then ends with the native bytes`, () => onPage(async (page) => {
    const [row] = dialogues('held | terminal | | 3\\n6\\n\\n4\\n');
    const typing = typeRow(page, row);
    await waitProgress(page, /Dessin 2 /);
    await hold(page);
    const held = await screen(page);
    const shown = await progress(page);
    await new Promise((resolve) => setTimeout(resolve, 2000));
    assert.equal(await screen(page), held, 'the screen stays as it was');
    assert.equal(await progress(page), shown);
    assert.equal(await page.$eval('#hold', (e) => [e.textContent, e.getAttribute('aria-pressed')].join()), 'Reprendre,true');
    await resume(page);
    const expected = await typing;
    assert.equal(await screen(page), expected);
    assert.equal(await page.evaluate(() => window.velmora.exitStatus), row.status);
  }));
}

test('Dessin suivant lets exactly one drawing through; Dessin précédent steps back through those shown', () =>
  onPage(async (page) => {
    await startSort(page, '3', '8');
    await waitProgress(page, /Dessin 3 /);
    await page.tap('#hold');
    const k = await drawingShown(page);
    await page.tap('#next');
    await waitProgress(page, new RegExp(`Dessin ${k + 1} `));
    const after = await screen(page);
    await new Promise((resolve) => setTimeout(resolve, 1500));
    assert.match(await progress(page), new RegExp(`Dessin ${k + 1} sur 9`), 'held again after one drawing');
    assert.equal(await screen(page), after);
    await page.tap('#previous');
    await page.tap('#previous');
    assert.match(await progress(page), new RegExp(`Dessin ${k - 1} sur 9`));
    // From the keyboard too.
    await page.focus('#next');
    await page.keyboard.press('Enter');
    assert.match(await progress(page), new RegExp(`Dessin ${k} sur 9`));
    assert.equal(await screen(page), after, 'stepping through those shown draws nothing');
    await page.tap('#say');
    const said = await page.$$eval('#spoken p', (ps) => ps.map((p) => p.textContent));
    assert.match(said[said.length - 1], new RegExp(`^Dessin ${k} sur 9 : ${CHANGE_SAID}\\. Vecteur : (\\d+, ){7}\\d+\\. ${SO_FAR}$`));
    assert.equal(await page.$eval('#status', (e) => e.textContent), said[said.length - 1], 'shown as it is said');
    await page.tap('#hold');
    await reading(page, 3, 30000);
    assert.match(await progress(page), /Dessin 9 sur 9/);
  }, PHONE));

test('after lengths refused, the sort keeps its name and total; held and stepped, it says its drawing and what changed', () =>
  onPage(async (page) => {
    const said = () => page.$$eval('#spoken p', (ps) => ps.map((p) => p.textContent));
    await page.keyboard.type('3\r');
    await reading(page, 2);
    for (const [i, refused] of ['abc', '0'].entries()) {
      await page.keyboard.type(`${refused}\r`);
      await reading(page, 3 + i);
    }
    await page.keyboard.type('30\r');
    await waitProgress(page, /Dessin 4 /);
    assert.match(await progress(page), /^INSERTION · Dessin \d+ sur 31 · \d+ comparaisons? · \d+ décalages? · reste \d+ s$/);
    assert.match(await page.$eval('#bars', (e) => e.getAttribute('aria-label')), /^Barres : 30 éléments, dessin \d+ sur 31$/);
    await control(page, 'KeyS');
    await page.waitForFunction(() => /Le tri est en pause/.test(document.querySelector('#spoken p:last-child').textContent));
    const k = await drawingShown(page);
    const held = (await said()).at(-1);
    assert.match(held, new RegExp(`^Dessin ${k} sur 31 : ${CHANGE_SAID} Le tri est en pause : `), 'the drawing and its change first');
    await page.click('#next');
    await waitProgress(page, new RegExp(`Dessin ${k + 1} `));
    await page.waitForFunction((n) => document.querySelector('#spoken p:last-child').textContent.startsWith(`Dessin ${n} `),
      { timeout: 2000 }, k + 1);
    assert.match((await said()).at(-1), new RegExp(`^Dessin ${k + 1} sur 31 : ${CHANGE_SAID}$`));
    // The whole vector on demand, and again, never the same text twice in a row.
    await page.click('#say');
    const whole = `${CHANGE_SAID}\\. Vecteur : (\\d+, ){29}\\d+\\. ${SO_FAR}`;
    assert.match((await said()).at(-1), new RegExp(`^Dessin ${k + 1} sur 31 : ${whole}$`));
    assert.equal(await page.$eval('#status', (e) => e.textContent), (await said()).at(-1), 'shown as it is said');
    await page.click('#say');
    assert.match((await said()).at(-1), new RegExp(`^De nouveau : Dessin ${k + 1} sur 31 : ${whole}$`));
    await control(page, 'KeyS');
  }));

test('the status says when the program waits, with a prompt or without, when it draws, and why it ended', () =>
  onPage(async (page) => {
    const status = () => page.$eval('#status', (e) => e.textContent);
    assert.match(await status(), /attend votre réponse/);
    await page.keyboard.type('1');
    await page.keyboard.press('Enter');
    await reading(page, 2);
    // A length refused for its storage: the program waits for one more line, with no prompt.
    await page.keyboard.type('268435456');
    await page.keyboard.press('Enter');
    await reading(page, 3);
    assert.match(await status(), /attend une ligne : « Entrée » dans le terminal pour continuer/);
    await page.keyboard.press('Enter');
    await reading(page, 4);
    await startSort(page, '1', '5', { reads: 4 });
    await waitProgress(page, /Dessin 2 /);
    assert.equal(await status(), 'Le programme dessine le tri.');
    await control(page, 'KeyC');
    await page.waitForFunction(() => window.velmora.exitStatus === 130);
    assert.match(await status(), /terminé : interrompu/);
    await page.keyboard.press('Enter');  // starts the program again, and is its new run's
    await reading(page, 6);
    await control(page, 'KeyD');
    await page.waitForFunction(() => window.velmora.exitStatus === 1);
    assert.match(await status(), /terminé : la saisie est terminée/);
  }));

// Counts the audio contexts the page makes and the tones it starts.
const AUDIO_SPY = `
  window.audioSpy = { contexts: 0, tones: [] };
  const Real = window.AudioContext;
  window.AudioContext = class extends Real {
    constructor(...options) { super(...options); window.audioSpy.contexts += 1; }
    createOscillator() {
      const tone = super.createOscillator();
      const start = tone.start.bind(tone);
      tone.start = (...at) => { window.audioSpy.tones.push(tone.frequency.value); start(...at); };
      return tone;
    }
  };`;

test('no audio context before Son; then a tone for each changed position', () => onPage(async (page) => {
  await startSort(page, '3', '12');
  await waitProgress(page, /Dessin 3 /);
  assert.deepEqual(await page.evaluate(() => window.audioSpy), { contexts: 0, tones: [] });
  await page.click('#sound');
  assert.equal(await page.$eval('#sound', (e) => e.getAttribute('aria-pressed')), 'true');
  assert.equal(await page.$eval('#volume', (e) => e.hidden), false);
  await reading(page, 3, 30000);
  const spy = await page.evaluate(() => window.audioSpy);
  assert.equal(spy.contexts, 1);
  assert.ok(spy.tones.length > 0, 'tones after Son');
  for (const hz of spy.tones) assert.ok(hz >= 120 && hz <= 1320, `${hz} Hz`);
}, undefined, { script: AUDIO_SPY }));
