// Times the drawings of an insertion sort as the user sees them, in headless
// Chromium at a desk's size: for 10, 10,000, 100,000 and 1,000,000 elements,
// the interval between two drawings shown whole (each from the frame painted
// after its last row was drawn), every interval from the initial drawing on,
// and the time each drawing takes from its first bytes to shown whole.
// Prints the median, the smallest and the largest of each. Not a test:
// timing is no test.
// Usage: VELMORA_PAGE=... node bench.mjs [LENGTH...]
import { launch, open, reading, recordDrawings } from './tests/session.mjs';

const drawings = 9;
const lengths = process.argv.length > 2 ? process.argv.slice(2).map(Number) : [10, 10000, 100000, 1000000];
const summary = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const median = (sorted[(sorted.length - 1) >> 1] + sorted[sorted.length >> 1]) / 2;
  return `median ${median.toFixed(1)} ms, from ${sorted[0].toFixed(1)} to ${sorted[sorted.length - 1].toFixed(1)}`;
};

const browser = await launch();
for (const length of lengths) {
  const { page } = await open(browser);
  await page.keyboard.type('3');
  await page.keyboard.press('Enter');
  await reading(page, 2);
  await recordDrawings(page);
  await page.keyboard.type(String(length));
  const returned = await page.evaluate(() => performance.now());
  await page.keyboard.press('Enter');
  await page.waitForFunction((n) => window.drawings.filter((d) => d.shown).length >= n,
    { timeout: 300000, polling: 100 }, drawings);
  const seen = (await page.evaluate(() => window.drawings)).slice(0, drawings);
  const intervals = seen.slice(1).map((d, i) => d.shown - seen[i].shown);
  const whole = seen.map((d) => d.shown - d.handed);
  console.log(`${length} elements: the first drawing shown whole ${(seen[0].shown - returned).toFixed(0)} ms ` +
    `after Return; between drawings ${summary(intervals)} (${intervals.length} intervals); ` +
    `each shown whole in ${summary(whole)}`);
  await page.close();
}
await browser.close();
