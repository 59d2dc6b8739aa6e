// What the page's browser tests and measurements share: the build folder served by our own
// server (tools/web/serve.py, as `make serve-web` serves it), headless Chromium driven over the
// DevTools protocol through a pipe, and a page in it emulating a phone.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

export const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const Source = dirname(dirname(fileURLToPath(import.meta.url)));

// The server on a free port of the loopback address; `stop()` ends it (the page then has only
// its offline copy).
export function serveSite(folder) {
  const child = spawn('python3', [join(Source, 'tools/web/serve.py'), folder, '--port', '0'],
    { stdio: ['ignore', 'pipe', 'pipe'] });
  const log = [];
  child.stderr.on('data', (chunk) => log.push(...chunk.toString().split('\n').filter(Boolean)));
  return new Promise((done, fail) => {
    child.on('error', fail);
    child.on('exit', (code) => fail(new Error(`the site server stopped (${code}): ${log.slice(-3).join('; ')}`)));
    child.stdout.on('data', (chunk) => {
      const match = /http:\/\/[0-9.]+:(\d+)\//.exec(chunk.toString());
      if (!match) return;
      child.removeAllListeners('exit');
      done({
        url: `http://127.0.0.1:${match[1]}/`,
        log,
        stop: () => new Promise((stopped) => {
          if (child.exitCode !== null || child.signalCode !== null) return stopped();
          child.on('exit', () => stopped());
          child.kill('SIGTERM');
        }),
      });
    });
  });
}

// The DevTools protocol over Chromium's pipe: JSON messages ended by a NUL byte, written to its
// file descriptor 3 and read from its 4.
class DevTools {
  constructor(child) {
    this._in = child.stdio[3];
    this._nextId = 1;
    this._waiting = new Map();
    this._listeners = [];
    let pending = '';
    child.stdio[4].on('data', (chunk) => {
      pending += chunk.toString('utf8');
      let end;
      while ((end = pending.indexOf('\0')) >= 0) {
        this._receive(JSON.parse(pending.slice(0, end)));
        pending = pending.slice(end + 1);
      }
    });
  }

  _receive(message) {
    if (message.id === undefined) {
      for (const listener of this._listeners) listener(message);
      return;
    }
    const waiter = this._waiting.get(message.id);
    this._waiting.delete(message.id);
    if (message.error) waiter.fail(new Error(`${waiter.method}: ${message.error.message}`));
    else waiter.done(message.result);
  }

  onEvent(listener) { this._listeners.push(listener); }

  send(method, params = {}, sessionId = undefined) {
    const id = this._nextId++;
    this._in.write(JSON.stringify({ id, method, params, sessionId }) + '\0');
    return new Promise((done, fail) => this._waiting.set(id, { done, fail, method }));
  }
}

export async function launchChromium(command = 'chromium') {
  const profile = mkdtempSync(join(tmpdir(), 'tolvane-chromium-'));
  const child = spawn(command, [
    '--headless=new', '--no-sandbox', '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--remote-debugging-pipe', `--user-data-dir=${profile}`, '--no-first-run', '--no-default-browser-check',
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding', '--mute-audio',
    '--window-size=412,915', 'about:blank',
  ], { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
  let log = '';
  child.stderr.on('data', (chunk) => { log = (log + chunk).slice(-4000); });
  const exited = new Promise((done) => child.on('exit', done));
  await new Promise((done, fail) => { child.on('spawn', done); child.on('error', fail); });
  const tools = new DevTools(child);
  return {
    tools,
    log: () => log,
    // A page of its own storage, caches and service workers, as a first visit has them.
    async open() {
      const { browserContextId } = await tools.send('Target.createBrowserContext');
      const { targetId } = await tools.send('Target.createTarget', { url: 'about:blank', browserContextId });
      const { sessionId } = await tools.send('Target.attachToTarget', { targetId, flatten: true });
      const page = new Page(tools, sessionId);
      page.close = () => tools.send('Target.disposeBrowserContext', { browserContextId }).catch(() => {});
      await page.send('Runtime.enable');
      await page.send('Page.enable');
      return page;
    },
    async close() {
      tools.send('Browser.close').catch(() => {});
      await Promise.race([exited, sleep(5000)]);
      if (child.exitCode === null) child.kill('SIGKILL');
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

export class Page {
  constructor(tools, sessionId) {
    this.tools = tools;
    this.sessionId = sessionId;
    this.errors = [];
    tools.onEvent((message) => {
      if (message.sessionId !== sessionId) return;
      if (message.method === 'Runtime.exceptionThrown') {
        const details = message.params.exceptionDetails;
        this.errors.push(details.exception?.description ?? details.text);
      }
    });
  }

  send(method, params = {}) { return this.tools.send(method, params, this.sessionId); }

  // A phone's screen: CSS size, pixel ratio, touch, and how far its notch and home bar reach.
  async emulate({ width, height, ratio, top = 0, bottom = 0, left = 0 }) {
    const type = width > height ? 'landscapePrimary' : 'portraitPrimary';
    await this.send('Emulation.setDeviceMetricsOverride',
      { width, height, deviceScaleFactor: ratio, mobile: true, screenOrientation: { type, angle: width > height ? 90 : 0 } });
    await this.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    await this.send('Emulation.setSafeAreaInsetsOverride', { insets: { top, bottom, left, right: 0 } });
  }

  async evaluate(expression) {
    const result = await this.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (result.exceptionDetails) return undefined;
    return result.result.value;
  }

  // Polls `expression` until it gives something other than null or undefined.
  async until(what, expression, seconds) {
    const deadline = Date.now() + seconds * 1000;
    for (;;) {
      const value = await this.evaluate(expression);
      if (value !== null && value !== undefined) return value;
      if (Date.now() > deadline) throw new Error(`${what}: not seen within ${seconds} s`);
      await sleep(100);
    }
  }

  // Opens the page and waits for the main screen's first frame; the milliseconds from the
  // navigation to it.
  async openGame(url, seconds = 90) {
    await this.send('Page.navigate', { url });
    return this.until('the main screen',
      `(() => { try { const s = Module.state();
          return s && s.screens.shown.includes('Main') && Module.firstFrameMs !== undefined ? Module.firstFrameMs : null;
        } catch (e) { return null; } })()`, seconds);
  }

  state() { return this.evaluate('JSON.stringify(Module.state())').then((text) => JSON.parse(text ?? 'null')); }

  // Where the game shows an interface element, in CSS pixels of the page; null when it does not.
  async element(name) {
    const text = await this.evaluate(`(() => { const e = Module.element(${JSON.stringify(name)});
        if (!e) return 'null'; const r = Module.canvas.getBoundingClientRect();
        return JSON.stringify({ x: r.left + e.x, y: r.top + e.y, width: e.width, height: e.height }); })()`);
    return JSON.parse(text ?? 'null');
  }

  async waitForElement(name, seconds = 10) {
    const deadline = Date.now() + seconds * 1000;
    for (;;) {
      const found = await this.element(name);
      if (found) return found;
      if (Date.now() > deadline) throw new Error(`${name}: not shown within ${seconds} s`);
      await sleep(100);
    }
  }

  touch(type, x, y) {
    const touchPoints = type === 'touchEnd' ? [] : [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
    return this.send('Input.dispatchTouchEvent', { type, touchPoints });
  }

  async tap(x, y) {
    await this.touch('touchStart', x, y);
    await sleep(80);
    await this.touch('touchEnd', x, y);
  }

  async tapElement(name) {
    const e = await this.waitForElement(name);
    await this.tap(e.x + e.width / 2, e.y + e.height / 2);
  }

  // A drag straight up from the lower middle of the canvas for about two seconds: the runner
  // heads down its own lane.
  async runForward(canvas, steps = 30) {
    const from = { x: canvas.x + canvas.width / 2, y: canvas.y + canvas.height * 0.7 };
    await this.touch('touchStart', from.x, from.y);
    for (let step = 1; step <= steps; step++) {
      await this.touch('touchMove', from.x, from.y - 160 * Math.min(step / 10, 1));
      await sleep(60);
    }
    await this.touch('touchEnd', from.x, from.y - 160);
  }

  canvas() {
    return this.evaluate(`(() => { const r = Module.canvas.getBoundingClientRect();
        return { x: r.left, y: r.top, width: r.width, height: r.height, pixels: [Module.canvas.width, Module.canvas.height] }; })()`);
  }
}
