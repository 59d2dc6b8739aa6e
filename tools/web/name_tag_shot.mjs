// A picture of the page in a race with a name typed in Arabic, for looking at its name tag:
// the name goes in through the page's text input as a phone keyboard sends it, then START.
//   NODE_PATH=/usr/share/nodejs node tools/web/name_tag_shot.mjs --build build-web --out shot.png [--name TEXT]
import { writeFileSync } from 'node:fs';
import { resolve } from 'node:path';

import { launchChromium, serveSite, sleep } from '../../web/devtools.mjs';

const options = { build: null, out: null, name: 'مريم عبد الرحمن' };
const argv = process.argv.slice(2);
for (let i = 0; i < argv.length; i += 2) {
  const [key, value] = [argv[i], argv[i + 1]];
  if (value === undefined || !['--build', '--out', '--name'].includes(key)) {
    console.error('usage: node tools/web/name_tag_shot.mjs --build DIR --out FILE.png [--name TEXT]');
    process.exit(2);
  }
  options[key.slice(2)] = key === '--name' ? value : resolve(value);
}
if (!options.build || !options.out) {
  console.error('usage: node tools/web/name_tag_shot.mjs --build DIR --out FILE.png [--name TEXT]');
  process.exit(2);
}

const phone = { width: 390, height: 844, ratio: 2 };
const key = (page, name, virtualKey) =>
  page.send('Input.dispatchKeyEvent', { type: 'keyDown', key: name, code: name, windowsVirtualKeyCode: virtualKey });

const browser = await launchChromium();
const site = await serveSite(options.build);
let failed = false;
try {
  const page = await browser.open();
  await page.emulate(phone);
  await page.openGame(site.url);
  await page.tapElement('InputField');
  await page.until('the text input focused',
    `document.activeElement && document.activeElement.id === 'text-field' ? true : null`, 5);
  await key(page, 'End', 35);
  for (let i = 0; i < 16; i++) await key(page, 'Backspace', 8);
  await page.send('Input.insertText', { text: options.name });
  await sleep(200);
  await key(page, 'Enter', 13);
  const typed = await page.until('the name kept', `(() => { const n = Module.state().game.Username;
    return n === ${JSON.stringify(options.name)} ? n : null; })()`, 5);
  console.log(`name: ${typed}`);
  // The fallback fonts arrive after the start; the race waits for them so every letter is drawn.
  await sleep(1500);
  await page.tapElement('StartButton');
  await page.until('the race running', `(() => { const s = Module.state(); return s.level && s.level.running ? true : null; })()`, 30);
  await sleep(1200);
  const shot = await page.send('Page.captureScreenshot',
    { format: 'png', clip: { x: 0, y: 0, width: phone.width, height: phone.height, scale: 1 } });
  writeFileSync(options.out, Buffer.from(shot.data, 'base64'));
  console.log(`wrote ${options.out}`);
  if (page.errors.length) throw new Error(`the page threw: ${page.errors.join('; ')}`);
  await page.close();
} catch (error) {
  failed = true;
  console.error(`name_tag_shot: ${error.message}`);
}
await site.stop();
await browser.close();
process.exit(failed ? 1 : 0);
