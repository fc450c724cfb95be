// The table of the session's sorts, "Bilan", as a teacher meets it: a row
// for each pass with what its sort did, as the program told it; the rows
// kept across Interrompre and Relancer; a real table a screen reader reads
// by rows and columns; a box a phone scrolls; large at a projector; copied
// as tab-separated text.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { onPage, theBrowser } from './common.mjs';
import { PHONE, control, dialogues, ended, reading, startSort, waitProgress } from '../session.mjs';
import { cells, follow, newSummary } from '../../model/summary.js';

const rowsOf = (page) => page.$$eval('#summary-table tbody tr', (trs) => trs.map((tr) => [...tr.cells].map((c) => c.textContent)));

// What the program told of each pass of `input`, as the table's cells but
// the seconds.
function expected(input) {
  const [row] = dialogues(`summary | pipe | | ${input}`);
  const summary = newSummary();
  const passes = [];
  for (const fact of row.facts) {
    if (fact.type === 'pass') {
      passes.push({ ...fact, counts: { comparisons: 0, exchanges: 0, shifts: 0, writes: 0 }, k: 0 });
      follow(summary, { type: 'pass', name: ['PROPAGATION', 'SELECTION', 'INSERTION'][fact.choice - 1], length: fact.length,
        drawings: fact.drawings }, 0);
    }
    if (fact.type !== 'drawing') continue;
    const pass = passes[passes.length - 1];
    for (const name of Object.keys(pass.counts)) pass.counts[name] += fact.steps[name];
    pass.k += 1;
    follow(summary, { type: 'drawn', drawing: { k: pass.k, counts: { ...pass.counts } } }, 0);
    if (pass.k === pass.drawings) follow(summary, { type: 'waits', what: 'return' }, 0);
  }
  return summary.rows.map((r) => cells(r).slice(0, -1));
}

test('a row a pass with what its sort did, kept across Interrompre and Relancer, copied for a spreadsheet', () =>
  onPage(async (page) => {
    await theBrowser().defaultBrowserContext().overridePermissions('file://', ['clipboard-read', 'clipboard-write',
      'clipboard-sanitized-write']);
    assert.equal(await page.$eval('#summary', (e) => e.hidden), true, 'no table before a first pass');
    for (const [i, [choice, length]] of [['1', '5'], ['3', '6']].entries()) {
      await startSort(page, choice, length, { reads: 1 + 3 * i });
      await reading(page, 3 + 3 * i, 60000);
      await page.keyboard.press('Enter');
      await reading(page, 4 + 3 * i);
    }
    const done = expected('1\\n5\\n\\n3\\n6\\n\\n');
    assert.deepEqual((await rowsOf(page)).map((r) => r.slice(0, -1)), done);
    for (const row of await rowsOf(page)) assert.match(row.at(-1), /^\d+,\d$/, 'seconds, as a French spreadsheet reads them');
    // A third pass cut short by Interrompre, then a new run: the rows stay.
    await startSort(page, '2', '30', { reads: 7 });
    await waitProgress(page, /Dessin 3 /);
    await control(page, 'KeyC');
    assert.equal(await ended(page), 130);
    await page.click('#again');
    await reading(page, 1);
    const rows = await rowsOf(page);
    assert.equal(rows.length, 3);
    assert.equal(rows[2][0], 'SELECTION (interrompu)');
    assert.match(rows[2][2], /^\d+ sur 31$/);
    // A table read by rows and columns: heads of columns, a head on each row.
    const heads = await page.$$eval('#summary-table thead th', (ths) => ths.map((th) =>
      [th.scope, th.querySelector('.visually-hidden')?.textContent ?? th.textContent]));
    assert.deepEqual(heads.map(([scope]) => scope), Array(8).fill('col'));
    // What a screen reader names each column by: the whole word.
    const named = await page.$$eval('#summary-table thead th', (ths) => ths.map((th) =>
      [...th.childNodes].filter((n) => n.nodeType === 3 || n.getAttribute('aria-hidden') !== 'true').map((n) => n.textContent).join('')));
    assert.deepEqual(named, heads.map(([, name]) => name));
    assert.equal(await page.$eval('#summary-table tbody tr th', (th) => th.scope), 'row');
    // Copied as tab-separated text, the heads first; the keys stay the program's.
    await page.click('#copy-summary');
    await page.waitForFunction(() => document.getElementById('summary-note').textContent !== '');
    const text = await page.evaluate(() => navigator.clipboard.readText());
    const lines = text.trimEnd().split('\n').map((l) => l.split('\t'));
    assert.deepEqual(lines[0], heads.map(([, name]) => name));
    assert.deepEqual(lines.slice(1, 3).map((l) => l.slice(0, -1)), done);
    assert.equal(await page.evaluate(() => document.activeElement.className), 'xterm-helper-textarea');
  }));

test('on a phone the table scrolls in its box; at a projector it is as large as the page\'s text', async () => {
  for (const [reader, least] of [[PHONE, 0], [{ width: 1920, height: 1080 }, 20]]) {
    await onPage(async (page) => {
      await startSort(page, '3', '4');
      await reading(page, 3, 30000);
      const box = await page.$eval('.summary-box', (e) => ({
        scrolls: e.scrollWidth > e.clientWidth, overflow: getComputedStyle(e).overflowX,
        width: e.getBoundingClientRect().width, font: parseFloat(getComputedStyle(e.querySelector('td')).fontSize),
        page: document.documentElement.scrollWidth <= window.innerWidth,
      }));
      assert.ok(box.page, 'the page itself does not scroll sideways');
      assert.equal(box.overflow, 'auto');
      assert.ok(box.width <= reader.width, `${box.width} px wide`);
      if (least > 0) assert.ok(box.font >= least * 0.9 - 0.5, `${box.font} px at ${reader.width} px`);
    }, reader);
  }
});
