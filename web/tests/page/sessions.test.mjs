// Every session of the table that a user can type shows, on the page, the
// bytes of the dialogue in process with the typed lines echoed, and ends
// with its exit status: typed at the keyboard of a desk, in the dark.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { onPage } from './common.mjs';
import { DESK, screen, transcripts, typeable, typeRow, untypeable } from '../session.mjs';

const rows = transcripts().filter(typeable);

test('the table has sessions to type', () => {
  assert.ok(rows.length >= 10, `${rows.length} typeable rows`);
});

// The rows the page cannot make are skipped, each saying why.
for (const row of transcripts().filter((r) => !typeable(r))) {
  test(`typed: ${row.name}`, { skip: untypeable(row) }, () => {});
}

for (const row of rows) {
  test(`typed: ${row.name}`, () => onPage(async (page) => {
    const expected = await typeRow(page, row);
    assert.equal(await screen(page), expected);
    assert.equal(await page.evaluate(() => window.velmora.exitStatus), row.status);
  }, DESK));
}
