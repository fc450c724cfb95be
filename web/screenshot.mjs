// Takes the pictures of the page for the README: a real session, an
// insertion sort of six elements, at its final drawing: typed at a desk's
// keyboard in the dark scheme, and played on a phone's on-screen keys in the
// light one, and on a tablet's.
// Usage: VELMORA_PAGE=... node screenshot.mjs DESK.png PHONE.png TABLET.png
import { launch, open, DESK, PHONE, TABLET, reading } from './tests/session.mjs';

const [deskPicture, phonePicture, tabletPicture] = process.argv.slice(2);
const browser = await launch();
const pictures = [[DESK, 'dark', deskPicture], [PHONE, 'light', phonePicture], [TABLET, 'light', tabletPicture]];
for (const [reader, scheme, picture] of pictures) {
  const { page } = await open(browser, reader, { scheme });
  for (const [i, line] of ['3', '6'].entries()) {
    await reading(page, i + 1);
    if (reader.touch) await page.tap('.screen');
    await page.keyboard.type(line);
    if (reader.touch) await page.tap('[data-key=enter]');
    else await page.keyboard.press('Enter');
  }
  await reading(page, 3);
  await page.screenshot({ path: picture });
  await page.close();
}
await browser.close();
