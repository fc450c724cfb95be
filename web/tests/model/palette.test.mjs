// Every colour the page shows, held against the ground it stands on, in both
// schemes: text and the terminal's text at 7:1 or 4.5:1 as WCAG's AAA and
// AA ask, what a reader must see of a control or a bar at 3:1 (1.4.11).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { MORE, SCHEMES, contrast, paletteCss, raised } from '../../model/palette.js';

const pairs = ({ page, terminal, bars }) => [
  ['the page\'s text', page.text, page.page, 7],
  ['a button\'s text', page.buttonText, page.button, 4.5],
  ['a pressed toggle\'s text', page.pressedText, page.pressed, 4.5],
  ['a pressed toggle against an unpressed one', page.pressed, page.button, 3],
  ['an edge on the page', page.edge, page.page, 3],
  ['an edge on the screen', page.edge, page.screen, 3],
  ['the focus ring on the page', page.focus, page.page, 3],
  ['the focus ring on the screen', page.focus, page.screen, 3],
  ['the terminal\'s text', terminal.foreground, terminal.background, 7],
  ['the cursor', terminal.cursor, terminal.background, 3],
  ['selected text', terminal.selectionForeground, terminal.selectionBackground, 4.5],
  ...['scrollbarSliderBackground', 'scrollbarSliderHoverBackground', 'scrollbarSliderActiveBackground']
    .map((name) => [`the scroll thumb (${name})`, terminal[name], terminal.background, 3]),
  ...['bar', 'range', 'changed', 'notch'].map((name) => [`the bars' ${name}`, bars[name], bars.ground, 3]),
];

for (const [scheme, colours] of Object.entries(SCHEMES)) {
  test(`every colour of the ${scheme} scheme stands out from its ground`, () => {
    for (const [what, colour, ground, least] of pairs(colours)) {
      assert.ok(contrast(colour, ground) >= least, `${what}: ${contrast(colour, ground).toFixed(2)}:1 < ${least}:1`);
    }
    // The terminal and the bars stand on the screen's ground.
    assert.equal(colours.terminal.background, colours.page.screen);
    assert.equal(colours.bars.ground, colours.page.screen);
  });
}

for (const scheme of Object.keys(SCHEMES)) {
  test(`more contrast asked for raises every pair of the page's own colours in the ${scheme} scheme`, () => {
    const plain = pairs(SCHEMES[scheme]);
    const more = pairs(raised(scheme));
    for (const [i, [what, colour, ground, least]] of more.entries()) {
      const was = contrast(plain[i][1], plain[i][2]);
      const now = contrast(colour, ground);
      assert.ok(now >= least, `${what}: ${now.toFixed(2)}:1 < ${least}:1`);
      assert.ok(now >= was, `${what}: ${now.toFixed(2)}:1, down from ${was.toFixed(2)}:1`);
    }
    // The text, the edges and the buttons' text at least 15:1.
    const { page } = raised(scheme);
    for (const [what, colour, ground] of [['text', page.text, page.page], ['an edge', page.edge, page.page],
      ['a button\'s text', page.buttonText, page.button], ['an edge on the screen', page.edge, page.screen]]) {
      assert.ok(contrast(colour, ground) >= 15, `${what}: ${contrast(colour, ground).toFixed(2)}:1`);
    }
  });
}

test('the style sheet gets every colour of the page, in both schemes and raised', () => {
  const css = paletteCss();
  for (const page of [...Object.values(SCHEMES).map((scheme) => scheme.page), ...Object.values(MORE)]) {
    for (const colour of Object.values(page)) assert.ok(css.includes(colour), colour);
  }
  assert.match(css, /--button-text: #1a1a1a;/);
  assert.match(css, /@media \(prefers-color-scheme: dark\)/);
  assert.match(css, /@media \(prefers-contrast: more\) and \(prefers-color-scheme: dark\) \{ :root \{ --page: #000000;/);
});
