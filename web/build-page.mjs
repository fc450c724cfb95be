// Makes the one self-contained page: the template with xterm.js, its style
// sheet, its add-ons and their licences, the program's module and the page's
// glue inlined. The glue is the page's own script with the pure modules it
// uses before it, in one function scope: each module a namespace named by
// its file (`output.read`), so that their names never meet.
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
// The pure modules, each after those it imports.
const MODULES = ['line', 'output', 'pass', 'screen', 'speech', 'bars', 'sound', 'run'];
// A module as a namespace of the glue's scope: its exports are what the
// namespace holds, and its imports of other modules read theirs.
function namespace(name) {
  const text = readFileSync(join(here, `${name}.js`), 'utf8');
  const exported = [...text.matchAll(/^export (?:async )?(?:function|const|let|class) (\w+)/gm)].map((m) => m[1]);
  const body = text
    .replace(/^import \{([^}]*)\} from '\.\/(\w+)\.js';$/gm, (_, names, from) => {
      if (MODULES.indexOf(from) < 0 || MODULES.indexOf(from) > MODULES.indexOf(name)) {
        throw new Error(`${name}.js imports ${from}.js, which does not come before it`);
      }
      return `const {${names}} = ${from};`;
    })
    .replace(/^export /gm, '');
  if (/^import /m.test(body)) throw new Error(`${name}.js imports what the page does not hold`);
  return `const ${name} = (() => {\n${body}\nreturn { ${exported.join(', ')} };\n})();`;
}
// An HTML comment may not hold two hyphens in a row.
const comment = (text) => text.replace(/--/g, '- -');

const parts = {
  'xterm.css': xterm('xterm', 'css', 'xterm.css'),
  'xterm.js': script(xterm('xterm', 'lib', 'xterm.js')),
  'addons.js': script(xterm('addon-fit', 'lib', 'addon-fit.js') + '\n' +
    xterm('addon-unicode11', 'lib', 'addon-unicode11.js')),
  'velmora.js': script(readFileSync(moduleJs, 'utf8')),
  'page.js': script(`(function () {\n'use strict';\n${MODULES.map(namespace).join('\n')}\n` +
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
