// The browser build end to end in headless Chromium: the page is served from 127.0.0.1, the
// canvas is read back pixel for pixel and compared with the headless machine's shot of the
// same steps, and the page's own states (closed, stopped) are checked.
//
//   node web_test.mjs --site DIR --program PATH/laborion [--chromium PATH]
//
// Prints one line a check and closes with "N passed, N failed".
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

import {chromium} from 'playwright-core';

import {decodePng} from './png.mjs';

const WIDTH = 640;
const HEIGHT = 400;
// The machine's arrow (see DrawPointer) fits in this box with its tip at the mouse position.
const POINTER_WIDTH = 12;
const POINTER_HEIGHT = 19;

function parseArguments(argv) {
  const options = {chromium: 'chromium'};
  for (let i = 0; i < argv.length; i += 2) {
    const name = argv[i].replace(/^--/, '');
    options[name] = argv[i + 1];
  }
  for (const needed of ['site', 'program']) {
    if (!options[needed]) throw new Error(`--${needed} is needed`);
  }
  return options;
}

const options = parseArguments(process.argv.slice(2));
const workDir = fs.mkdtempSync(path.join(os.tmpdir(), 'laborion-web-'));

// --- Serving the site --------------------------------------------------------------------

const TYPES = {'.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
               '.css': 'text/css; charset=utf-8', '.wasm': 'application/wasm'};

function serve(root) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = path.join(root, name === '/' ? 'index.html' : name);
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end('not found');
      return;
    }
    const type = TYPES[path.extname(file)] || 'application/octet-stream';
    response.writeHead(200, {'Content-Type': type, 'Cache-Control': 'no-store'});
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve(server));
  });
}

// --- Reference pictures from the headless machine ----------------------------------------

let scriptCount = 0;
// Runs the headless machine on a script whose last command is `shot`; returns its picture.
function headlessShot(lines) {
  const n = ++scriptCount;
  const shot = path.join(workDir, `expected-${n}.png`);
  const script = path.join(workDir, `script-${n}.txt`);
  fs.writeFileSync(script, [...lines, `shot ${shot}`, ''].join('\n'));
  const run = spawnSync(options.program, ['--headless', '--script', script], {encoding: 'utf8'});
  if (run.error) throw run.error;
  if (!fs.existsSync(shot)) {
    throw new Error(`the headless machine made no picture (status ${run.status}): ${run.stderr}`);
  }
  const picture = decodePng(fs.readFileSync(shot));
  if (picture.width !== WIDTH || picture.height !== HEIGHT) {
    throw new Error('the reference is not 640 x 400');
  }
  return picture.rgb;
}

// --- The page ----------------------------------------------------------------------------

async function canvasPixels(page) {
  const base64 = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    }
    return btoa(text);
  });
  return Buffer.from(base64, 'base64');
}

// Differences between the canvas (RGBA) and a reference (RGB). Inside `pointer` (the
// arrow's box) a pixel may also be the arrow's black or white.
function compare(rgba, rgb, pointer) {
  let differences = 0;
  let first = null;
  for (let y = 0; y < HEIGHT; ++y) {
    for (let x = 0; x < WIDTH; ++x) {
      const i = (y * WIDTH + x) * 4;
      const j = (y * WIDTH + x) * 3;
      const actual = [rgba[i], rgba[i + 1], rgba[i + 2]];
      const expected = [rgb[j], rgb[j + 1], rgb[j + 2]];
      if (actual.every((v, k) => v === expected[k])) continue;
      const inPointer = pointer && x >= pointer.x && x < pointer.x + POINTER_WIDTH &&
                        y >= pointer.y && y < pointer.y + POINTER_HEIGHT;
      const arrowColour = actual.every((v) => v === 0) || actual.every((v) => v === 255);
      if (inPointer && arrowColour) continue;
      ++differences;
      if (!first) first = {x, y, actual, expected};
    }
  }
  return {differences, first};
}

// The canvas matches the reference within `millis` (blinking text shows only half the time).
async function expectPicture(page, reference, pointer, millis = 3000) {
  const until = Date.now() + millis;
  let best = null;
  for (;;) {
    const result = compare(await canvasPixels(page), reference, pointer);
    if (result.differences === 0) return;
    if (!best || result.differences < best.differences) best = result;
    if (Date.now() > until) break;
    await page.waitForTimeout(100);
  }
  const f = best.first;
  throw new Error(`${best.differences} pixels differ from the headless machine, first at ` +
                  `(${f.x}, ${f.y}): rgb(${f.actual}) instead of rgb(${f.expected})`);
}

function status(page) {
  return page.evaluate(() => ({...window.laborion}));
}

async function waitForStatus(page, predicate, arg, what, timeout = 30000) {
  try {
    await page.waitForFunction(predicate, arg, {timeout, polling: 20});
  } catch (e) {
    throw new Error(`timed out waiting for ${what}; status ${JSON.stringify(await status(page))}`);
  }
}

// The program has read the mouse since mouse read `since` and sleeps at a mouse read with
// everything shown: it polls only when an event or a blink wakes it.
function waitForIdlePoll(page, since) {
  return waitForStatus(page, (p) => laborion.polls > p && laborion.waiting === 'mouse' &&
                                    laborion.idle, since, 'an idle mouse read');
}

// Waits until the program reads the keyboard with nothing typed left over.
function waitForKeyEntry(page) {
  return waitForStatus(page, () => laborion.waiting === 'key' && laborion.pendingKeys === 0, null,
                       'a number entry');
}

async function openPage(browser, base, query = '') {
  const context = await browser.newContext({viewport: {width: 1280, height: 800},
                                            deviceScaleFactor: 1});
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error') page.errors.push(message.text());
  });
  await page.goto(base + '/' + query);
  return page;
}

async function closePage(page) {
  const errors = page.errors;
  await page.context().close();
  if (errors.length) throw new Error(`the page reported errors: ${errors.join('; ')}`);
}

async function waitForMenu(page) {
  await waitForStatus(page, () => laborion.firstPollMillis != null, null, 'the first mouse read');
}

// Page coordinates of the middle of machine pixel (x, y).
async function pagePoint(page, x, y) {
  const box = await page.locator('#screen').boundingBox();
  return [box.x + (x + 0.5) * box.width / WIDTH, box.y + (y + 0.5) * box.height / HEIGHT];
}

async function moveTo(page, x, y) {
  const [px, py] = await pagePoint(page, x, y);
  await page.mouse.move(px, py);
}

// A quick click: down and up at once, as a hurried user makes it.
async function clickAt(page, x, y) {
  await moveTo(page, x, y);
  await page.mouse.down();
  await page.mouse.up();
}

// --- Checks ------------------------------------------------------------------------------

const counts = {passed: 0, failed: 0};

async function check(name, body) {
  try {
    await body();
    ++counts.passed;
    console.log(`ok - ${name}`);
  } catch (error) {
    ++counts.failed;
    console.log(`FAIL - ${name}: ${error.message}`);
  }
}

async function main() {
  const server = await serve(path.resolve(options.site));
  const base = `http://127.0.0.1:${server.address().port}`;
  const browser = await chromium.launch({
    executablePath: options.chromium,
    args: ['--no-sandbox'],
  });
  try {
    await check('the menu on the canvas matches the headless machine', async () => {
      const page = await openPage(browser, base);
      await waitForMenu(page);
      const box = await page.locator('#screen').boundingBox();
      if (box.width !== 2 * WIDTH || box.height !== 2 * HEIGHT) {
        throw new Error(`canvas shown at ${box.width} x ${box.height}, not twice 640 x 400`);
      }
      const {firstPollMillis, readyMillis} = await status(page);
      console.log(`# program ready ${readyMillis.toFixed(0)} ms, first mouse read ` +
                  `${firstPollMillis.toFixed(0)} ms after the page started loading`);
      const before = (await status(page)).polls;
      await moveTo(page, 300, 160);
      await waitForIdlePoll(page, before);
      await expectPicture(page, headlessShot(['move 300 160']), {x: 300, y: 160});
      await closePage(page);
    });

    await check('a hydrochloric acid calculation matches the headless machine', async () => {
      const page = await openPage(browser, base);
      await waitForMenu(page);
      await clickAt(page, 90, 230);
      await waitForKeyEntry(page);
      // 10 through key presses (with a mistake taken back), 100 in full-width digits as an
      // input method composes and commits them.
      await page.keyboard.type('12');
      await page.keyboard.press('Backspace');
      await page.keyboard.type('0');
      await page.keyboard.press('Enter');
      await waitForKeyEntry(page);
      const ime = await page.context().newCDPSession(page);
      for (const text of ['１', '１０', '１００']) {
        await ime.send('Input.imeSetComposition', {text, selectionStart: text.length,
                                                   selectionEnd: text.length});
      }
      await ime.send('Input.insertText', {text: '１００'});
      await page.keyboard.press('Enter');
      await waitForStatus(page, () => laborion.waiting === 'mouse' && laborion.pendingKeys === 0,
                          null, 'the answers', 60000);
      await waitForIdlePoll(page, (await status(page)).polls - 1);
      await expectPicture(page, headlessShot(['click 90 230', 'type 10\\n', 'type 100\\n']),
                          {x: 90, y: 230});
      // The typing clicks sounded: the first click started the audio.
      const beeper = await page.evaluate(() => ({state: Module.laborionBeeper.context?.state,
                                                 played: Module.laborionBeeper.played}));
      if (beeper.state !== 'running' || !(beeper.played > 0)) {
        throw new Error(`no tones played (audio ${beeper.state}, ${beeper.played} tones)`);
      }
      await closePage(page);
    });

    await check('the exit button shows the farewell, then the page is closed and can start again',
                async () => {
      const page = await openPage(browser, base);
      await waitForMenu(page);
      // One pixel beside the button: nothing happens.
      let before = (await status(page)).polls;
      await clickAt(page, 499, 350);
      await waitForIdlePoll(page, before);
      const after = await status(page);
      if (after.state !== 'running' || after.waiting !== 'mouse') {
        throw new Error(`a click beside the exit button did something: ${JSON.stringify(after)}`);
      }
      // Its corner: the farewell for 2 seconds.
      await clickAt(page, 500, 350);
      await waitForStatus(page, () => laborion.waiting === 'timed' || laborion.state !== 'running',
                          null, 'the farewell');
      await expectPicture(page, headlessShot(['click 500 350']), null, 1500);
      await waitForStatus(page, () => laborion.state === 'closed', null, 'the closed page', 10000);
      if (!(await page.locator('#restart').isVisible())) throw new Error('no way to start again');
      if (await page.locator('#screen').isVisible()) throw new Error('the canvas still shows');
      await page.locator('#restart').click();
      await waitForMenu(page);
      await waitForIdlePoll(page, 0);
      await closePage(page);
    });

    await check('without a mouse driver the page shows error 68', async () => {
      const page = await openPage(browser, base, '?nomouse');
      await waitForStatus(page, () => window.laborion.state === 'stopped', null, 'the error stop');
      const {stopCode, message} = await status(page);
      const expected = 'デバイスが準備されていません(ERR=68)';
      if (stopCode !== 68) throw new Error(`stopped with code ${stopCode}`);
      if (message !== expected) throw new Error(`message "${message}"`);
      const shown = await page.locator('#notice-text').textContent();
      if (shown !== expected) throw new Error(`the page says "${shown}"`);
      await expectPicture(page, headlessShot(['nomouse']), null, 0);
      await closePage(page);
    });
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(workDir, {recursive: true, force: true});
  }
  console.log(`${counts.passed} passed, ${counts.failed} failed`);
  process.exitCode = counts.failed ? 1 : 0;
}

main().catch((error) => {
  console.log(`FAIL - the test itself: ${error.stack || error}`);
  console.log(`${counts.passed} passed, ${counts.failed + 1} failed`);
  process.exitCode = 1;
});
