// Makes the one self-contained page: the template with xterm.js's style
// sheet, the program's WebAssembly as data and one script, page.js bundled by esbuild with all it imports (the
// page's modules, xterm.js and its add-on, and the program's module), and
// the licences of xterm.js and its add-on. With a folder, also the site
// for a web server: the same page as index.html, which a server's page may
// install, with its manifest, its icons and the service worker that keeps it.
// Usage: node build-page.mjs MODULE_JS OUTPUT_HTML [SITE_FOLDER]
import { createHash } from 'node:crypto';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { build } from 'esbuild';
import { icon } from './icon.mjs';
import { BACKGROUND_COLOUR, THEME_COLOUR, paletteCss } from '../model/palette.js';
import { grownTextCss } from '../model/size.js';

const [moduleJs, output, site] = process.argv.slice(2);
// The page's folder beside this one, and the packages of web/.
const web = join(dirname(fileURLToPath(import.meta.url)), '..');
const xterm = (name, ...path) => readFileSync(join(web, 'node_modules', '@xterm', name, ...path), 'utf8');

// The Unicode 11 add-on's module builds its tables of widths at its top
// level, thousands of literals parsed and made as the page starts, for
// widths the page asks for only once a key is echoed. Its module is
// bundled inside a function, run when the page makes the add-on.
const unicode11WhenMade = {
  name: 'unicode11-when-made',
  setup(build) {
    build.onLoad({ filter: /[\\/]addon-unicode11\.mjs$/ }, ({ path }) => {
      const source = readFileSync(path, 'utf8');
      const exported = /export\s*\{\s*([\w$]+) as Unicode11Addon\s*\};?/.exec(source);
      if (!exported) throw new Error(`${path} exports no Unicode11Addon`);
      const body = source.replace(exported[0], '');
      return {
        contents: `let made = null;
function make() {
  'use strict';
${body}
  return ${exported[1]};
}
export class Unicode11Addon {
  constructor() {
    made ??= make();
    return new made();
  }
}
`,
        loader: 'js',
      };
    });
  },
};

const bundled = await build({
  entryPoints: [join(web, 'page', 'page.js')],
  bundle: true,
  format: 'iife',
  minify: true,
  legalComments: 'none',
  // The program's module is the tree's own build, named by what page.js imports.
  alias: { 'velmora-program': resolve(moduleJs) },
  write: false,
  logLevel: 'warning',
  plugins: [unicode11WhenMade],
});
// A script may not hold its own end tag.
const script = (text) => text.replace(/<\/(script)/gi, '<\\/$1');
// An HTML comment may not hold two hyphens in a row.
const comment = (text) => text.replace(/--/g, '- -');

// The program's WebAssembly comes in this many data blocks, in turn, so
// that the page can show it coming (page/loading.js).
const WASM_PARTS = 10;
function wasmParts(base64) {
  const size = Math.ceil(base64.length / WASM_PARTS);
  return Array.from({ length: WASM_PARTS }, (_, k) =>
    `<script type="application/wasm">${base64.slice(k * size, (k + 1) * size)}</script>`).join('\n');
}

const parts = {
  'xterm.css': xterm('xterm', 'css', 'xterm.css'),
  'palette.css': paletteCss(),
  'size.css': grownTextCss(),
  // Emscripten writes the module's WebAssembly beside its JavaScript.
  'velmora.wasm': wasmParts(readFileSync(resolve(moduleJs).replace(/\.js$/, '.wasm')).toString('base64')),
  'page.js': script(bundled.outputFiles[0].text),
  'xterm.LICENSE': comment(`xterm.js:\n${xterm('xterm', 'LICENSE')}\nIts add-on unicode11:\n` +
    xterm('addon-unicode11', 'LICENSE')),
};
// The single file asks for nothing; the site's page for its own files too.
const POLICY = "default-src 'none'; script-src 'unsafe-inline' 'wasm-unsafe-eval'; style-src 'unsafe-inline'; " +
  'img-src data:; font-src data:; connect-src data:';
const SITE_POLICY = "default-src 'none'; script-src 'self' 'unsafe-inline' 'wasm-unsafe-eval'; " +
  "style-src 'unsafe-inline'; img-src 'self' data:; font-src data:; connect-src 'self' data:; " +
  "manifest-src 'self'; worker-src 'self'";
// The site's page registers its service worker where a server serves it.
const SITE_HEAD = `<link rel="manifest" href="manifest.webmanifest">
<meta name="theme-color" content="${THEME_COLOUR}">
<script>
if (/^https?:$/.test(location.protocol) && 'serviceWorker' in navigator) navigator.serviceWorker.register('sw.js');
</script>`;

// The page in ASCII, its markup's other characters as references: a browser
// decodes ASCII at once, and holds the script's text in one byte a character.
// (A style sheet takes no references: one not in ASCII fails the check.)
const markup = (text) =>
  text.replace(/(<style>[\s\S]*?<\/style>)|[^\0-\x7f]/gu, (c, style) => style ?? `&#${c.codePointAt(0)};`);
const ascii = (page) => {
  const other = page.search(/[^\0-\x7f]/);
  if (other >= 0) throw new Error(`the page is not ASCII at ${JSON.stringify(page.slice(other - 40, other + 10))}`);
  return page;
};
let template = markup(readFileSync(join(web, 'page', 'velmora.html'), 'utf8')).replace('@wasm-parts@', WASM_PARTS);
for (const [name, text] of Object.entries(parts)) {
  const mark = name.endsWith('.LICENSE') ? `@${name}@` : name.endsWith('.wasm') ? `<!--@${name}@-->` : `/*@${name}@*/`;
  if (!template.includes(mark)) throw new Error(`the template has no place for ${name}`);
  template = template.replace(mark, () => text);
}
const pageWith = (policy, head) =>
  ascii(template.replace('@policy@', () => policy).replace('<!--@site@-->', () => head));
writeFileSync(output, pageWith(POLICY, ''));

if (site) {
  mkdirSync(site, { recursive: true });
  const files = {
    'index.html': pageWith(SITE_POLICY, SITE_HEAD),
    // The manifest's colours are the palette's.
    'manifest.webmanifest': `${JSON.stringify({
      ...JSON.parse(readFileSync(join(web, 'site', 'manifest.webmanifest'), 'utf8')),
      background_color: BACKGROUND_COLOUR, theme_color: THEME_COLOUR,
    }, null, 2)}\n`,
    'icon-192.png': icon(192),
    'icon-512.png': icon(512),
  };
  // Each release's service worker is its own, named after what it keeps.
  const version = createHash('sha256');
  for (const [name, bytes] of Object.entries(files)) version.update(name).update(bytes);
  files['sw.js'] = readFileSync(join(web, 'site', 'sw.js'), 'utf8')
    .replace('@version@', version.digest('hex').slice(0, 16));
  for (const [name, bytes] of Object.entries(files)) writeFileSync(join(site, name), bytes);
}
