// What only a page at a keyboard has: line editing that rubs out what the
// terminal drew, paste and copy, Tab out to the page's controls, Ctrl-C and
// a new run from the keyboard alone, the end of a run, and the pace of the
// drawings.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { onPage, theBrowser } from './common.mjs';
import {
  PHONE, asScreen, control, dialogues, echoed, ended, reading, recordDrawings, screen, startSort, transcripts,
} from '../session.mjs';

const PROMPT = ' Saisir votre Choix : ';
const focused = (page) => page.evaluate(() => document.activeElement.id ||
  document.activeElement.className);

test('Backspace rubs out a line typed past the right margin', () => onPage(async (page) => {
  const cols = await page.evaluate(() => window.velmora.terminal.cols);
  const long = 'w'.repeat(cols + 20);  // a letter no text of the program has
  await page.keyboard.type(long);
  for (let i = 0; i < long.length; ++i) await page.keyboard.press('Backspace');
  await page.keyboard.type('4');
  await page.keyboard.press('Enter');
  assert.equal(await ended(page), 0);
  const shown = await screen(page);
  assert.ok(shown.endsWith(`${PROMPT}4`), shown.slice(-200));
  assert.ok(!shown.includes('w'), `something of the rubbed-out line is left: ${shown.slice(-300)}`);
}));

test('Backspace and Ctrl-U over a wide character that did not fit in the last column', () =>
  onPage(async (page) => {
    const cols = await page.evaluate(() => window.velmora.terminal.cols);
    // The wide character comes at the last column, so it goes to the next
    // row and leaves that column blank; rubbed out, the next letter fills it.
    const fill = 'a'.repeat(cols - 1 - PROMPT.length);
    await page.keyboard.type(`${fill}中`);
    await page.keyboard.press('Backspace');
    await page.keyboard.type('b中');
    assert.ok((await screen(page)).endsWith(`${PROMPT}${fill}b中`));
    await control(page, 'KeyU');
    await page.keyboard.type('4');
    await page.keyboard.press('Enter');
    assert.equal(await ended(page), 0);
    const shown = await screen(page);
    assert.ok(shown.endsWith(`${PROMPT}4`), JSON.stringify(shown.slice(-300)));
  }));

// What the screen shows of the line is what the program was given: it
// answers the line "abcX" as a bad entry, and "4" by quitting.
const edits = [
  { name: 'a tab, then Backspace', keys: ['abc', 'Tab', 'Backspace', 'X'], line: 'abcX', status: null },
  { name: 'wide characters', keys: ['中文', 'Backspace', 'Backspace', '4'], line: '4', status: 0 },
  { name: 'a combining mark with its base', keys: ['e\u0301', 'Backspace', 'Backspace', '4'], line: '4', status: 0 },
];
for (const edit of edits) {
  test(`the echo agrees with the line given: ${edit.name}`, () => onPage(async (page) => {
    // The page's Tab moves the focus on; a tab reaches the line by a paste.
    for (const k of edit.keys) {
      if (k === 'Tab') await page.evaluate(() => window.velmora.terminal.paste('\t'));
      else if (k === 'Backspace') await page.keyboard.press(k);
      else await page.keyboard.type(k);
    }
    await page.keyboard.press('Enter');
    if (edit.status === null) await reading(page, 2);
    else assert.equal(await ended(page), edit.status);
    const lines = (await screen(page)).split('\n');
    const typed = lines.findIndex((l) => l.startsWith(PROMPT));
    assert.equal(lines[typed], `${PROMPT}${edit.line}`);
    if (edit.status === null) assert.equal(lines[typed + 2], ' Saisie incorrecte');
  }));
}

async function allowClipboard() {
  await theBrowser().defaultBrowserContext().overridePermissions('file://',
    ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
}

test('Ctrl+V and Ctrl+Shift+V paste, a line at a time', () => onPage(async (page) => {
  await allowClipboard();
  const row = transcripts().find((r) => r.name === 'typed_sorts');
  const lines = row.input.split('\n');
  await page.evaluate((text) => navigator.clipboard.writeText(text), `${lines[0]}\n${lines[1]}\n`);
  await control(page, 'KeyV');
  await page.evaluate((text) => navigator.clipboard.writeText(text), `${lines.slice(2).join('\n')}`);
  // Both lines are read without a wait; the next wait is at the Return prompt.
  await reading(page, 2);
  await page.keyboard.down('Control');
  await page.keyboard.down('Shift');
  await page.keyboard.press('KeyV');
  await page.keyboard.up('Shift');
  await page.keyboard.up('Control');
  assert.equal(await ended(page), row.status);
  // Each paste is echoed where it was typed: the first at the first prompt.
  const [first, , third] = row.steps.map((step) => step.at);
  const firstTwo = `${lines[0]}\n${lines[1]}\n`;
  const rest = `${lines.slice(2).join('\n')}`;
  assert.equal(await screen(page), asScreen(row.out.slice(0, first) + firstTwo +
    row.out.slice(first, third) + rest + row.out.slice(third) + row.err));
}));

test('Ctrl+C copies the selected text and does not interrupt; without a selection it does', () =>
  onPage(async (page) => {
    await allowClipboard();
    await page.evaluate(() => window.velmora.terminal.selectLines(1, 1));
    await control(page, 'KeyC');
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()),
      '  * Programme qui permet de trier un tableau rempli aleatoirement *');
    assert.equal(await page.evaluate(() => window.velmora.exitStatus), null);
    await page.evaluate(() => window.velmora.terminal.clearSelection());
    await control(page, 'KeyC');
    assert.equal(await ended(page), 130);
  }));

test('the keys a browser keeps are the browser\'s: F6, Alt+D and Ctrl+L type nothing, and are not stopped', () =>
  onPage(async (page) => {
    assert.equal(await focused(page), 'xterm-helper-textarea');
    for (const [modifier, key] of [[null, 'F6'], ['Alt', 'KeyD'], ['Control', 'KeyL'], ['Control', 'KeyF']]) {
      if (modifier) await page.keyboard.down(modifier);
      await page.keyboard.press(key);
      if (modifier) await page.keyboard.up(modifier);
    }
    // What the page let through to the browser, seen as the key left it.
    assert.deepEqual(await page.evaluate(() => window.keysLeft), [['F6', false], ['d', false], ['l', false],
      ['f', false]]);
    // The program was given nothing, and the next keys are its own.
    assert.ok((await screen(page)).endsWith(PROMPT.trimEnd()));
    await page.keyboard.type('4');
    await page.keyboard.press('Enter');
    assert.equal(await ended(page), 0);
    assert.ok((await screen(page)).endsWith(`${PROMPT}4`));
  }, undefined, { script: `window.keysLeft = [];
    addEventListener('keydown', (event) => {
      if (event.key !== 'Alt' && event.key !== 'Control') window.keysLeft.push([event.key, event.defaultPrevented]);
    });` }));

test('keys typed after a word of the page was selected reach the program', () =>
  onPage(async (page) => {
    await page.click('aside p', { clickCount: 2 });
    const selected = await page.evaluate(() => String(window.getSelection()));
    assert.ok(selected.length > 0, 'a word is selected');
    await page.keyboard.type('3');
    await page.keyboard.press('Enter');
    await reading(page, 2);
    await page.keyboard.type('2');
    await page.keyboard.press('Enter');
    await reading(page, 3, 30000);
    assert.match(await screen(page), /Saisir votre Choix : 3\n\n\n Donner la longueur du vecteur : 2\n/);
  }));

test('Tab and Shift-Tab leave the terminal for the page\'s controls', () => onPage(async (page) => {
  assert.equal(await focused(page), 'xterm-helper-textarea');
  await page.keyboard.down('Shift');
  await page.keyboard.press('Tab');
  await page.keyboard.up('Shift');
  // The control before the terminal: at the menu, with no sort to play,
  // the last of the header's.
  assert.equal(await focused(page), 'larger');
  // Every control shows where the focus is.
  assert.equal(await page.$eval('#larger', (e) => getComputedStyle(e).outlineStyle), 'solid');
  await page.keyboard.press('Tab');
  assert.equal(await page.$eval('.screen', (e) => getComputedStyle(e).outlineStyle), 'solid');
  assert.equal(await focused(page), 'xterm-helper-textarea');
  await page.keyboard.press('Tab');
  assert.notEqual(await focused(page), 'xterm-helper-textarea');
  // The program was given nothing.
  assert.ok((await screen(page)).endsWith(PROMPT.trimEnd()));
  assert.ok(await page.$eval('aside', (e) => e.textContent.includes('Tab : sortir du terminal')));
}));

test('Ctrl-C ends the program as SIGINT does; the next key runs it again, and no key is lost', () => onPage(async (page) => {
  await page.keyboard.type('3');
  await page.keyboard.press('Enter');
  await reading(page, 2);
  await control(page, 'KeyC');
  assert.equal(await ended(page), 130);
  assert.match(await page.$eval('#status', (e) => e.textContent), /code de sortie 130/);
  assert.ok((await screen(page)).endsWith(' Donner la longueur du vecteur : ^C'));
  assert.equal(await page.evaluate(() => window.velmora.terminal.options.cursorBlink), false);

  // The page moved the focus nowhere: the next keys start the program
  // again, and are its new run's, each of them.
  assert.equal(await focused(page), 'xterm-helper-textarea');
  assert.equal(await page.evaluate(() => document.getElementById('again').hidden), false, 'Relancer offered');
  await page.keyboard.type('77');
  await page.waitForFunction(() => window.velmora.exitStatus === null && window.velmora.waiting);
  assert.equal(await focused(page), 'xterm-helper-textarea');
  // The keys are typed as the new run first waits, and echoed as the terminal draws them.
  await page.waitForFunction((end) => window.velmoraScreen().endsWith(end), { timeout: 5000 }, `${PROMPT}77`)
    .catch(async () => assert.fail((await screen(page)).slice(-80)));
  const shown = await screen(page);
  assert.ok(shown.startsWith('  ******'), 'the new run starts on a clear terminal');
  await page.keyboard.press('Enter');
  await reading(page, 3);
  assert.ok((await screen(page)).endsWith(' Veuillez entrez une nouvelle valeur:'), 'the program was given 77');
  await page.keyboard.type('4');
  await page.keyboard.press('Enter');
  assert.equal(await ended(page), 0);
}));

test('after the end a control key says how to run the program again, and restarts nothing', () => onPage(async (page) => {
  await page.keyboard.type('4');
  await page.keyboard.press('Enter');
  assert.equal(await ended(page), 0);
  await control(page, 'KeyD');
  assert.match(await page.$eval('#status', (e) => e.textContent),
    /terminé : code de sortie 0\..*Relancer le programme/);
  assert.equal(await page.evaluate(() => window.velmora.exitStatus), 0);
}));

test('after the end the first key starts the program again, and the voice says it is already typed', () => onPage(async (page) => {
  await page.keyboard.type('4');
  await page.keyboard.press('Enter');
  assert.equal(await ended(page), 0);
  await page.keyboard.type('2');
  await page.waitForFunction(() => window.velmora.exitStatus === null && window.velmora.reads >= 2);
  await page.waitForFunction(() => /« 2 » est déjà tapé\.$/.test(document.querySelector('#spoken p:last-child').textContent));
  await page.keyboard.press('Enter');
  await reading(page, 3);
  assert.match(await screen(page), /Saisir votre Choix : 2\n\n\n Donner la longueur du vecteur :\s*$/);
}));

test('a character typed on a focused button reaches the program; Return still presses it', () => onPage(async (page) => {
  await page.focus('#sound');
  await page.keyboard.type('77');
  assert.equal(await focused(page), 'xterm-helper-textarea');
  assert.ok((await screen(page)).endsWith(`${PROMPT}77`));
  await page.focus('#sound');
  await page.keyboard.press('Enter');
  assert.equal(await page.$eval('#sound', (e) => e.getAttribute('aria-pressed')), 'true', 'Return pressed Son');
}));

test('a control pressed from the keyboard at a prompt hands the focus back to the terminal, and says so; during a sort it keeps it',
  () => onPage(async (page) => {
    const said = () => page.$$eval('#spoken p', (ps) => ps.map((p) => p.textContent));
    const size = await page.evaluate(() => window.velmora.terminal.options.fontSize);
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    assert.equal(await focused(page), 'larger');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.activeElement === window.velmora.terminal.textarea);
    assert.ok(await page.evaluate(() => window.velmora.terminal.options.fontSize) > size, 'A+ acted');
    await page.waitForFunction(() => document.querySelector('#spoken p:last-child')?.textContent.includes('Retour au terminal.'));
    // The digits a screen reader would have taken on the button are the program's.
    await startSort(page, '3', '30');
    await page.waitForFunction(() => /Dessin 2 /.test(document.getElementById('progress').textContent));
    await page.focus('#hold');
    await page.keyboard.press('Enter');
    await page.focus('#next');
    await page.keyboard.press('Enter');
    await new Promise((resolve) => setTimeout(resolve, 100));
    assert.equal(await focused(page), 'next', 'stepping from the keyboard stays on the step');
    assert.equal((await said()).filter((text) => text.includes('Retour au terminal.')).length, 1);
  }));

test('the terminal given the focus by no key or pointer says, at a prompt, how a screen reader types there; by Tab it says nothing',
  () => onPage(async (page) => {
    const hints = () => page.$$eval('#spoken p', (ps) => ps.filter((p) => p.textContent.includes('mode focus')).length);
    await page.focus('#larger');
    // As a screen reader's browse mode moves it, for Shift+E: the page sees
    // the Shift, and the element is given the focus, no key pressed.
    await page.keyboard.down('Shift');
    await page.evaluate(() => window.velmora.terminal.textarea.focus());
    await page.keyboard.up('Shift');
    await page.waitForFunction(() => document.querySelector('#spoken p:last-child')?.textContent ===
      'Pour taper dans le terminal depuis le mode navigation du lecteur d’écran, ' +
      'passez en mode focus : Insert+A avec Orca, Insert+Espace avec NVDA.');
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    await page.keyboard.press('Tab');
    assert.equal(await focused(page), 'xterm-helper-textarea');
    // And during a sort, where nothing is to be typed but Ctrl-S and the like, it says nothing either.
    await startSort(page, '1', '9');
    await page.waitForFunction(() => /Dessin 2 /.test(document.getElementById('progress').textContent));
    await page.focus('#larger');
    await page.evaluate(() => window.velmora.terminal.textarea.focus());
    await new Promise((resolve) => setTimeout(resolve, 1500));
    assert.equal(await hints(), 1);
  }));

test('a typed character beyond ASCII goes in as its UTF-8 bytes', () => onPage(async (page) => {
  // "é" is C3 A9: not a number, so the menu asks again.
  await page.keyboard.type('é');
  await page.keyboard.press('Enter');
  await reading(page, 2);
  assert.ok((await screen(page)).endsWith(' Veuillez entrez une nouvelle valeur:'));
  await page.keyboard.type('4');
  await page.keyboard.press('Enter');
  assert.equal(await ended(page), 0);
}));

test('each drawing is on the screen for the whole pause', () => onPage(async (page) => {
  await recordDrawings(page);
  await startSort(page, '1', '4');
  // The exchange sort of 4: the initial drawing, one before the comparisons,
  // one after each of the 6, then the final one.
  await page.waitForFunction(() => window.drawings.filter((d) => d.parsed).length === 9,
    { timeout: 30000 });
  const drawings = await page.evaluate(() => window.drawings);
  for (let i = 1; i < drawings.length; ++i) {
    const handed = drawings[i].handed - drawings[i - 1].handed;
    assert.ok(handed >= 500, `drawing ${i} handed ${handed} ms after the one before`);
    // The pause starts once the drawing before is drawn; the page's clock
    // reads to 0.1 ms.
    const after = drawings[i].handed - drawings[i - 1].parsed;
    assert.ok(after >= 499.9, `drawing ${i} handed ${after} ms after the one before was drawn`);
  }
}));

test('a link types its session: an insertion sort of 5, then quit, with the native bytes', () => {
  const [row] = dialogues('link | terminal | | 3\\n5\\n\\n4\\n');
  return onPage(async (page) => {
    assert.equal(await ended(page), 0);
    assert.equal(await screen(page), echoed(row));
  }, undefined, { hash: '#saisie=3%0A5%0A%0A4%0A' });
});

test('a link put in the address of the page\'s own tab during a sort types its session, from the start', () => {
  const [row] = dialogues('link | terminal | | 3\\n5\\n\\n4\\n');
  return onPage(async (page) => {
    await startSort(page, '3', '30');
    await page.waitForFunction(() => /Dessin 3 /.test(document.getElementById('progress').textContent));
    await page.evaluate(() => { window.location.hash = '#saisie=3%0A5%0A%0A4%0A'; });
    assert.equal(await ended(page), 0);
    assert.equal(await screen(page), echoed(row));
  });
});

test('a link holding a control character types nothing, and says why', () => onPage(async (page) => {
  await new Promise((resolve) => setTimeout(resolve, 1000));
  assert.equal(await page.evaluate(() => window.velmora.reads), 1, 'nothing typed');
  assert.match(await page.$eval('#link-note', (e) => e.textContent), /ne tape rien : le lien tient un caractère de contrôle/);
  assert.ok((await page.$$eval('#spoken p', (ps) => ps.map((p) => p.textContent))).some((s) => s.includes('ne tape rien')));
}, undefined, { hash: '#saisie=3%07%0A' }));

test('"Lien" copies the link of what was typed in this run', () => onPage(async (page) => {
  await allowClipboard();
  await page.keyboard.type('9');
  await page.keyboard.press('Enter');
  await reading(page, 2);
  await page.keyboard.type('2#11#');
  await page.keyboard.press('Enter');
  await reading(page, 3);
  await page.click('#link');
  await page.waitForFunction(() => /Lien copié/.test(document.getElementById('link-note').textContent));
  const link = await page.evaluate(() => navigator.clipboard.readText());
  assert.ok(link.endsWith('#saisie=9%0A2%2311%23%0A'), link);
  assert.equal(await page.evaluate(() => document.activeElement.className), 'xterm-helper-textarea');
}));

test('"Lien" refused the clipboard says why, and gives the link', () => onPage(async (page) => {
  await page.keyboard.type('9');
  await page.keyboard.press('Enter');
  await reading(page, 2);
  await page.click('#link');
  await page.waitForFunction(() => /n’a pas été copié/.test(document.getElementById('link-note').textContent));
  const note = await page.$eval('#link-note', (e) => e.textContent);
  assert.match(note, /^Le lien n’a pas été copié : le navigateur n’a pas permis à la page d’écrire dans le presse-papiers/);
  assert.match(note, /Le voici : file:.*#saisie=/);
  assert.ok((await page.$$eval('#spoken p', (ps) => ps.map((p) => p.textContent))).some((s) => s === note), 'said');
}, undefined, {
  // As a course page's frame refuses it.
  script: `navigator.clipboard.writeText = () => Promise.reject(new DOMException('Write permission denied.', 'NotAllowedError'));`,
}));

test('a line typed before the program has begun is given to it once it waits, and breaks nothing', () => onPage(async (page) => {
  // The menu read the line typed before it, as a bad entry, and waits again.
  await reading(page, 2);
  assert.match(await screen(page), /Saisir votre Choix : x\n\n Saisie incorrecte\n Veuillez entrez une nouvelle valeur:\s*$/);
  await page.type('#field', '4');
  await page.click('[data-key=enter]');
  assert.equal(await ended(page), 0);
}, PHONE, {
  // On a phone the line's field and its keys are there before the
  // terminal opens, with the first run: a line is typed and sent as soon as
  // the page's script has made its views.
  script: `Object.defineProperty(window, 'velmora', { configurable: true, set(made) {
    Object.defineProperty(window, 'velmora', { value: made, writable: true, configurable: true });
    queueMicrotask(() => {
      const field = document.getElementById('field');
      field.value = 'x';
      field.dispatchEvent(new InputEvent('input', { inputType: 'insertText', data: 'x' }));
      document.querySelector('[data-key=enter]').click();
    });
  } });`,
}));
