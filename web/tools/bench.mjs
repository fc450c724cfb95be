// Times the page as the user sees it, in headless Chromium at a desk's size.
// Not a test: timing is no test.
// - `pace` (the default): the drawings of an insertion sort with the bars
//   shown, for 10, 10,000, 100,000 and 1,000,000 elements: the interval
//   between two drawings shown whole (each from the frame painted after its
//   last row was drawn), every interval from the initial drawing on, and the
//   time each drawing takes from its first bytes to shown whole. Prints the
//   median, the smallest and the largest of each.
// - `memory`: five runs of 1,000,000 elements, one after the other on the
//   page, each ended by Interrompre after a few drawings: the renderer's
//   largest resident memory.
// - `paste`: at the menu, a paste of one line of 16 MiB, then "4": the time
//   to the end of the program and the longest wait between two animation
//   frames meanwhile; then the same paste ended by Interrompre.
// - `start`: on a phone of 390×844 at 4× CPU throttle, the time from the
//   start of a load to the menu drawn, against a page holding only the
//   terminal (xterm.js and its fit add-on) that writes the same menu, the two
//   loaded in turn, five times each: the medians and their ratio, and the
//   ratio of the fastest loads, and the median of the ratios of each
//   page's load to the terminal alone's after it.
// Usage: VELMORA_PAGE=... node bench.mjs [pace [LENGTH...] | memory | paste | start]
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { build } from 'esbuild';
import { PHONE, launch, open, pageUrl, reading, recordDrawings, screen, view } from './browser.mjs';
import { FONT } from '../model/palette.js';

const [what = 'pace', ...rest] = process.argv.slice(2);
if (!process.env.VELMORA_PAGE) {
  console.error('bench.mjs: VELMORA_PAGE names the built page (velmora.html) to time');
  process.exit(2);
}
const summary = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const median = (sorted[(sorted.length - 1) >> 1] + sorted[sorted.length >> 1]) / 2;
  return `median ${median.toFixed(1)} ms, from ${sorted[0].toFixed(1)} to ${sorted[sorted.length - 1].toFixed(1)}`;
};

async function sort(page, length) {
  await page.keyboard.type('3');
  await page.keyboard.press('Enter');
  await reading(page, page.reads = (page.reads ?? 1) + 1);
  await recordDrawings(page);
  await page.keyboard.type(String(length));
  const returned = await page.evaluate(() => performance.now());
  await page.keyboard.press('Enter');
  return returned;
}

async function pace(browser, lengths) {
  const drawings = 9;
  for (const length of lengths) {
    const { page } = await open(browser);
    const returned = await sort(page, length);
    await page.waitForFunction((n) => window.drawings.filter((d) => d.shown).length >= n,
      { timeout: 300000, polling: 100 }, drawings);
    const seen = (await page.evaluate(() => window.drawings)).slice(0, drawings);
    const intervals = seen.slice(1).map((d, i) => d.shown - seen[i].shown);
    const whole = seen.map((d) => d.shown - d.handed);
    console.log(`${length} elements, bars shown: the first drawing shown whole ` +
      `${(seen[0].shown - returned).toFixed(0)} ms after Return; between drawings ${summary(intervals)} ` +
      `(${intervals.length} intervals); each shown whole in ${summary(whole)}`);
    await page.close();
  }
}

// The resident memory of the renderers of the browser this bench started,
// in MiB: the page's is the largest.
function rendererMiB(browser) {
  const profile = browser.process().spawnargs.find((a) => a.startsWith('--user-data-dir='));
  const all = execFileSync('ps', ['-eo', 'pid=,args='], { encoding: 'utf8' });
  let largest = 0;
  for (const line of all.split('\n').filter((l) => l.includes('--type=renderer') && l.includes(profile))) {
    const pid = line.trim().split(' ')[0];
    const kib = Number(readFileSync(`/proc/${pid}/status`, 'utf8').match(/VmRSS:\s+(\d+)/)?.[1] ?? 0);
    largest = Math.max(largest, kib / 1024);
  }
  return largest;
}

async function memory(browser) {
  const { page } = await open(browser);
  let largest = 0;
  for (let run = 1; run <= 5; ++run) {
    await sort(page, 1000000);
    for (let shown = 0; shown < 4;) {
      await new Promise((resolve) => setTimeout(resolve, 250));
      largest = Math.max(largest, rendererMiB(browser));
      shown = await page.evaluate(() => window.drawings.filter((d) => d.shown).length);
    }
    await page.evaluate(() => window.velmora.terminal.paste('\x03'));
    await page.waitForFunction(() => window.velmora.exitStatus === 130);
    page.reads = await page.evaluate(() => window.velmora.reads) + 1;
    await page.click('#again');
    await reading(page, page.reads);
    console.log(`run ${run}: the renderer's resident memory at most ${largest.toFixed(0)} MiB so far`);
  }
  await page.close();
}

async function paste(browser) {
  for (const ending of ['4', 'Interrompre']) {
    const { page } = await open(browser);
    await page.evaluate(() => {
      window.frames = [];
      const note = (t) => { window.frames.push(t); requestAnimationFrame(note); };
      requestAnimationFrame(note);
    });
    const start = await page.evaluate((end) => {
      const begun = performance.now();
      window.velmora.terminal.paste(`${'x'.repeat(16 << 20)}\r${end === '4' ? '4\r' : ''}`);
      return begun;
    }, ending);
    if (ending === 'Interrompre') {
      await new Promise((resolve) => setTimeout(resolve, 300));
      await page.evaluate(() => document.querySelector('[data-key=interrupt]').click());
    }
    await page.waitForFunction(() => window.velmora.exitStatus !== null, { timeout: 120000, polling: 50 });
    const { status, end, frames } = await page.evaluate(() => ({
      status: window.velmora.exitStatus, end: performance.now(), frames: window.frames,
    }));
    const gaps = frames.slice(1).map((t, i) => t - frames[i]).filter((_, i) => frames[i] >= start && frames[i] <= end);
    console.log(`a paste of 16 MiB then ${ending}: status ${status} after ${(end - start).toFixed(0)} ms; ` +
      `the longest wait between two frames ${Math.max(...gaps).toFixed(0)} ms`);
    await page.close();
  }
}

// The page of the terminal alone, writing `text`: its time is noted once
// the terminal has drawn it, when the next frame is over.
async function terminalAlone(folder, text) {
  const here = dirname(fileURLToPath(import.meta.url));
  const entry = join(folder, 'alone.js');
  writeFileSync(entry, `import { Terminal } from '@xterm/xterm';
import { FitAddon } from '@xterm/addon-fit';
const terminal = new Terminal({ convertEol: true, fontFamily: ${JSON.stringify(FONT)}, fontSize: 11 });
const fitting = new FitAddon();
terminal.loadAddon(fitting);
terminal.open(document.getElementById('terminal'));
fitting.fit();
terminal.write(${JSON.stringify(text)}, () => requestAnimationFrame(() => setTimeout(() => {
  window.menuAt = performance.now();
})));
`);
  const script = (await build({ entryPoints: [entry], bundle: true, minify: true, write: false,
    nodePaths: [join(here, '..', 'node_modules')] })).outputFiles[0].text;
  const css = readFileSync(join(here, '..', 'node_modules', '@xterm', 'xterm', 'css', 'xterm.css'), 'utf8');
  const page = join(folder, 'alone.html');
  writeFileSync(page, `<!DOCTYPE html><html><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1"><style>${css}
html, body, #terminal { margin: 0; height: 100%; }</style></head><body><div id="terminal"></div>
<script>${script.replace(/<\/(script)/gi, '<\\/$1')}</script></body></html>`);
  return pathToFileURL(page).href;
}

// Milliseconds from the start of a load of `url` to the menu drawn.
async function startOf(browser, url) {
  const page = await browser.newPage();
  await view(page, PHONE);
  await page._client().send('Emulation.setCPUThrottlingRate', { rate: 4 });
  // The page's own menu is drawn once the program waits for its first
  // line: noted, as the terminal alone's, once the next frame is over.
  await page.evaluateOnNewDocument(() => {
    const tick = () => {
      if (window.velmora?.waiting) setTimeout(() => { window.menuAt = performance.now(); });
      else requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  });
  await page.goto(url);
  await page.waitForFunction(() => window.menuAt !== undefined, { timeout: 60000, polling: 50 });
  const at = await page.evaluate(() => window.menuAt);
  await page.close();
  return at;
}

async function start(browser) {
  const { page } = await open(browser);
  const menu = `${await screen(page)}`;
  await page.close();
  const folder = mkdtempSync(join(tmpdir(), 'velmora-bench-'));
  try {
    const alone = await terminalAlone(folder, menu.replace(/\n/g, '\r\n'));
    const times = { page: [], alone: [] };
    for (let i = 0; i < 5; ++i) {
      times.page.push(await startOf(browser, pageUrl()));
      times.alone.push(await startOf(browser, alone));
    }
    const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];
    // A shared machine slows some loads of either page at random, often
    // for seconds on end: the fastest of each show their own cost apart
    // from that, and each page's load against the terminal alone's just
    // after it compares two loads at the machine's same speed.
    const inTurn = times.page.map((time, i) => time / times.alone[i]);
    console.log(`the menu at 4× throttle on a phone: the page ${summary(times.page)}; ` +
      `the terminal alone ${summary(times.alone)}; ratio of the medians ` +
      `${(median(times.page) / median(times.alone)).toFixed(2)}, of the fastest ` +
      `${(Math.min(...times.page) / Math.min(...times.alone)).toFixed(2)}, median of the loads in turn ` +
      `${median(inTurn).toFixed(2)} (${inTurn.map((r) => r.toFixed(2)).join(', ')})`);
  } finally {
    rmSync(folder, { recursive: true });
  }
}

const browser = await launch();
if (what === 'memory') await memory(browser);
else if (what === 'start') await start(browser);
else if (what === 'paste') await paste(browser);
else await pace(browser, rest.length > 0 ? rest.map(Number) : [10, 10000, 100000, 1000000]);
await browser.close();
