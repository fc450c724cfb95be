// Takes the picture of the page for the README: a real session, an insertion
// sort of six elements typed at the terminal, at its final drawing.
// Usage: VELMORA_PAGE=... node screenshot.mjs OUTPUT.png
import { launch, open } from './tests/session.mjs';

const browser = await launch();
const { page } = await open(browser);
for (const line of ['3', '6']) {
  await page.waitForFunction(() => window.velmora.waiting);
  await page.keyboard.type(line);
  await page.keyboard.press('Enter');
}
await page.waitForFunction(
  () => window.velmora.waiting && window.velmoraScreen().endsWith('continuer...'),
  { timeout: 30000 });
await page.screenshot({ path: process.argv[2] });
await browser.close();
