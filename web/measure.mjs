// The browser build's figures for the README, on this machine's headless Chromium:
//   - the bytes fetched before the first frame, as brotli and as gzip;
//   - navigation to the first frame of the main screen, the median of five first visits;
//   - a race's frame work (the game's own time per frame) and the frames a second the page
//     presented, on a 390×844 phone of pixel ratio 3 (drawn at the capped ratio of 2), then the
//     same with the CPU slowed down four times;
//   - the page's memory after that race: the wasm memory and the JavaScript heap.
//
//   node web/measure.mjs --build build-web [--chromium PATH]
import { statSync } from 'node:fs';
import { join, resolve } from 'node:path';

import { launchChromium, serveSite, sleep } from './devtools.mjs';

// What the page loads before the game's first frame (the service worker and the later fonts
// come after, or beside it).
const FirstFrameFiles = ['index.html', 'page.js', 'tolvane.js', 'tolvane.wasm', 'tolvane.data'];
const Phone = { width: 390, height: 844, ratio: 3 };

const options = { build: null, chromium: 'chromium' };
const argv = process.argv.slice(2);
for (let i = 0; i < argv.length; i += 2) {
  if (argv[i] === '--build') options.build = resolve(argv[i + 1]);
  else if (argv[i] === '--chromium') options.chromium = argv[i + 1];
  else {
    console.error('usage: node web/measure.mjs --build DIR [--chromium PATH]');
    process.exit(2);
  }
}
if (!options.build) {
  console.error('usage: node web/measure.mjs --build DIR [--chromium PATH]');
  process.exit(2);
}

const megabytes = (bytes) => (bytes / 1e6).toFixed(2);
for (const suffix of ['.br', '.gz']) {
  const sizes = FirstFrameFiles.map((f) => statSync(join(options.build, f + suffix)).size);
  const total = sizes.reduce((a, b) => a + b, 0);
  console.log(`before the first frame (${suffix.slice(1)}): ${megabytes(total)} MB = ` +
    FirstFrameFiles.map((f, i) => `${f} ${megabytes(sizes[i])}`).join(', '));
}

const browser = await launchChromium(options.chromium);
const site = await serveSite(options.build);
try {
  const starts = [];
  for (let run = 0; run < 5; run++) {
    const page = await browser.open();
    await page.emulate(Phone);
    starts.push(await page.openGame(site.url));
    await page.close();
  }
  starts.sort((a, b) => a - b);
  console.log(`start to the first frame: median ${starts[2].toFixed(0)} ms (${starts.map((s) => s.toFixed(0)).join(', ')})`);

  for (const slowdown of [1, 4]) {
    const page = await browser.open();
    await page.emulate(Phone);
    await page.openGame(site.url);
    await page.send('Emulation.setCPUThrottlingRate', { rate: slowdown });
    await page.tapElement('StartButton');
    await page.until('the race', `Module.state().level && Module.state().level.running ? true : null`, 60);
    await page.evaluate('Module._tolvane_reset_stats()');
    const started = Date.now();
    await page.runForward(await page.canvas(), 60);
    const report = await page.evaluate('Module.stats()');
    const seconds = (Date.now() - started) / 1000;
    const frames = Number(/frames (\d+)/.exec(report)?.[1] ?? 0);
    const pixels = await page.evaluate('[Module.canvas.width, Module.canvas.height].join("×")');
    console.log(`race, CPU ${slowdown}× slower, drawn at ${pixels}: ${report}; ` +
      `${(frames / seconds).toFixed(1)} frames a second presented over ${seconds.toFixed(1)} s`);
    if (slowdown === 1) {
      await page.send('Performance.enable');
      const { metrics } = await page.send('Performance.getMetrics');
      const heap = metrics.find((m) => m.name === 'JSHeapUsedSize')?.value ?? 0;
      const wasm = await page.evaluate('HEAP8.length');
      console.log(`memory after the race: wasm ${megabytes(wasm)} MB, JavaScript heap ${megabytes(heap)} MB`);
    }
    await page.close();
    await sleep(200);
  }
} finally {
  await site.stop();
  await browser.close();
}
process.exit(0);
