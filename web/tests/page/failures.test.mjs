// A program whose WebAssembly fails, as a school's browser may make it
// fail: WebAssembly turned off, an instance the engine will not make, a
// trap while the program runs. The page says in its status and its voice
// that the program stopped and why, keeps what it showed, offers Relancer,
// and no error escapes to the browser's console.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { theBrowser } from './common.mjs';
import { DESK, open, reading, screen } from '../session.mjs';

/** A page whose `script` runs before the page's own; resolves once it has said a failure. */
async function failing(script, act = async () => {}) {
  const { page, seen: { errors } } = await open(theBrowser(), DESK, { script, wait: false });
  await act(page);
  await page.waitForFunction(() => window.velmora?.failure, { timeout: 30000 });
  const seen = await page.evaluate(() => ({
    status: document.getElementById('status').textContent,
    spoken: [...document.querySelectorAll('#spoken p')].map((p) => p.textContent),
    again: !document.getElementById('again').hidden,
  }));
  return { page, errors, seen };
}

function assertSaid({ errors, seen }, words) {
  assert.match(seen.status, /^Le programme s’est arrêté : /);
  assert.ok(seen.status.includes(words), seen.status);
  assert.match(seen.status, /« Relancer le programme »/);
  assert.equal(seen.spoken.at(-1), seen.status, 'the voice says it too');
  assert.ok(seen.again, 'Relancer offered');
  assert.deepEqual(errors, []);
}

test('WebAssembly turned off: said, Relancer offered', async () => {
  const failed = await failing('delete window.WebAssembly;');
  try {
    assertSaid(failed, 'n’a pas pu compiler son WebAssembly');
    assert.match(failed.seen.status, /ReferenceError/);
  } finally {
    await failed.page.close();
  }
});

test('an instance the engine will not make: said, and Relancer tries again', async () => {
  // The first instance is refused, as by a device short of memory; the next is made.
  const failed = await failing(`{
    const instantiate = WebAssembly.instantiate;
    let refused = 0;
    WebAssembly.instantiate = (...args) => refused++ === 0
      ? Promise.reject(new RangeError('WebAssembly.instantiate(): Out of memory')) : instantiate(...args);
  }`);
  try {
    assertSaid(failed, 'n’a pas pu démarrer son WebAssembly');
    assert.match(failed.seen.status, /RangeError : WebAssembly\.instantiate\(\): Out of memory/);
    await failed.page.click('#again');
    await reading(failed.page, 1);
    assert.ok((await screen(failed.page)).endsWith(' Saisir votre Choix :'));
  } finally {
    await failed.page.close();
  }
});

test('a trap while the program runs: said, and the screen kept as it was', async () => {
  // The program's memory wiped while it waits at the menu: its next step traps.
  const failed = await failing(`{
    const instantiate = WebAssembly.instantiate;
    WebAssembly.instantiate = async (...args) => {
      const made = await instantiate(...args);
      window.programMemory = Object.values((made.instance ?? made).exports).find((e) => e instanceof WebAssembly.Memory);
      return made;
    };
  }`, async (page) => {
    await reading(page, 1);
    const before = await screen(page);
    // Its data and its stack, in the first megabytes.
    await page.evaluate(() => { new Uint8Array(window.programMemory.buffer).fill(0, 0, 1 << 23); });
    await page.keyboard.type('1');
    await page.keyboard.press('Enter');
    page.shownBefore = before;
  });
  try {
    assertSaid(failed, 'son WebAssembly s’est arrêté sur une erreur');
    assert.match(failed.seen.status, /RuntimeError/);
    assert.equal(await screen(failed.page), `${failed.page.shownBefore} 1`);
    assert.equal(await failed.page.evaluate(() => window.velmora.exitStatus), null);
  } finally {
    await failed.page.close();
  }
});
