// The page for a screen reader and for an audit: what the program writes
// reaches the accessibility tree, once each and in French, a sort by what
// changes at each drawing; and axe-core finds nothing to fault at WCAG 2.2 A and
// AA, at load, during a drawing and after the end, in both colour schemes,
// at a desk and on a phone.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { onPage } from './common.mjs';
import {
  CHANGE_SAID, DESK, PHONE, control, dialogues, ended, reading, startSort,
} from '../session.mjs';

const axe = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const LEVELS = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa'];

async function audit(page, when) {
  if (!(await page.evaluate(() => 'axe' in window))) await page.evaluate(axe);
  const violations = await page.evaluate(async (levels) => {
    const results = await window.axe.run(document, { runOnly: { type: 'tag', values: levels } });
    return results.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  }, LEVELS);
  assert.deepEqual(violations, [], `violations ${when}`);
}

for (const reader of [DESK, PHONE]) {
  for (const scheme of ['dark', 'light']) {
    test(`no violation at ${reader.width}×${reader.height} in ${scheme}`, () => onPage(async (page) => {
      await audit(page, 'at load');
      await startSort(page, '3', '6');
      await page.waitForFunction(() => window.velmoraScreen().split(' -----').length > 3);
      await audit(page, 'during a drawing');
      await reading(page, 3, 60000);
      await control(page, 'KeyD');
      assert.equal(await ended(page), 1);
      await audit(page, 'after the end');
    }, reader, { scheme }));
  }
}

/** The text of the accessibility tree, one node's name a line. */
async function heard(page) {
  const names = [];
  const walk = (node) => {
    if (node.name) names.push(node.name);
    for (const child of node.children ?? []) walk(child);
  };
  walk(await page.accessibility.snapshot({ interestingOnly: false }));
  return names;
}

/** What the log for screen readers holds, a sentence a line. */
const said = (page) => page.$$eval('#spoken p', (ps) => ps.map((p) => p.textContent));

test('each prompt and message reaches the accessibility tree, once', () => onPage(async (page) => {
  const steps = [
    { type: 'x', prompt: 'Saisir votre Choix' },
    { type: '3', prompt: 'Veuillez entrez une nouvelle valeur', also: 'Saisie incorrecte' },
    { type: '0', prompt: 'Donner la longueur du vecteur' },
    { type: '2', prompt: 'Erreur de saisie, refaire ...' },
    { type: '', prompt: 'Taper la touche Ret pour continuer...', also: 'Voici le vecteur final' },
  ];
  for (const [i, step] of steps.entries()) {
    await reading(page, i + 1);
    const names = await heard(page);
    for (const text of [step.prompt, step.also].filter(Boolean)) {
      assert.ok(names.some((name) => name.includes(text)), `"${text}" is not in the tree`);
      // A title is said with its vector, a prompt with the page's words
      // about it, as one text.
      assert.equal((await said(page)).filter((s) => s.includes(text)).length, 1, `"${text}" said once`);
    }
    if (step.type) await page.keyboard.type(step.type);
    await page.keyboard.press('Enter');
  }
  await reading(page, steps.length + 1);
  await control(page, 'KeyD');
  assert.equal(await ended(page), 1);
  const last = await said(page);
  // The end in French: the report's English is the screen's.
  assert.equal(last[last.length - 1],
    'Le programme est terminé : la saisie est terminée (code de sortie 1). La première touche tapée le relance.');
  assert.ok(!last.some((s) => s.includes('raised')), 'the report is not said');
}));

test('an insertion sort of 30 elements is said by what changed, its final vector in full', () => onPage(async (page) => {
  const [row] = dialogues('a11y_thirty | pipe | | 3\\n30\\n\\n');
  for (const [i, line] of ['3', '30', ''].entries()) {
    await reading(page, i + 1, 60000);
    await page.keyboard.type(line);
    await page.keyboard.press('Enter');
  }
  await reading(page, 4);
  const spoken = await said(page);
  const from = spoken.indexOf('Voici le vecteur initial : 30 éléments');
  const final = spoken.findIndex((s) => s.includes('Voici le vecteur final : '));
  assert.ok(from >= 0 && final > from, spoken.join('\n'));
  const values = [...row.out.matchAll(/^ \[([ \d]*)\]$/gm)].at(-1)[1].trim().split(/ +/);
  // The prompt first, then the final vector whole and what the sort did in
  // all, then the page's words about the prompt, in one text.
  const done = row.facts.filter((f) => f.type === 'drawing').reduce((n, f) => ({
    comparisons: n.comparisons + f.steps.comparisons, shifts: n.shifts + f.steps.shifts,
  }), { comparisons: 0, shifts: 0 });
  assert.equal(spoken[final], `Taper la touche Ret pour continuer... Voici le vecteur final : ${values.join(', ')}. ` +
    `Le tri a fait ${done.comparisons} comparaisons, ${done.shifts} décalages ` +
    'Le programme attend « Entrée » dans le terminal pour continuer.');
  // Every drawing between by its change, in a few words, and only some: the
  // voice is never given more than it can say at the pace of the drawings.
  const between = spoken.slice(from + 1, final).filter((s) => !s.startsWith('Le programme '));
  assert.ok(between.length > 0 && between.length < 29, `${between.length} changes said`);
  for (const sentence of between) {
    assert.match(sentence, new RegExp(`^${CHANGE_SAID}$`));
  }
  assert.ok(between.every((s, i) => i === 0 || s !== between[i - 1]), 'nothing said twice in a row');
  assert.ok(!spoken.some((s) => /-{3}|\*{3}/.test(s)), 'frames are not read');
}));

test('the page has landmarks, a heading, a French label on the terminal\'s field, no application, and one live log with no name', () =>
  onPage(async (page) => {
    const facts = await page.evaluate(() => ({
      lang: document.documentElement.lang,
      main: document.querySelectorAll('main').length,
      heading: document.querySelector('h1').textContent,
      label: window.velmora.terminal.textarea.getAttribute('aria-label'),
      // A field, with no application around it: Orca takes one for a
      // document of its own, and says nothing of the first control out of it.
      application: document.querySelector('[role="application"]'),
      // The status's words reach the voice through the log, after the program's.
      status: document.getElementById('status').getAttribute('role'),
      log: document.getElementById('spoken').getAttribute('role'),
      logName: document.getElementById('spoken').getAttribute('aria-label'),
    }));
    assert.deepEqual(facts, {
      lang: 'fr', main: 1, heading: 'velmora : trois tris animés',
      label: 'Terminal du programme', application: null,
      status: null, log: 'log', logName: null,
    });
  }));

test('the terminal\'s field is named and described by what the program waits for as it takes the focus, and its rows are read after it', () =>
  onPage(async (page) => {
    const nodes = [];
    const walk = (node) => {
      nodes.push(node);
      for (const child of node.children ?? []) walk(child);
    };
    walk(await page.accessibility.snapshot());
    const field = nodes.findIndex((n) => n.role === 'textbox');
    assert.equal(nodes[field].name, 'Terminal du programme');
    // Next in the reading order, the screen's rows, the menu and its prompt last.
    const text = nodes.slice(field + 1).map((n) => n.name).join('\n');
    assert.match(text, /^ *\*{10,}[\s\S]*QUITTER[\s\S]*Saisir votre Choix :/);
    // The status changes at each step of a sort; a screen reader would say
    // each change of the focused field's description as it comes.
    const described = () => page.evaluate(() => {
      const field = window.velmora.terminal.textarea;
      return [document.getElementById(field.getAttribute('aria-describedby')).textContent,
        document.getElementById('status').textContent];
    });
    // (What the status said as the page gave the field the focus was only
    // that the program was loading.)
    assert.equal(await page.evaluate(() => window.velmora.terminal.textarea.getAttribute('aria-describedby')), null);
    await page.focus('#larger');
    await page.keyboard.press('Tab');
    const focused = (await page.accessibility.snapshot()).children.find((n) => n.focused);
    assert.deepEqual([focused.name, focused.description],
      ['Terminal du programme', 'Le programme attend votre réponse : tapez-la dans le terminal.']);
    await startSort(page, '1', '5');
    await page.waitForFunction(() => /Dessin 2 /.test(document.getElementById('progress').textContent));
    const [during, status] = await described();
    assert.equal(during, 'Le programme attend votre réponse : tapez-la dans le terminal.');
    assert.notEqual(status, during);
    // Elsewhere, it follows the status again.
    await page.focus('#larger');
    assert.equal(new Set(await described()).size, 1);
  }));

test('a field in the terminal\'s place has the focus as the page comes, and the terminal once it has opened and the page has loaded', () =>
  onPage(async (page) => {
    await page.waitForFunction(() => window.focusedWhile.length > 1);
    // A screen reader that finds the page itself focused as the load ends reads it all aloud.
    assert.deepEqual(await page.evaluate(() => window.focusedWhile), [['terminal-coming', 'loading'], ['textarea', 'complete']]);
    assert.equal(await page.evaluate(() => document.activeElement === window.velmora.terminal.textarea), true);
  }, undefined, { script: `window.focusedWhile = [];
    addEventListener('focusin', (event) => window.focusedWhile.push([event.target.id || event.target.tagName.toLowerCase(),
      document.readyState]));` }));
