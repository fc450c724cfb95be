// Takes the pictures of the page for the README and the developers' guide:
// a real session, an exchange sort of twelve elements held by Pause at its
// twelfth drawing, with the bars, the progress and the terminal: typed at a
// desk's keyboard in the dark scheme, at 200 % zoom, and played on the
// on-screen keys of a tablet and of a phone, upright and on its side, in the
// light one.
// Usage: VELMORA_PAGE=... node screenshot.mjs DESK ZOOMED TABLET PHONE PHONE_ASIDE (.png each)
import { launch, open, DESK, PHONE, TABLET, ZOOMED, reading } from './browser.mjs';

const [desk, zoomed, tablet, phone, aside] = process.argv.slice(2);
const pictures = [
  [DESK, 'dark', desk], [ZOOMED, 'dark', zoomed], [TABLET, 'light', tablet], [PHONE, 'light', phone],
  [{ ...PHONE, width: PHONE.height, height: PHONE.width }, 'light', aside],
];
const browser = await launch();
for (const [reader, scheme, picture] of pictures) {
  const { page } = await open(browser, reader, { scheme });
  for (const [i, line] of ['1', '12'].entries()) {
    await reading(page, i + 1);
    if (reader.touch) await page.tap('.screen');
    await page.keyboard.type(line);
    if (reader.touch) await page.tap('[data-key=enter]');
    else await page.keyboard.press('Enter');
  }
  await page.waitForFunction(() => /Dessin 12 /.test(document.getElementById('progress').textContent),
    { polling: 10 });
  await page.click('#hold');
  // The focus back where the user types, and no focus ring on the button.
  if (reader.touch) await page.focus('#field');
  else await page.focus('.xterm-helper-textarea');
  await page.screenshot({ path: picture });
  await page.close();
}
await browser.close();
