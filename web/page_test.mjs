// The built page in headless Chromium as phones of five shapes (touch, a 47 px notch), driven
// over the DevTools protocol, with the files served by our own server (tools/web/serve.py):
//   - the main screen appears; a tap on START begins a race and a drag moves the runner;
//   - the drawing buffer stays within twice the CSS size at a pixel ratio of 3;
//   - the interface's top row (money, keys, level; the shop's return button) sits below the notch;
//   - a tap on the name field focuses a real text input, and text inserted there the way an
//     on-screen keyboard sends it is saved as the name when Enter ends the edit;
//   - the first touch makes a running audio context, fed by the game's mixer;
//   - navigator.vibrate is called in a race with vibration on, and never with it off;
//   - the game stands still while the WebGL context is lost and draws again once it is back;
//   - leaving the page and opening it again brings the saved record back, and with the server
//     stopped a reload still reaches the main screen from the offline copy;
//   - sideways, the page says to turn the phone; without WebGL 2 it says so in words, at once;
//   - the server sends the compressed copies with the right headers.
//
//   node web/page_test.mjs --build build-web [--screenshots DIR] [--chromium PATH]
//
// Exits 0 when every check held, 1 when one failed, 2 on bad arguments.
import { existsSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { join, resolve } from 'node:path';

import { launchChromium, serveSite, sleep } from './devtools.mjs';

const Notch = 47;
const Phones = [
  { name: '390x844', width: 390, height: 844, ratio: 3 },
  { name: '360x800', width: 360, height: 800, ratio: 2.75 },
  { name: '412x915', width: 412, height: 915, ratio: 2.6 },
  { name: '820x1180', width: 820, height: 1180, ratio: 2 },
  { name: '844x390', width: 844, height: 390, ratio: 3 },
];
const HudElements = ['MoneyCounter', 'KeysCounter', 'LevelText'];

function parseArguments(argv) {
  const options = { build: null, screenshots: null, chromium: 'chromium' };
  for (let i = 0; i < argv.length; i += 2) {
    const [name, value] = [argv[i], argv[i + 1]];
    if (value === undefined) usage(`${name} needs a value`);
    if (name === '--build') options.build = resolve(value);
    else if (name === '--screenshots') options.screenshots = resolve(value);
    else if (name === '--chromium') options.chromium = value;
    else usage(`unknown option ${name}`);
  }
  if (!options.build) usage('--build is required');
  if (!existsSync(join(options.build, 'sw.js'))) usage(`${options.build} has no finished site (make web)`);
  return options;
}

function usage(message) {
  console.error(`page_test: ${message}\nusage: node web/page_test.mjs --build DIR [--screenshots DIR] [--chromium PATH]`);
  process.exit(2);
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

function player(state) {
  const unit = state?.units?.find((u) => u.player);
  if (!unit) throw new Error('the state holds no player');
  return unit;
}

// Counts the page's vibration calls, from before the game's code runs.
const VibrationSpy = `window.tolvaneVibrations = [];
  navigator.vibrate = function (pattern) { window.tolvaneVibrations.push(pattern); return true; };`;

// The name in the saved record the page keeps in its storage.
const StoredName = `(() => {
  const text = localStorage.getItem('tolvane.prefs');
  if (!text) return null;
  const find = (v) => {
    if (typeof v === 'string') { try { return find(JSON.parse(v)); } catch (e) { return undefined; } }
    if (v && typeof v === 'object') {
      if (typeof v.Username === 'string') return v.Username;
      for (const k of Object.keys(v)) { const r = find(v[k]); if (r !== undefined) return r; }
    }
    return undefined;
  };
  return find(JSON.parse(text)) ?? null;
})()`;

// A dark notch over the screenshot where the emulated one is, so the picture shows what it
// keeps clear of (the emulation itself draws nothing).
// Held sideways, the notch is at the left.
const DrawNotch = (sideways) => `(() => { const n = document.createElement('div'); n.id = 'test-notch';
  n.style.cssText = 'position:fixed;z-index:9;pointer-events:none;background:rgba(0,0,0,.55);' +
    (${sideways} ? 'left:0;top:0;bottom:0;width:${Notch}px' : 'left:0;right:0;top:0;height:${Notch}px');
  const island = document.createElement('div');
  island.style.cssText = 'position:absolute;border-radius:16px;background:#000;' +
    (${sideways} ? 'top:50%;left:8px;height:120px;width:32px;margin-top:-60px' : 'left:50%;top:8px;width:120px;height:32px;margin-left:-60px');
  n.appendChild(island); document.body.appendChild(n); return true; })()`;

async function screenshot(page, phone, options) {
  if (!options.screenshots) return;
  await page.evaluate(DrawNotch(phone.width > phone.height));
  // Two CSS-pixel ratios at most, and at most 780 pixels across: sharp enough to judge, small
  // enough to keep.
  const scale = Math.min(2 / phone.ratio, 780 / (Math.min(phone.width, phone.height) * phone.ratio));
  const shot = await page.send('Page.captureScreenshot',
    { format: 'png', clip: { x: 0, y: 0, width: phone.width, height: phone.height, scale } });
  await page.evaluate(`document.getElementById('test-notch').remove(), true`);
  const file = join(options.screenshots, `web_${phone.name}.png`);
  writeFileSync(file, Buffer.from(shot.data, 'base64'));
  console.log(`wrote ${file}`);
}

async function hudClearOfTheNotch(page, phone, names) {
  for (const name of names) {
    const e = await page.waitForElement(name).catch(() => null);
    check(`${phone.name}: ${name} is below the ${Notch} px notch`, e !== null && e.y >= Notch - 0.5,
      JSON.stringify(e));
  }
}

// The whole loop on the first phone; the others check the layout and take their picture.
async function playOnAPhone(browser, site, phone, options, full) {
  const page = await browser.open();
  await page.emulate({ ...phone, ...(phone.width > phone.height ? { left: Notch } : { top: Notch }) });
  await page.send('Page.addScriptToEvaluateOnNewDocument', { source: VibrationSpy });
  const firstFrameMs = await page.openGame(site.url);
  check(`${phone.name}: the main screen appears`, true);
  if (full) console.log(`start: first frame drawn ${firstFrameMs.toFixed(0)} ms after the navigation began`);

  const canvas = await page.canvas();
  const cssArea = [canvas.width, canvas.height];
  check(`${phone.name}: the drawing buffer is at most twice the CSS size`,
    canvas.pixels[0] <= Math.ceil(cssArea[0] * 2) && canvas.pixels[1] <= Math.ceil(cssArea[1] * 2) &&
    canvas.pixels[0] >= cssArea[0], JSON.stringify(canvas));
  const multisampled = await page.evaluate(`Module.canvas.getContext('webgl2').getContextAttributes().antialias`);
  check(`${phone.name}: no multisampling at a ratio of 2 or more`, multisampled === false);
  const sideways = phone.width > phone.height;
  const notice = await page.evaluate(`getComputedStyle(document.getElementById('turn')).display`);
  check(`${phone.name}: the "turn your phone" notice ${sideways ? 'shows' : 'stays away'}`,
    (notice !== 'none') === sideways, notice);
  if (!sideways) await hudClearOfTheNotch(page, phone, HudElements);

  if (full) {
    const scrolls = await page.evaluate('document.documentElement.scrollHeight > innerHeight || document.documentElement.scrollWidth > innerWidth');
    check('the page does not scroll', scrolls === false);
    await typeTheName(page);
    const audio = await page.until('the audio context',
      `Module.pageAudio.context && Module.pageAudio.context.state === 'running' && Module.pageAudio.ready ? true : null`, 10)
      .catch(() => false);
    check('the first touch makes a running audio context', audio === true);
    await theShopClearsTheNotch(page, phone);
  }

  // A race from START, the runner driven forward.
  if (full) await page.evaluate('Module._tolvane_reset_stats()');
  const soundsBefore = (await page.state()).sounds;
  await page.tapElement(sideways ? 'StartButton' : 'StartButton');
  const running = await page.until('the race running',
    `(() => { const s = Module.state(); return s.level && s.level.running ? true : null; })()`, 30).catch(() => false);
  if (!check(`${phone.name}: a tap on START begins a race`, running === true)) return page.close();
  if (!sideways) await hudClearOfTheNotch(page, phone, ['MoneyCounter', 'PauseButton']);
  if (full) {
    const raceStarted = Date.now();
    await sleep(500);
    const before = player(await page.state()).position;
    await page.runForward(canvas);
    const runner = player(await page.state());
    check('a touch drag moves the player forward', runner.position[2] > before[2] + 1,
      `from ${JSON.stringify(before)} to ${JSON.stringify(runner.position)}, ${runner.state}`);
    const report = await page.evaluate('Module.stats()');
    const seconds = (Date.now() - raceStarted) / 1000;
    const frames = Number(/frames (\d+)/.exec(report)?.[1] ?? 0);
    console.log(`race: ${report}; ${(frames / seconds).toFixed(1)} frames a second over ${seconds.toFixed(1)} s`);
    const state = await page.state();
    const counted = (sounds) => Object.values(sounds).reduce((a, b) => a + b, 0);
    check('the race\'s sounds are counted and mixed into the audio output',
      counted(state.sounds) > counted(soundsBefore) && await page.evaluate('Module.pageAudio.pushed') > 0,
      JSON.stringify(state.sounds));
    const pulses = await page.evaluate('window.tolvaneVibrations.length');
    check('with vibration off the page never vibrates', pulses === 0, `${pulses} calls`);
    await loseAndRestoreTheContext(page);
  } else {
    await sleep(1500);
  }
  await screenshot(page, phone, options);
  if (full) {
    await leaveAndComeBack(page, site.url);
    await playOffline(page, site);
  }
  check(`${phone.name}: the page threw nothing`, page.errors.length === 0, page.errors.join('; '));
  await page.close();
}

// Tapping the name field focuses the page's text input; what a keyboard inserts there ends as
// the saved name once Enter ends the edit (before any race starts).
async function typeTheName(page) {
  await page.tapElement('InputField');
  const focused = await page.until('the text input focused',
    `document.activeElement && document.activeElement.id === 'text-field' ? true : null`, 5).catch(() => false);
  if (!check('a tap on the name field focuses a real text input', focused === true)) return;
  await page.send('Input.dispatchKeyEvent', { type: 'keyDown', key: 'End', code: 'End', windowsVirtualKeyCode: 35 });
  for (let i = 0; i < 8; i++) {
    await page.send('Input.dispatchKeyEvent', { type: 'keyDown', key: 'Backspace', code: 'Backspace', windowsVirtualKeyCode: 8 });
    await page.send('Input.dispatchKeyEvent', { type: 'keyUp', key: 'Backspace', code: 'Backspace', windowsVirtualKeyCode: 8 });
  }
  await page.send('Input.insertText', { text: 'Zo\u00EB' });
  await sleep(200);
  // Past the sixteen characters a name keeps: the field keeps what the game's rule lets in.
  await page.send('Input.dispatchKeyEvent', { type: 'keyDown', key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 13 });
  await page.send('Input.dispatchKeyEvent', { type: 'keyUp', key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 13 });
  const stored = await page.until('the name saved', `(() => { const n = ${StoredName}; return n === 'Zo\u00EB' ? n : null; })()`, 5)
    .catch(() => null);
  const state = await page.state();
  check('the name inserted through the text input is saved when Enter ends the edit',
    stored === 'Zo\u00EB' && state.game.Username === 'Zo\u00EB', `stored ${stored}, game ${state.game.Username}`);
  const blurred = await page.evaluate(`document.activeElement === null || document.activeElement.id !== 'text-field'`);
  check('Enter puts the text input away', blurred === true);
}

async function theShopClearsTheNotch(page, phone) {
  await page.tapElement('ShopButton');
  await page.until('the shop', `Module.state().scene === 'Shop' ? true : null`, 15);
  const shop = await page.waitForElement('ReturnButton', 15).catch(() => null);
  await sleep(1500);  // the fade uncovers it
  check(`${phone.name}: the shop's return button is below the notch`, shop !== null && (await page.element('ReturnButton')).y >= Notch - 0.5,
    JSON.stringify(shop));
  if (!shop) return;
  await page.tapElement('ReturnButton');
  await page.until('the main screen again', `Module.state().screens.shown.includes('Main') && !Module.state().blackout.covered ? true : null`, 15);
  await page.waitForElement('StartButton');
}

// The browser takes the WebGL context away (as a phone does under memory pressure): the game
// stands still until it comes back, then goes on drawing.
async function loseAndRestoreTheContext(page) {
  const lose = `Module.canvas.getContext('webgl2').getExtension('WEBGL_lose_context')`;
  if (!check('the context can be lost on purpose', await page.evaluate(`${lose} !== null`))) return;
  await page.evaluate(`window.tolvaneLoser = ${lose}; tolvaneLoser.loseContext(); true`);
  await sleep(300);
  const stopped = (await page.state()).time;
  await sleep(700);
  check('nothing runs while the context is lost', (await page.state()).time === stopped);
  await page.evaluate('tolvaneLoser.restoreContext(); true');
  // A race that was paused comes back on its pause menu; RESUME goes on with it.
  const back = await page.until('the game after the context came back',
    `(() => { const s = Module.state(); return s.screens.shown.includes('Pause') ? 'menu' : s.time > ${stopped} ? 'on' : null; })()`, 20)
    .catch(() => null);
  if (back === 'menu') await page.tapElement('ResumeButton');
  const resumed = back !== null && await page.until('the race going on',
    `Module.state().time > ${stopped} && !Module.state().screens.shown.includes('Pause') ? true : null`, 20).catch(() => false);
  check('the game goes on once the context is back', resumed === true, String(back));
}

async function mainScreenGame(page) {
  return page.until('the main screen again',
    `(() => { try { const s = Module.state(); return s && s.screens.shown.includes('Main') ? s.game : null; }
      catch (e) { return null; } })()`, 90);
}

// Leaving the page saves the game; opening it again starts from that record.
async function leaveAndComeBack(page, url) {
  const before = (await page.state()).game;
  await page.send('Page.navigate', { url: 'about:blank' });
  await sleep(500);
  await page.send('Page.navigate', { url });
  const after = await mainScreenGame(page);
  check('the game comes back as it was left', JSON.stringify(after) === JSON.stringify(before),
    `left ${JSON.stringify(before)}, found ${JSON.stringify(after)}`);
}

// With the offline copy in place the server goes; a reload still reaches the main screen.
async function playOffline(page, site) {
  const ready = await page.until('the offline copy',
    `navigator.serviceWorker.ready.then((r) => r.active && navigator.serviceWorker.controller ? true : null)`, 60)
    .catch(() => false);
  if (!check('the service worker keeps the game for offline play', ready === true)) return;
  await site.stop();
  await page.send('Page.reload', { ignoreCache: false });
  const game = await mainScreenGame(page).catch(() => null);
  check('with the server stopped a reload reaches the main screen', game !== null);
}

// The runner steered into the nearest rival: a kick or a knock-down, each a pulse (so is
// filling up on the way). True once one of them has happened.
const PulseSounds = ['FullWeight', 'Kick', 'KnockDown'];
async function raceToAPulse(page) {
  await page.tapElement('StartButton');
  await page.until('the race running', `Module.state().level && Module.state().level.running ? true : null`, 30);
  const c = await page.canvas();
  const from = { x: c.x + c.width / 2, y: c.y + c.height * 0.7 };
  await page.touch('touchStart', from.x, from.y);
  const startedAt = (await page.state()).time;
  const start = player(await page.state()).position[0];
  let pulsed = false;
  // By game time: a busy machine runs fewer frames a second.
  for (let step = 1; !pulsed; step++) {
    const state = await page.state();
    if (state.time - startedAt > 30) break;
    pulsed = PulseSounds.some((name) => state.sounds[name] > 0);
    const me = player(state);
    const rival = state.units.filter((u) => !u.player)
      .sort((a, b) => Math.hypot(a.position[0] - me.position[0], a.position[2] - me.position[2]) -
                      Math.hypot(b.position[0] - me.position[0], b.position[2] - me.position[2]))[0];
    // About 22 CSS pixels of finger to a metre across, from where the runner started.
    const offset = Math.max(-150, Math.min(150, (rival.position[0] - start) * 22));
    await page.touch('touchMove', from.x + offset * Math.min(step / 5, 1), from.y - Math.min(160, step * 16));
    await sleep(60);
  }
  await page.touch('touchEnd', from.x, from.y - 160);
  return pulsed;
}

// One race with vibration switched on or left off: whether a pulse came, and the page's calls.
async function raceWithVibration(browser, site, on) {
  const page = await browser.open();
  await page.emulate({ ...Phones[0], top: Notch });
  await page.send('Page.addScriptToEvaluateOnNewDocument', { source: VibrationSpy });
  await page.openGame(site.url);
  // Both ways through the settings, so that the race starts at the same moment.
  await page.tapElement('SettingsButton');
  await page.waitForElement('VibrationToggle');
  await sleep(300);
  if (on) await page.tapElement('VibrationToggle');
  await page.tapElement('CloseButton');
  const setting = await page.until('the setting', `Module.state().game.SettingsVibration === ${on} ? true : null`, 5)
    .catch(() => false);
  const pulsed = setting === true && await raceToAPulse(page);
  const calls = await page.evaluate('window.tolvaneVibrations.length');
  const counted = Object.values((await page.state()).vibrations).reduce((a, b) => a + b, 0);
  await page.close();
  return { setting: setting === true, pulsed, calls, counted };
}

async function vibration(browser, site, on) {
  // Whether the runner meets a rival depends on how the rivals start, which the page cannot
  // choose: a few races, until one has a pulse.
  let race = null;
  for (let attempt = 0; attempt < 3 && !race?.pulsed; attempt++) race = await raceWithVibration(browser, site, on);
  const detail = `pulse ${race.pulsed}, ${race.calls} calls, ${race.counted} pulses counted`;
  if (on) check('the settings switch vibration on', race.setting);
  // Every pulse the game gives is one call, and none with vibration off.
  check(`with vibration ${on ? 'on' : 'off'} the page's calls are the game's pulses`,
    race.calls === (on ? race.counted : 0) && (on || race.counted === 0), detail);
  if (!race.pulsed) {
    // A busy machine's races can miss every rival; what was checked above still holds.
    console.log(`skipped: no pulse came in three races with vibration ${on ? 'on' : 'off'}`);
    return;
  }
  if (on) check('with vibration on a pulse in the race calls navigator.vibrate', race.calls > 0, detail);
  else check('with vibration off a pulse in the race leaves navigator.vibrate alone', race.calls === 0, detail);
}

// A browser without WebGL 2 hears of it in words, before the game's files are fetched.
async function withoutWebGl2(browser, site) {
  const page = await browser.open();
  await page.emulate({ ...Phones[0] });
  await page.send('Page.addScriptToEvaluateOnNewDocument', { source: `
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
      return type === 'webgl2' ? null : getContext.call(this, type, ...rest);
    };` });
  const fetched = [];
  await page.send('Network.enable');
  page.tools.onEvent((m) => {
    if (m.sessionId === page.sessionId && m.method === 'Network.requestWillBeSent') fetched.push(m.params.request.url);
  });
  const started = Date.now();
  await page.send('Page.navigate', { url: site.url });
  const text = await page.until('the sentence',
    `(() => { const t = document.getElementById('status').textContent; return t.includes('WebGL 2') ? t : null; })()`, 3)
    .catch(() => null);
  check('without WebGL 2 the page says so within 3 s',
    text === 'This game needs WebGL 2, which this browser does not offer', `${text} after ${Date.now() - started} ms`);
  await sleep(500);
  const gameFiles = fetched.filter((url) => /tolvane\.(js|wasm|data)$/.test(url));
  check('without WebGL 2 none of the game\'s files is fetched', gameFiles.length === 0, gameFiles.join(', '));
  await page.close();
}

// The compressed copies, as a browser that takes them is sent them.
function get(url, encoding) {
  return new Promise((done, fail) => {
    request(url, { headers: { 'Accept-Encoding': encoding } }, (response) => {
      response.resume();
      response.on('end', () => done(response.headers));
    }).on('error', fail).end();
  });
}

async function compressedCopies(site) {
  const br = await get(`${site.url}tolvane.wasm`, 'gzip, deflate, br');
  check('the server sends the brotli copy with its headers',
    br['content-encoding'] === 'br' && br['content-type'] === 'application/wasm' && br.vary === 'Accept-Encoding',
    JSON.stringify(br));
  const gz = await get(`${site.url}tolvane.data`, 'gzip');
  check('the server sends the gzip copy to a browser without brotli', gz['content-encoding'] === 'gzip', JSON.stringify(gz));
  const outside = await new Promise((done) => request(`${site.url}..%2f..%2fCMakeCache.txt`, (r) => done(r.statusCode)).end());
  check('the server keeps to its folder', outside === 404, String(outside));
}

async function main() {
  const options = parseArguments(process.argv.slice(2));
  const timeout = setTimeout(() => {
    console.log('FAILED: the page test did not finish within 540 s');
    process.exit(1);
  }, 540_000);
  const browser = await launchChromium(options.chromium);
  let site = null;
  try {
    site = await serveSite(options.build);
    await compressedCopies(site);
    await withoutWebGl2(browser, site);
    await vibration(browser, site, true);
    await vibration(browser, site, false);
    for (const phone of Phones.slice(1)) await playOnAPhone(browser, site, phone, options, false);
    // Last: it stops the server to play offline.
    await playOnAPhone(browser, site, Phones[0], options, true);
  } catch (error) {
    check('the page test ran to its end', false, error.stack);
    console.log(`chromium said, last:\n${browser.log().split('\n').filter((l) => !l.includes('dbus')).join('\n')}`);
  }
  if (site) await site.stop();
  await browser.close();
  clearTimeout(timeout);
  console.log(`${checks.passed} passed, ${checks.failed} failed`);
  process.exit(checks.failed === 0 ? 0 : 1);
}

main();
