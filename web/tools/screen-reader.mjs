// Drives the page under a real screen reader: run by scripts/screen-reader.sh,
// which starts the display, the speech and Orca around it. In a visible
// browser (Chromium, or Firefox ESR with VELMORA_BROWSER=firefox), types an
// insertion sort of LENGTH elements as a user would, notes when each
// drawing is shown and each text the page gives its live region, waits
// for the speech to fall silent, then reads from speech-dispatcher's log
// (SPEECH_LOG) when each utterance began. Prints every utterance's start
// from the final drawing's, and when the final vector was begun.
// Not a test: it needs Orca, and timing is no test.
// Usage: VELMORA_PAGE=... SPEECH_LOG=... node screen-reader.mjs [LENGTH]
import { readFileSync, statSync } from 'node:fs';
import puppeteer from 'puppeteer-core';
import { ENGINE, pageUrl, reading, recordDrawings } from './browser.mjs';

const length = Number(process.argv[2] ?? 30);
const log = process.env.SPEECH_LOG;
// Resolves once the log, which speech-dispatcher writes to while it
// speaks, has not grown for a few seconds.
async function silence() {
  for (let size = -1, quiet = 0; quiet < 4;) {
    await new Promise((resolve) => setTimeout(resolve, 1000));
    const now = statSync(log).size;
    quiet = now === size ? quiet + 1 : 0;
    size = now;
  }
}

const browser = ENGINE === 'firefox'
  ? await puppeteer.launch({ browser: 'firefox', executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr',
    headless: false, args: ['--kiosk', pageUrl()] })
  : await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: false,
    // The page alone in its window, with none of the browser's own words;
    // Chromium gives its tree to the desktop's accessibility bus only when asked.
    args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--force-renderer-accessibility', '--lang=fr-FR',
      '--disable-features=Translate,TranslateUI', '--window-size=1280,800', `--app=${pageUrl()}`],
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
// The user listens to the menu before choosing.
await silence();
// Every text given to a live region, as it is given.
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
// Orca reads what has the focus: the terminal, where the user types.
await page.keyboard.type('3');
await page.keyboard.press('Enter');
await reading(page, 2);
await page.keyboard.type(String(length));
await page.keyboard.press('Enter');
await reading(page, 3, 600000);
const { drawings, given } = await page.evaluate(() => ({
  drawings: window.drawings.map((d) => performance.timeOrigin + d.shown), given: window.given,
}));
// The browser stays open until all is said, as a reader's would.
await silence();
await browser.close();

// "[Thu Dec 17 21:01:00 2026 : 450268] speechd: ... Command sent to output
// module: |<speak>TEXT</speak>|": an utterance handed to the voice, which
// begins it at once.
const utterances = [];
const sent = /^\[(\w+ \w+ +\d+ [\d:]+ \d+) : (\d+)\] speechd: +Command sent to output module: \|<speak>([\s\S]*?)<\/speak>\|/gm;
for (const [, date, micro, text] of readFileSync(log, 'utf8').matchAll(sent)) {
  utterances.push({ at: new Date(date).getTime() + Number(micro) / 1000, text: text.replace(/<[^>]*>/g, '') });
}
const numbers = (text) => text.match(/\d+/g) ?? [];
const final = drawings.at(-1);
// The final vector's text, the first the page gave with all its elements.
const whole = given.find((g) => g.at >= final - 1000 && numbers(g.text).length >= length);
const key = numbers(whole?.text ?? '').slice(0, 5).join(' ');
const begun = utterances.find((u) => u.at >= final - 1000 && numbers(u.text).join(' ').includes(key));
const from = (at) => `${((at - final) / 1000).toFixed(2)} s`;
console.log(`${ENGINE}, an insertion sort of ${length}: ${drawings.length} drawings, the final one shown at 0 s`);
console.log('given to the live region:');
for (const g of given) console.log(`  ${from(g.at)}  ${g.text.slice(0, 100)}`);
console.log('begun by the voice:');
for (const u of utterances.filter((u) => u.at >= drawings[0] - 2000)) console.log(`  ${from(u.at)}  ${u.text.slice(0, 100)}`);
console.log(begun ? `the final vector begun ${from(begun.at)} after its drawing` : 'the final vector was not said');
