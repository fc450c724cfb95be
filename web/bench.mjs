// Times the drawings as the terminal shows them: the time between the moments
// two successive drawings of an insertion sort are drawn, at 10, 10,000 and
// 100,000 elements, in headless Chromium. Prints the median, the smallest
// and the largest of each. Not a test: timing is no test.
// Usage: VELMORA_PAGE=... node bench.mjs
import { launch, open, recordDrawings } from './tests/session.mjs';

const intervals = 8;
const browser = await launch();
for (const length of [10, 10000, 100000]) {
  const { page } = await open(browser);
  await recordDrawings(page);
  await page.keyboard.type('3');
  await page.keyboard.press('Enter');
  await page.keyboard.type(String(length));
  await page.keyboard.press('Enter');
  // The initial drawing, then the sort's.
  await page.waitForFunction((n) => window.drawings.filter((d) => d.drawn).length > n + 1,
    { timeout: 120000 }, intervals);
  const shown = await page.evaluate(() => window.drawings.map((d) => d.drawn));
  const gaps = shown.slice(2, intervals + 2).map((t, i) => t - shown[i + 1]).sort((a, b) => a - b);
  const median = (gaps[(gaps.length - 1) >> 1] + gaps[gaps.length >> 1]) / 2;
  console.log(`${length} elements: median ${median.toFixed(1)} ms between drawings, ` +
    `from ${gaps[0].toFixed(1)} to ${gaps[gaps.length - 1].toFixed(1)} ms (${gaps.length} intervals)`);
  await page.close();
}
await browser.close();
