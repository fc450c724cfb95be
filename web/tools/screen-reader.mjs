// Drives the page under a real screen reader: run by scripts/screen-reader.sh,
// which starts the display, the speech and Orca around it. In a visible
// browser (Chromium, or Firefox ESR with VELMORA_BROWSER=firefox), laid out
// at a desk's 1280 × 800, plays the scenarios a blind student meets, typing
// as a user would, through the display: two identical bad choices, an
// exchange sort of 12 (whose last drawings change nothing), an insertion
// sort of 30 held by Ctrl-S, stepped on and back, then resumed, a
// selection sort of 60, an exchange sort of 15 (whose vector mostly stops
// changing well before its end), a control pressed from the keyboard at a
// prompt and the answer's digits typed after it, the output held at the
// menu with an answer typed meanwhile, the program ended by Ctrl-C and
// started again by a 2, the terminal's rows read in browse mode and a 3
// typed back in focus mode, the terminal reached again in browse mode by
// its field (Shift+E) from its rows and a length typed once in focus mode, then a 3
// typed at the menu on coming back from another window.
// Notes when each text is given to the live region and each drawing is
// shown, then reads from speech-dispatcher's log (SPEECH_LOG) when each
// utterance began. Prints, for every text given, when the voice began it
// after it was given (a prompt is given as it is shown), or that it was
// never said; and for each sort, when its final vector was begun after its
// drawing. Not a test: it needs Orca, and timing is no test.
// Usage: VELMORA_PAGE=... SPEECH_LOG=... node screen-reader.mjs
import { execFileSync, spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';
import { ENGINE, pageUrl, reading, recordDrawings } from './browser.mjs';

const log = process.env.SPEECH_LOG;
const WIDTH = 1280;
const HEIGHT = 800;

// Resolves once the log, which speech-dispatcher writes to while it
// speaks, has not grown for a few seconds, or after `longest` seconds.
async function silence(longest = 120) {
  for (let size = -1, quiet = 0, waited = 0; quiet < 3 && waited < longest; ++waited) {
    await new Promise((resolve) => setTimeout(resolve, 1000));
    const now = statSync(log).size;
    quiet = now === size ? quiet + 1 : 0;
    size = now;
  }
}
const pause = (seconds) => new Promise((resolve) => setTimeout(resolve, seconds * 1000));

// Each browser as a user's would be: Firefox knows when its window is left
// (Puppeteer's profile otherwise keeps every window focused), and Chromium
// does not offer to translate the French page (its bar's alert, which Orca
// reads first, put 8 s of speech before the page's).
const profile = ENGINE === 'firefox' ? null : mkdtempSync(join(tmpdir(), 'velmora-chromium-'));
if (profile) {
  mkdirSync(join(profile, 'Default'));
  writeFileSync(join(profile, 'Default', 'Preferences'), JSON.stringify({ translate: { enabled: false } }));
}
const browser = ENGINE === 'firefox'
  ? await puppeteer.launch({ browser: 'firefox', executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr',
    headless: false, defaultViewport: null, extraPrefsFirefox: { 'focusmanager.testmode': false },
    args: ['--kiosk', `--width=${WIDTH}`, `--height=${HEIGHT}`, pageUrl()] })
  : await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: false, defaultViewport: null,
    userDataDir: profile,
    // The page alone in its window, with none of the browser's own words;
    // Chromium gives its tree to the desktop's accessibility bus only when asked.
    args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--force-renderer-accessibility', '--lang=fr-FR',
      `--window-size=${WIDTH},${HEIGHT}`, '--window-position=0,0', `--app=${pageUrl()}`],
  });
const page = await (async () => {
  for (let tries = 0; tries < 150; ++tries) {
    const found = (await browser.pages()).find((p) => p.url().startsWith(pageUrl()));
    if (found) return found;
    await new Promise((resolve) => setTimeout(resolve, 200));
  }
  await browser.close();
  throw new Error(`the browser did not open ${pageUrl()}`);
})();
await reading(page, 1);
const laidOut = await page.evaluate(() => `${window.innerWidth}×${window.innerHeight}`);
// Every text given to the live region, as it is given, and each drawing as it is shown.
await page.evaluate(() => {
  window.given = [];
  const note = (mutations) => {
    for (const m of mutations) {
      for (const node of m.addedNodes) window.given.push({ at: Date.now(), text: node.textContent });
    }
  };
  new MutationObserver(note).observe(document.getElementById('spoken'), { childList: true, subtree: true });
});
await recordDrawings(page);
// The user listens to the menu before choosing.
await silence();

// Keys come through the display, as a keyboard's do: the screen reader
// hears them, and stops speaking at each, as it does for a user. (The
// display has no window manager: the window under the pointer has the keys.)
const xdotool = (...args) => execFileSync('xdotool', args);
xdotool('mousemove', String(WIDTH / 2), String(HEIGHT / 2));
const keys = {
  type: (text) => xdotool('type', '--delay', '80', text),
  press: (key) => xdotool('key', key),
};
// A student listens to what the program asks before answering.
let reads = 1;
const line = async (text, longest = 20) => {
  await silence(longest);
  if (text) keys.type(text);
  keys.press('Return');
  reads += 1;
  await reading(page, reads, 600000);
};
const control = async (key) => keys.press(`ctrl+${key}`);
const marks = [];
const mark = (name) => marks.push({ name, at: Date.now() });
const drawn = () => page.evaluate(() => window.drawings.map((d) => performance.timeOrigin + d.shown));

// Orca reads what has the focus: the terminal, where the user types.
mark('two identical bad choices');
await line('9');
await line('9');
const finals = [];
for (const [name, choice, length, during] of [
  ['an exchange sort of 12', '1', '12', null],
  ['an insertion sort of 30, held and stepped', '3', '30', async () => {
    await page.waitForFunction(() => /Dessin 8 /.test(document.getElementById('progress').textContent), { polling: 10 });
    mark('a pause at drawing 8 (Ctrl-S)');
    await control('s');
    await silence(20);
    mark('a step (Dessin suivant)');
    await page.click('#next');
    await silence(20);
    mark('two steps back (Dessin précédent)');
    await page.click('#previous');
    await page.click('#previous');
    await silence(20);
    mark('the sort resumed (Ctrl-S)');
    await control('s');
  }],
  ['a selection sort of 60', '2', '60', null],
  ['an exchange sort of 15', '1', '15', null],
]) {
  mark(name);
  await line(choice);
  const before = (await drawn()).length;
  await silence(20);
  keys.type(length);
  keys.press('Return');
  if (during) await during();
  reads += 1;
  await reading(page, reads, 600000);
  const drawings = await drawn();
  finals.push({ name, first: drawings[before], shown: drawings.at(-1), count: drawings.length - before });
  // The final vector heard whole, then Return.
  await line('', 120);
}
// Each of these acts once the voice has said what came before it.
const inTurn = async (...acts) => {
  for (const act of acts) {
    await silence(20);
    await act();
  }
};
// The program waits `count` more times, then a sort of 5 is run and its final vector heard.
const sortOfFive = async (count) => {
  reads += count;
  await reading(page, reads, 600000);
  await line('5');
  await line('', 120);
};
// A control pressed from the keyboard at a prompt, then the digits of the
// answer: the control hands the focus back to the terminal, where a
// screen reader in its browse mode would have taken them for its own.
mark('at the length prompt, Shift+Tab to the control before the terminal, Return, then 12');
await line('3');
await inTurn(() => keys.press('shift+Tab'), () => keys.press('Return'));
await silence(20);
const beforeDigits = (await drawn()).length;
await line('12', 20);
const digits = (await drawn()).length > beforeDigits ? 'reached the program' : 'never reached the program';
await line('', 120);
// The output held at a prompt, an answer typed meanwhile, then released.
mark('Ctrl-S at the menu, 3 typed while held, Ctrl-S');
await inTurn(() => control('s'), () => { keys.type('3'); keys.press('Return'); }, () => control('s'));
await sortOfFive(1);
// The key that starts the program again, said as already typed.
mark('Ctrl-C at the menu, then 2 and Return');
await inTurn(() => control('c'), () => keys.type('2'), () => keys.press('Return'));
await sortOfFive(2);
// Whether the program asked for what `prompt` ends with within a few seconds.
const asked = (prompt) => page.waitForFunction(
  (source) => new RegExp(`${source}\\s*$`).test(document.querySelector('.xterm-rows').textContent),
  { timeout: 10000 }, prompt.source,
).then(() => 'reached the program', () => 'never reached the program');
// Browse mode at the menu: Down from the terminal reads its rows, and the
// 3 typed once back in focus mode is the program's.
mark('at the menu, Insert+A, Down four times, Insert+A, then 3');
await inTurn(() => keys.press('Insert+a'), () => keys.press('Down'), () => keys.press('Down'),
  () => keys.press('Down'), () => keys.press('Down'), () => keys.press('Insert+a'), () => keys.type('3'));
keys.press('Return');
const browsed = await asked(/Donner la longueur du vecteur :/);
// The terminal reached by its field in browse mode, which Orca stays in:
// the page says how to type, and the length typed in focus mode is the program's.
mark('at the length prompt, Insert+A, Down twice, Shift+E to the terminal, Insert+A, then 5');
await inTurn(() => keys.press('Insert+a'), () => keys.press('Down'), () => keys.press('Down'), () => keys.press('shift+e'),
  () => keys.press('Insert+a'), () => keys.type('5'));
keys.press('Return');
reads += 2;
const byField = await reading(page, reads, 30000).then(() => 'reached the program', () => 'never reached the program');
await line('', 120);
// The student leaves the window for another and comes back, then answers
// the menu: a screen reader back in its browse mode would take the "3" for
// its own (a heading of level 3), and the program would never read it.
mark('back from another window, a 3 typed at the menu');
await silence(20);
const elsewhere = spawn('xmessage', ['-geometry', '300x80+0+0', 'ailleurs'], { stdio: 'ignore' });
await pause(1);
xdotool('mousemove', '150', '40');
await pause(3);
xdotool('mousemove', String(WIDTH / 2), String(HEIGHT / 2));
elsewhere.kill();
await pause(3);
keys.type('3');
keys.press('Return');
// The program took the 3 when it asks for a length.
const back = await asked(/Donner la longueur du vecteur :/);
// What the program then said is heard before the browser goes.
await silence(20);
const given = await page.evaluate(() => window.given);
await browser.close();
if (profile) rmSync(profile, { recursive: true, force: true });

// "[Thu Dec 17 21:01:00 2026 : 450268] speechd: ... Command sent to output
// module: |<speak>TEXT</speak>|": an utterance handed to the voice, which
// begins it at once.
const utterances = [];
const sent = /^\[(\w+ \w+ +\d+ [\d:]+ \d+) : (\d+)\] speechd: +Command sent to output module: \|<speak>([\s\S]*?)<\/speak>\|/gm;
// The log takes its second and its microseconds in two reads of the clock:
// a second that ticks between them makes the line a second early, out of
// the log's order, its microseconds just past the tick.
for (const [, date, micro, text] of readFileSync(log, 'utf8').matchAll(sent)) {
  let at = new Date(date).getTime() + Number(micro) / 1000;
  if (at < (utterances.at(-1)?.at ?? 0) && Number(micro) < 10000) at += 1000;
  utterances.push({ at, text: text.replace(/<[^>]*>/g, '') });
}
// A text's first words, as the voice is handed them: Orca says a text in
// pieces, and spells signs its own way.
const words = (text) => text.toLowerCase().normalize('NFD').replace(/[^a-z0-9]+/g, ' ').trim().split(' ');
const begins = (utterance, text) => {
  const [a, b] = [words(utterance), words(text)];
  const n = Math.min(12, a.length, b.length);
  return n > 0 && a.slice(0, n).join(' ') === b.slice(0, n).join(' ');
};
const seconds = (ms) => `${(ms / 1000).toFixed(2)} s`;
// Everything the voice was handed, for a closer look.
if (process.env.VELMORA_UTTERANCES) {
  for (const u of utterances) console.log(`  ${seconds(u.at - (given[0]?.at ?? 0))}  ${u.text.slice(0, 110)}`);
}
console.log(`${ENGINE}, the page laid out at ${laidOut}`);
// Each utterance answers one text at most; a text not begun within
// 20 s was not said for it.
const used = new Set();
for (const g of given) {
  const m = marks.filter((x) => x.at <= g.at).at(-1);
  if (m && !m.shown) {
    console.log(`${m.name}:`);
    m.shown = true;
  }
  const at = utterances.findIndex((u, i) => !used.has(i) && u.at >= g.at - 50 && u.at <= g.at + 20000 &&
    begins(u.text, g.text));
  used.add(at);
  console.log(`  ${at >= 0 ? `begun ${seconds(utterances[at].at - g.at)} after` : 'NEVER SAID:'}  ${g.text.slice(0, 90)}`);
}
console.log(`back from another window, the 3 typed at the menu ${back}`);
console.log(`the 12 typed after a control pressed from the keyboard ${digits}`);
console.log(`the 3 typed in focus mode after reading the rows in browse mode ${browsed}`);
console.log(`the 5 typed in focus mode after Shift+E to the terminal in browse mode ${byField}`);
// What the voice said of the rows, Down from the terminal in browse mode.
const downs = marks.find((m) => m.name.startsWith('at the menu, Insert+A'));
const rows = utterances.filter((u) => u.at >= downs.at && u.at < downs.at + 120000).slice(0, 8);
console.log(`in browse mode at the menu: ${rows.map((u) => `"${u.text.slice(0, 50)}"`).join(', ')}`);
// The prompt after the final vector and the vector come as one text: the
// prompt first, the vector after its few words.
for (const f of finals) {
  const text = utterances.find((u) => u.at >= f.shown && words(u.text).join(' ').includes('voici le vecteur final'));
  const said = text && words(text.text).join(' ');
  const prompt = said && said.startsWith('taper la touche ret pour continuer');
  console.log(`${f.name}: ${f.count} drawings; ${text
    ? `${prompt ? 'the prompt, then ' : ''}the final vector begun ${seconds(text.at - f.shown)} after its drawing`
    : 'the final vector never said'}`);
  // The longest the voice was silent while the sort ran: between two
  // utterances' beginnings, from the first drawing to the last.
  const during = [f.first, ...utterances.map((u) => u.at).filter((at) => at > f.first && at < f.shown), f.shown];
  const gap = Math.max(...during.slice(1).map((at, i) => at - during[i]));
  console.log(`${f.name}: the voice began nothing for ${seconds(gap)} at the longest while it ran`);
}
