// The page's colours, in its two schemes, and the terminal's font: every
// colour the page shows is here, once. The terminal and the bars take
// theirs; the build writes the style sheet's, the theme colour and the
// manifest's from it; the contrast test holds each against its ground.

/** The terminal's face, and the line field's, which echoes it. */
export const FONT = "'DejaVu Sans Mono', Menlo, Consolas, monospace";

export const SCHEMES = {
  light: {
    // The page around the terminal: its ground and text, the screen's
    // ground, an edge, the focus ring, a button and its text, and a pressed
    // toggle and its text, 3:1 or more from an unpressed one.
    page: { page: '#f4f4f4', text: '#1a1a1a', screen: '#ffffff', edge: '#767676', focus: '#0b5cad',
      button: '#e4e4e4', buttonText: '#1a1a1a', pressed: '#2f5f8f', pressedText: '#ffffff' },
    // xterm.js's theme: 7:1 or better for the text, 3:1 for the scroll thumb.
    terminal: { background: '#ffffff', foreground: '#1a1a1a', cursor: '#1a1a1a', cursorAccent: '#ffffff',
      selectionBackground: '#b3d4fc', selectionForeground: '#000000', scrollbarSliderBackground: '#767676',
      scrollbarSliderHoverBackground: '#5c5c5c', scrollbarSliderActiveBackground: '#404040' },
    // The bars: ground, a bar, a column's range, a changed bar and its notch.
    bars: { ground: '#ffffff', bar: '#2f5f8f', range: '#6f8fb0', changed: '#b3261e', notch: '#1a1a1a' },
  },
  dark: {
    page: { page: '#1e1e1e', text: '#e0e0e0', screen: '#000000', edge: '#8a8a8a', focus: '#7cb7ff',
      button: '#3a3a3a', buttonText: '#f0f0f0', pressed: '#7cb7ff', pressedText: '#1a1a1a' },
    terminal: { background: '#000000', foreground: '#e6e6e6', cursor: '#e6e6e6', cursorAccent: '#000000',
      selectionBackground: '#4d6f99', selectionForeground: '#ffffff', scrollbarSliderBackground: '#8a8a8a',
      scrollbarSliderHoverBackground: '#a6a6a6', scrollbarSliderActiveBackground: '#c2c2c2' },
    bars: { ground: '#000000', bar: '#7fb2e5', range: '#4f7399', changed: '#ff8a65', notch: '#e6e6e6' },
  },
};

/**
 * The page's own colours where the reader asks for more contrast
 * (prefers-contrast: more), over each scheme's: grounds and text at their
 * extremes, edges as dark or as light as the text. The terminal and the
 * bars keep theirs, 7:1 and 3:1 already.
 */
export const MORE = {
  light: { page: '#ffffff', text: '#000000', edge: '#000000', button: '#ffffff', buttonText: '#000000',
    pressed: '#003a70', pressedText: '#ffffff', focus: '#003a70' },
  dark: { page: '#000000', text: '#ffffff', edge: '#ffffff', button: '#000000', buttonText: '#ffffff',
    pressed: '#a8d0ff', pressedText: '#000000', focus: '#a8d0ff' },
};

/** A scheme's colours where the reader asks for more contrast. */
export const raised = (scheme) => ({ ...SCHEMES[scheme], page: { ...SCHEMES[scheme].page, ...MORE[scheme] } });

/** The colour a browser gives its own frame and a splash: the dark scheme's screen, as the icon's ground. */
export const THEME_COLOUR = SCHEMES.dark.page.screen;
/** The ground an installed page opens on, before it is drawn. */
export const BACKGROUND_COLOUR = SCHEMES.dark.page.page;

/**
 * The style sheet's custom properties for the page's colours and font: the
 * light scheme, then the dark one, then each raised.
 */
export function paletteCss() {
  const properties = ({ page }) => Object.entries(page)
    .map(([name, colour]) => `--${name.replace(/[A-Z]/g, (c) => `-${c.toLowerCase()}`)}: ${colour};`).join(' ');
  return `:root { ${properties(SCHEMES.light)} --mono: ${FONT}; }\n`
    + `@media (prefers-color-scheme: dark) { :root { ${properties(SCHEMES.dark)} } }\n`
    + `@media (prefers-contrast: more) { :root { ${properties(raised('light'))} } }\n`
    + `@media (prefers-contrast: more) and (prefers-color-scheme: dark) { :root { ${properties(raised('dark'))} } }\n`
    // Paper is light, and its ink the darkest.
    + `@media print { :root { ${properties(raised('light'))} } }\n`;
}

/** The contrast ratio of two colours "#rrggbb", as WCAG counts it. */
export function contrast(a, b) {
  const luminance = (hex) => {
    const [r, g, b2] = [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16) / 255)
      .map((c) => (c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4));
    return 0.2126 * r + 0.7152 * g + 0.0722 * b2;
  };
  const [light, dark] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (light + 0.05) / (dark + 0.05);
}
