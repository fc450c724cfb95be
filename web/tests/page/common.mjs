// What every browser test file shares: one browser for the file, and pages
// that must end with no page error and no request beyond the page itself.
import { after, before } from 'node:test';
import assert from 'node:assert/strict';
import { launch, open, pageUrl } from '../session.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

export const theBrowser = () => browser;

/** A page for `reader` on which `body(page)` runs, then closes. */
export async function onPage(body, reader, media) {
  const { page, seen } = await open(browser, reader, media);
  try {
    await body(page);
  } finally {
    await page.close();
  }
  assert.deepEqual(seen.errors, [], 'page errors');
  // The module reads its WebAssembly from a data: URL inside the page.
  const beyond = seen.requests.filter((url) => url.split('#')[0] !== pageUrl() && !url.startsWith('data:'));
  assert.deepEqual(beyond, [], 'requests beyond the page');
}
