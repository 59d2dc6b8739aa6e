// The browser smoke test: the built page in headless Chromium on a phone's screen (390×844 CSS
// pixels, pixel ratio 3, touch), driven over the DevTools protocol through a pipe. The main
// screen must appear, a tap on START must begin a race, and a touch drag must move the player;
// the state is read through the dump the page exposes. Then the WebGL context is lost and given
// back, a picture of the race is kept, and the page is left and opened again: the saved record
// must come back.
//
//   node web/smoke_test.mjs --build build-web [--screenshot FILE] [--chromium PATH]
//
// Prints the start-up time (navigation to the first frame drawn) and the frame times of the
// race. Exits 0 when every check held, 1 when one failed, 2 on bad arguments.
import { spawn } from 'node:child_process';
import { createReadStream, existsSync, mkdtempSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, normalize, resolve, sep } from 'node:path';

const Width = 390;
const Height = 844;
const PixelRatio = 3;

function parseArguments(argv) {
  const options = { build: null, screenshot: null, chromium: 'chromium' };
  for (let i = 0; i < argv.length; i += 2) {
    const [name, value] = [argv[i], argv[i + 1]];
    if (value === undefined) usage(`${name} needs a value`);
    if (name === '--build') options.build = resolve(value);
    else if (name === '--screenshot') options.screenshot = resolve(value);
    else if (name === '--chromium') options.chromium = value;
    else usage(`unknown option ${name}`);
  }
  if (!options.build) usage('--build is required');
  if (!existsSync(join(options.build, 'index.html'))) usage(`${options.build} has no index.html (make web)`);
  return options;
}

function usage(message) {
  console.error(`smoke_test: ${message}\nusage: node web/smoke_test.mjs --build DIR [--screenshot FILE] [--chromium PATH]`);
  process.exit(2);
}

// The build folder over HTTP on a free port of the loopback address; only files under it.
const MimeTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.json': 'application/json', '.svg': 'image/svg+xml',
};
function serve(root) {
  const server = createServer((request, response) => {
    const path = normalize(join(root, decodeURIComponent(new URL(request.url, 'http://x').pathname)));
    if (!path.startsWith(root + sep) || !existsSync(path) || !statSync(path).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': MimeTypes[extname(path)] ?? 'application/octet-stream' });
    createReadStream(path).pipe(response);
  });
  return new Promise((done) => server.listen(0, '127.0.0.1', () => done(server)));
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

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

class Page {
  constructor(tools, sessionId) {
    this.tools = tools;
    this.sessionId = sessionId;
  }

  send(method, params = {}) { return this.tools.send(method, params, this.sessionId); }

  async evaluate(expression) {
    const result = await this.send('Runtime.evaluate', { expression, returnByValue: true });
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

  state() { return this.evaluate('JSON.stringify(Module.state())').then((text) => JSON.parse(text ?? 'null')); }

  touch(type, x, y) {
    const touchPoints = type === 'touchEnd' ? [] : [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
    return this.send('Input.dispatchTouchEvent', { type, touchPoints });
  }
}

function player(state) {
  const unit = state?.units?.find((u) => u.player);
  if (!unit) throw new Error('the state holds no player');
  return unit;
}

const checks = { passed: 0, failed: 0 };
function check(what, holds, detail = '') {
  if (holds) {
    checks.passed++;
    console.log(`ok: ${what}`);
  } else {
    checks.failed++;
    console.log(`FAILED: ${what}${detail ? ` (${detail})` : ''}`);
  }
  return holds;
}

async function run(page, url, options) {
  await page.send('Emulation.setDeviceMetricsOverride',
    { width: Width, height: Height, deviceScaleFactor: PixelRatio, mobile: true, screenOrientation: { type: 'portraitPrimary', angle: 0 } });
  await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  await page.send('Runtime.enable');
  await page.send('Page.enable');
  await page.send('Page.navigate', { url });

  // The main screen, and how long after the navigation its first frame was drawn.
  const firstFrameMs = await page.until('the main screen',
    `(() => { try { const s = Module.state();
        return s && s.screens.shown.includes('Main') && Module.firstFrameMs !== undefined ? Module.firstFrameMs : null;
      } catch (e) { return null; } })()`, 90);
  check('the main screen appears', true);
  console.log(`start: first frame drawn ${firstFrameMs.toFixed(0)} ms after the navigation began`);

  const fonts = await page.until('the fallback fonts', 'Module.fontsArrived === true ? true : null', 60)
    .catch(() => false);
  check('the fallback fonts arrive after the start and reach the game', fonts === true);

  const canvas = await page.evaluate(`(() => { const r = Module.canvas.getBoundingClientRect();
      return { x: r.left, y: r.top, width: r.width, height: r.height, pixels: [Module.canvas.width, Module.canvas.height] }; })()`);
  check('the canvas fills the phone\'s screen at its pixel ratio',
    canvas.width === Width && canvas.height === Height &&
    canvas.pixels[0] === Width * PixelRatio && canvas.pixels[1] === Height * PixelRatio, JSON.stringify(canvas));
  const scrolls = await page.evaluate('document.documentElement.scrollHeight > innerHeight || document.documentElement.scrollWidth > innerWidth');
  check('the page does not scroll', scrolls === false);

  // A tap on START, where the game says the button is.
  const start = await page.until('the START button', 'JSON.stringify(Module.element("StartButton"))', 10)
    .then((text) => JSON.parse(text));
  check('START is shown', start !== null);
  const tapX = canvas.x + start.x + start.width / 2, tapY = canvas.y + start.y + start.height / 2;
  await page.touch('touchStart', tapX, tapY);
  await sleep(120);
  await page.touch('touchEnd', tapX, tapY);
  const running = await page.until('the race running',
    `(() => { const s = Module.state(); return s.level && s.level.running ? true : null; })()`, 30)
    .catch(() => false);
  if (!check('a tap on START begins a race', running === true)) return;

  // A drag straight up from the middle of the screen: the runner heads down its own lane (to the
  // right it would meet a heavier rival and be knocked down).
  await page.evaluate('Module._tolvane_reset_stats()');
  const raceStarted = Date.now();
  await sleep(500);
  const before = player(await page.state()).position;
  const from = { x: canvas.x + canvas.width / 2, y: canvas.y + canvas.height * 0.7 };
  await page.touch('touchStart', from.x, from.y);
  for (let step = 1; step <= 30; step++) {
    const t = Math.min(step / 10, 1);
    await page.touch('touchMove', from.x, from.y - 160 * t);
    await sleep(60);
  }
  const runner = player(await page.state());
  const during = runner.position;
  await page.touch('touchEnd', from.x, from.y - 160);
  const moved = Math.hypot(during[0] - before[0], during[2] - before[2]);
  check('a touch drag moves the player forward', moved > 1 && during[2] > before[2],
    `from ${JSON.stringify(before)} to ${JSON.stringify(during)}, ${runner.state}`);

  // The frame's own work, and how often the browser asked for one (headless Chromium paces its
  // frames by its software rasteriser).
  const report = await page.evaluate('Module.stats()');
  const seconds = (Date.now() - raceStarted) / 1000;
  const frames = Number(/frames (\d+)/.exec(report)?.[1] ?? 0);
  console.log(`race: ${report}; ${(frames / seconds).toFixed(1)} frames a second over ${seconds.toFixed(1)} s`);

  await loseAndRestoreTheContext(page);

  // Two thirds of the phone's pixels: sharp enough to judge, small enough to keep.
  const shot = await page.send('Page.captureScreenshot',
    { format: 'png', clip: { x: 0, y: 0, width: Width, height: Height, scale: 2 / 3 }, captureBeyondViewport: false });
  if (options.screenshot) {
    writeFileSync(options.screenshot, Buffer.from(shot.data, 'base64'));
    console.log(`wrote ${options.screenshot}`);
  }
  await leaveAndComeBack(page, url);
}

// The browser takes the WebGL context away (as a phone does under memory pressure): the game
// stands still until it comes back, then goes on drawing. The picture taken after this shows
// that everything was made again.
async function loseAndRestoreTheContext(page) {
  const lose = `Module.canvas.getContext('webgl2').getExtension('WEBGL_lose_context')`;
  if (!check('the context can be lost on purpose', await page.evaluate(`${lose} !== null`))) return;
  await page.evaluate(`window.tolvaneLoser = ${lose}; tolvaneLoser.loseContext(); true`);
  await sleep(300);
  const stopped = (await page.state()).time;
  await sleep(700);
  check('nothing runs while the context is lost', (await page.state()).time === stopped);
  await page.evaluate('tolvaneLoser.restoreContext(); true');
  const resumed = await page.until('the game after the context came back',
    `Module.state().time > ${stopped} ? true : null`, 20).catch(() => false);
  check('the game goes on once the context is back', resumed === true);
}

// Leaving the page saves the game; opening it again starts from that record.
async function leaveAndComeBack(page, url) {
  const before = (await page.state()).game;
  await page.send('Page.navigate', { url: 'about:blank' });
  await sleep(500);
  await page.send('Page.navigate', { url });
  const after = await page.until('the main screen again',
    `(() => { try { const s = Module.state(); return s && s.screens.shown.includes('Main') ? s.game : null; }
      catch (e) { return null; } })()`, 90);
  const stored = await page.evaluate(`localStorage.getItem('tolvane.prefs')`);
  check('the record is kept in the page\'s storage', typeof stored === 'string' && stored.startsWith('{'));
  check('the game comes back as it was left', JSON.stringify(after) === JSON.stringify(before),
    `left ${JSON.stringify(before)}, found ${JSON.stringify(after)}`);
}

async function main() {
  const options = parseArguments(process.argv.slice(2));
  const server = await serve(options.build);
  const url = `http://127.0.0.1:${server.address().port}/index.html`;
  const profile = mkdtempSync(join(tmpdir(), 'tolvane-chromium-'));
  const chromium = spawn(options.chromium, [
    '--headless=new', '--no-sandbox', '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--remote-debugging-pipe', `--user-data-dir=${profile}`, '--no-first-run', '--no-default-browser-check',
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding', '--mute-audio',
    `--window-size=${Width},${Height}`, 'about:blank',
  ], { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
  let chromiumLog = '';
  chromium.stderr.on('data', (chunk) => { chromiumLog = (chromiumLog + chunk).slice(-4000); });
  const exited = new Promise((done) => chromium.on('exit', done));
  chromium.on('error', (error) => { console.error(`smoke_test: cannot start ${options.chromium}: ${error.message}`); process.exit(1); });

  const tools = new DevTools(chromium);
  const pageErrors = [];
  tools.onEvent((message) => {
    if (message.method === 'Runtime.exceptionThrown') {
      pageErrors.push(message.params.exceptionDetails.exception?.description ?? message.params.exceptionDetails.text);
    } else if (message.method === 'Runtime.consoleAPICalled' && message.params.type === 'error') {
      console.log(`page console: ${message.params.args.map((a) => a.value ?? a.description).join(' ')}`);
    }
  });
  const timeout = setTimeout(() => {
    console.log('FAILED: the smoke test did not finish within 240 s');
    chromium.kill('SIGKILL');
    process.exit(1);
  }, 240_000);
  try {
    const { targetId } = await tools.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await tools.send('Target.attachToTarget', { targetId, flatten: true });
    await run(new Page(tools, sessionId), url, options);
  } catch (error) {
    check('the smoke test ran to its end', false, error.message);
    if (chromiumLog) console.log(`chromium said, last:\n${chromiumLog}`);
  }
  check('the page threw nothing', pageErrors.length === 0, pageErrors.join('; '));
  clearTimeout(timeout);
  tools.send('Browser.close').catch(() => {});
  await Promise.race([exited, sleep(5000)]);
  if (chromium.exitCode === null) chromium.kill('SIGKILL');
  server.close();
  rmSync(profile, { recursive: true, force: true });
  console.log(`${checks.passed} passed, ${checks.failed} failed`);
  process.exit(checks.failed === 0 ? 0 : 1);
}

main();
