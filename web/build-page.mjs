// Makes the one self-contained page: the template with xterm.js's style
// sheet and one script, page.js bundled by esbuild with all it imports (the
// page's modules, xterm.js and its add-ons, and the program's module), and
// the licences of xterm.js and its add-ons.
// Usage: node build-page.mjs MODULE_JS OUTPUT_HTML
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { build } from 'esbuild';

const [moduleJs, output] = process.argv.slice(2);
const here = dirname(fileURLToPath(import.meta.url));
const xterm = (name, ...path) => readFileSync(join(here, 'node_modules', '@xterm', name, ...path), 'utf8');

const bundled = await build({
  entryPoints: [join(here, 'page.js')],
  bundle: true,
  format: 'iife',
  minify: true,
  legalComments: 'none',
  // The program's module is the tree's own build, named by what page.js imports.
  alias: { 'velmora-program': resolve(moduleJs) },
  write: false,
  logLevel: 'warning',
});
// A script may not hold its own end tag.
const script = (text) => text.replace(/<\/(script)/gi, '<\\/$1');
// An HTML comment may not hold two hyphens in a row.
const comment = (text) => text.replace(/--/g, '- -');

const parts = {
  'xterm.css': xterm('xterm', 'css', 'xterm.css'),
  'page.js': script(bundled.outputFiles[0].text),
  'xterm.LICENSE': comment(`xterm.js:\n${xterm('xterm', 'LICENSE')}\nThe add-ons fit and unicode11:\n` +
    xterm('addon-fit', 'LICENSE')),
};
let page = readFileSync(join(here, 'velmora.html'), 'utf8');
for (const [name, text] of Object.entries(parts)) {
  const mark = name.endsWith('.LICENSE') ? `@${name}@` : `/*@${name}@*/`;
  if (!page.includes(mark)) throw new Error(`the template has no place for ${name}`);
  page = page.replace(mark, () => text);
}
writeFileSync(output, page);
