// Makes the one self-contained page: the template with xterm.js, its style
// sheet, its add-ons and their licences, the program's module and the page's
// glue inlined. The glue is the page's own script with the pure modules it
// uses (the line discipline, the speech) before it, in one function scope.
// Usage: node build-page.mjs MODULE_JS OUTPUT_HTML
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const [moduleJs, output] = process.argv.slice(2);
const here = dirname(fileURLToPath(import.meta.url));
const xterm = (name, ...path) => readFileSync(join(here, 'node_modules', '@xterm', name, ...path), 'utf8');

// A script may not hold its own end tag; source maps are not shipped.
const script = (text) =>
  text.replace(/^\/\/# sourceMappingURL=.*$/gm, '').replace(/<\/(script)/gi, '<\\/$1');
// A module's exports become plain declarations of the glue's scope.
const unexported = (file) => readFileSync(join(here, file), 'utf8').replace(/^export /gm, '');
// An HTML comment may not hold two hyphens in a row.
const comment = (text) => text.replace(/--/g, '- -');

const parts = {
  'xterm.css': xterm('xterm', 'css', 'xterm.css'),
  'xterm.js': script(xterm('xterm', 'lib', 'xterm.js')),
  'addons.js': script(xterm('addon-fit', 'lib', 'addon-fit.js') + '\n' +
    xterm('addon-unicode11', 'lib', 'addon-unicode11.js')),
  'velmora.js': script(readFileSync(moduleJs, 'utf8')),
  'page.js': script(`(function () {\n'use strict';\n${unexported('line.js')}\n${unexported('speech.js')}\n` +
    `${readFileSync(join(here, 'page.js'), 'utf8')}\n})();`),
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
