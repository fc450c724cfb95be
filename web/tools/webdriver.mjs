// The few calls of puppeteer's the page's tests make, over WebDriver, for
// WebKitGTK (WebKitWebDriver driving MiniBrowser, from Debian's packages,
// under xvfb-run). Each page is a session of its own. WebDriver has no
// events and no script run before a page's own: the page is served over
// http from this machine's loopback by a server of the driver's, which puts
// the scripts to run first at the head of the page, one of them noting the
// page's errors, and notes every request; both are told to the page's
// listeners when it closes.
import { spawn } from 'node:child_process';
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { fileURLToPath } from 'node:url';

/** A new session's wait for the driver's answer, and how many times it is asked for. */
const SESSION_MS = 60000;
const SESSION_TRIES = 3;

const KEYS = { Enter: '\uE007', Backspace: '\uE003', Tab: '\uE004', Control: '\uE009', Shift: '\uE008' };
const keyOf = (name) => KEYS[name] ?? (name.startsWith('Key') ? name.slice(3).toLowerCase() : name);

// Noted in the page from its first script on: its errors, as a browser's console would show them.
const RECORDER = `window.__velmoraErrors = [];
addEventListener('error', (e) => window.__velmoraErrors.push(String(e.message)));
addEventListener('unhandledrejection', (e) => window.__velmoraErrors.push(String(e.reason)));
{ const error = console.error.bind(console); console.error = (...a) => { window.__velmoraErrors.push(a.join(' ')); error(...a); }; }
addEventListener('securitypolicyviolation', (e) => window.__velmoraErrors.push('policy: ' + e.violatedDirective));`;

async function call(base, method, path, body, signal = undefined) {
  const response = await fetch(`${base}${path}`, {
    method, headers: { 'Content-Type': 'application/json' }, body: body === undefined ? undefined : JSON.stringify(body),
    signal,
  });
  const { value } = await response.json();
  if (value && value.error) throw new Error(`${value.error}: ${value.message}`);
  return value;
}

class Page {
  constructor(driver, session) {
    Object.assign(this, { driver, session, listeners: { pageerror: [], console: [], request: [] }, scripts: [RECORDER] });
    this.keyboard = {
      type: (text) => this.keys([...text].flatMap((ch) => [{ type: 'keyDown', value: ch }, { type: 'keyUp', value: ch }])),
      press: (key) => this.keys([{ type: 'keyDown', value: keyOf(key) }, { type: 'keyUp', value: keyOf(key) }]),
      down: (key) => this.keys([{ type: 'keyDown', value: keyOf(key) }], false),
      up: (key) => this.keys([{ type: 'keyUp', value: keyOf(key) }]),
    };
    this.held = [];
  }

  path(p) { return `/session/${this.session}${p}`; }
  send(method, p, body) { return call(this.driver.base, method, this.path(p), body); }

  // Key actions; keys held down stay in the actions until they are let go.
  async keys(actions, release = true) {
    this.held.push(...actions.filter((a) => a.type === 'keyDown' && !release));
    const sequence = release ? [...this.held, ...actions] : actions;
    await this.send('POST', '/actions', { actions: [{ type: 'key', id: 'keyboard', actions: sequence }] });
    if (release) {
      this.held = [];
      await this.send('DELETE', '/actions');
    }
  }

  on(event, listener) { this.listeners[event]?.push(listener); }
  async setViewport({ width, height }) { await this.send('POST', '/window/rect', { width, height }); }
  async evaluateOnNewDocument(script) { this.scripts.push(typeof script === 'string' ? script : `(${script})()`); }

  async goto(url) {
    this.url = url;
    await this.send('POST', '/url', { url: this.driver.serve(this, url) });
  }

  async evaluate(fn, ...args) {
    const script = `const done = arguments[arguments.length - 1];
Promise.resolve().then(() => (${fn.toString()}).apply(null, Array.from(arguments).slice(0, -1)))
  .then((value) => done({ value }), (error) => done({ thrown: String(error) }));`;
    const { value, thrown } = await this.send('POST', '/execute/async', { script, args });
    if (thrown !== undefined) throw new Error(thrown);
    return value;
  }

  async $eval(selector, fn) {
    // eslint-disable-next-line no-new-func
    return this.evaluate(new Function('s', `return (${fn.toString()})(document.querySelector(s));`), selector);
  }

  async waitForFunction(fn, { timeout = 30000 } = {}, ...args) {
    const deadline = Date.now() + timeout;
    for (;;) {
      try {
        if (await this.evaluate(fn, ...args)) return;
      } catch (error) {
        if (!/not a function|undefined|null/.test(String(error))) throw error;
      }
      if (Date.now() > deadline) throw new Error(`Waiting failed: ${timeout}ms exceeded`);
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }

  async click(selector) {
    const element = await this.send('POST', '/element', { using: 'css selector', value: selector });
    await this.send('POST', `/element/${Object.values(element)[0]}/click`, {});
  }

  async close() {
    try {
      for (const error of await this.evaluate(() => window.__velmoraErrors ?? [])) {
        for (const listener of this.listeners.pageerror) listener(error);
      }
    } finally {
      for (const url of this.driver.requests.get(this) ?? []) {
        for (const listener of this.listeners.request) listener({ url: () => url });
      }
      await call(this.driver.base, 'DELETE', `/session/${this.session}`);
    }
  }
}

/** A browser over WebKitWebDriver, started under xvfb-run on a port of its own. */
export async function launchWebKit({ binary, driver = 'WebKitWebDriver' }) {
  const port = 20000 + Math.floor(Math.random() * 20000);
  const child = spawn('xvfb-run', ['-a', driver, `--port=${port}`], { stdio: 'ignore', detached: true });
  const base = `http://127.0.0.1:${port}`;
  for (let i = 0; i < 100; ++i) {
    try {
      await call(base, 'GET', '/status');
      break;
    } catch {
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
  }
  // The pages, each at a path of its own, with the scripts to run first.
  const served = new Map();
  const requests = new Map();
  const server = createServer(async (request, response) => {
    const entry = served.get(request.url.split('?')[0]);
    if (!entry) {
      for (const [, { page }] of served) requests.get(page)?.push(`http://loopback${request.url}`);
      response.writeHead(404).end();
      return;
    }
    requests.get(entry.page)?.push(entry.url);
    const html = await readFile(fileURLToPath(entry.url.split('#')[0]), 'utf8');
    const head = entry.page.scripts.map((s) => `<script>${s}</script>`).join('');
    response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
    response.end(html.replace('<head>', `<head>${head}`));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  let pages = 0;
  const browserDriver = {
    base, requests,
    serve(page, url) {
      const path = `/page-${++pages}.html`;
      served.set(path, { page, url });
      requests.set(page, []);
      const hash = url.includes('#') ? url.slice(url.indexOf('#')) : '';
      return `http://127.0.0.1:${server.address().port}${path}${hash}`;
    },
  };
  return {
    async newPage() {
      const capabilities = { alwaysMatch: { browserName: 'MiniBrowser',
        'webkitgtk:browserOptions': { binary, args: ['--automation'] } } };
      // On a loaded machine the driver has been seen to start no browser,
      // and never to answer: a new session is asked for again, a few times.
      for (let tries = 1; ; ++tries) {
        try {
          const { sessionId } = await call(base, 'POST', '/session', { capabilities }, AbortSignal.timeout(SESSION_MS));
          return new Page(browserDriver, sessionId);
        } catch (error) {
          if (error.name !== 'TimeoutError' || tries === SESSION_TRIES) throw error;
        }
      }
    },
    async close() {
      server.close();
      try { process.kill(-child.pid); } catch { /* gone already */ }
    },
  };
}
