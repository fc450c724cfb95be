// Checks a page as the release ships it: opened from file:// in headless
// Chromium, every row of the session table (the project's, or TABLE) that a
// user can type at its terminal must show the dialogue's bytes with the
// typed lines echoed, end with its exit status, and the page must make no
// request and raise no error. The other rows are skipped, each saying why.
// Usage: VELMORA_PAGE=... VELMORA_TRANSCRIPTS=... node check-page.mjs [TABLE]
import {
  launch, open, pageUrl, screen, transcripts, typeRow, untypeable,
} from './tests/session.mjs';

const browser = await launch();
let failed = false;
for (const row of transcripts(process.argv[2])) {
  if (untypeable(row)) {
    console.log(`${row.name}: skipped, ${untypeable(row)}`);
    continue;
  }
  const { page, seen } = await open(browser);
  const expected = await typeRow(page, row);
  const shown = await screen(page);
  const status = await page.evaluate(() => window.velmora.exitStatus);
  const beyond = seen.requests.filter((url) => url !== pageUrl() && !url.startsWith('data:'));
  const faults = [
    shown !== expected && 'the screen is not the dialogue\'s',
    status !== row.status && `exit status ${status}, not ${row.status}`,
    beyond.length > 0 && `requests: ${beyond.join(' ')}`,
    seen.errors.length > 0 && `page errors: ${seen.errors.join(' ')}`,
  ].filter(Boolean);
  console.log(`${row.name}: ${faults.length === 0 ? 'as in process' : faults.join('; ')}`);
  failed ||= faults.length > 0;
  await page.close();
}
await browser.close();
process.exit(failed ? 1 : 0);
