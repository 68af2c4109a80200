// The browser build end to end in headless Chromium: the page is served from 127.0.0.1 (and
// opened from its folder), the canvas is read back pixel for pixel and compared with the
// headless machine's shot of the same steps, and the page's own states (closed, stopped),
// its offline copy, fitting, touch, printing and text for screen readers are checked.
//
//   node web_test.mjs --site DIR --program PATH/laborion [--chromium PATH] [--pdftoppm PATH]
//                     [--glyph-tool PATH/make_glyph_table] [--only TEXT]
//   (--only: only the checks whose names hold TEXT; the glyph tool is by default the one
//   beside the program's build, which writes the native code page 932 readings)
//
// Prints one line a check and closes with "N passed, N failed".
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import {chromium} from 'playwright-core';

import {checks, closePage, collectErrors, parseArguments, serve} from './harness.mjs';
import {decodePng} from './png.mjs';

const WIDTH = 640;
const HEIGHT = 400;
// The machine's arrow (see DrawPointer) fits in this box with its tip at the mouse position.
const POINTER_WIDTH = 12;
const POINTER_HEIGHT = 19;

const options = parseArguments(process.argv.slice(2), {chromium: 'chromium', pdftoppm: 'pdftoppm'});
options['glyph-tool'] ||= path.join(path.dirname(options.program), '..', 'tools', 'make_glyph_table');
const workDir = fs.mkdtempSync(path.join(os.tmpdir(), 'laborion-web-'));

// --- Reference pictures from the headless machine ----------------------------------------

let scriptCount = 0;
// Runs the headless machine on a script; returns what it printed.
function runHeadless(lines) {
  const script = path.join(workDir, `script-${++scriptCount}.txt`);
  fs.writeFileSync(script, [...lines, ''].join('\n'));
  const run = spawnSync(options.program, ['--headless', '--script', script], {encoding: 'utf8'});
  if (run.error) throw run.error;
  return run;
}

// Runs the headless machine on the steps, then `words`; returns the report up to the empty line
// that ends it, each line with its newline: what Ctrl+C copies.
function headlessWords(lines) {
  const out = runHeadless([...lines, 'words']).stdout;
  const end = out.indexOf('\n\n');
  return end < 0 ? out : out.slice(0, end + 1);
}

// Runs the headless machine on the steps, then `shot`; returns its picture.
function headlessShot(lines) {
  const shot = path.join(workDir, `expected-${scriptCount + 1}.png`);
  const run = runHeadless([...lines, `shot ${shot}`]);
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

// A predicate that throws (the page not yet set up, say) fails at once, and says so: only a
// wait that ran out is told as one.
async function waitForStatus(page, predicate, arg, what, timeout = 30000) {
  try {
    await page.waitForFunction(predicate, arg, {timeout, polling: 20});
  } catch (e) {
    const why = e.name === 'TimeoutError' ? 'timed out' : `failed (${e.message.split('\n')[0]})`;
    throw new Error(`${why} waiting for ${what}; status ${JSON.stringify(await status(page))}`);
  }
}

// The program has read the mouse since mouse read `since` and sleeps at a mouse read with
// everything shown: it polls only when an event or a blink wakes it.
function waitForIdlePoll(page, since) {
  return waitForStatus(page, (p) => laborion.polls > p && laborion.waiting === 'mouse' &&
                                    laborion.idle, since, 'an idle mouse read');
}

// The program sleeps at a mouse read with everything shown.
function waitForIdle(page) {
  return waitForStatus(page, () => laborion.waiting === 'mouse' && laborion.idle, null,
                       'an idle mouse read');
}

// Waits until the program reads the keyboard with nothing typed left over.
function waitForKeyEntry(page) {
  return waitForStatus(page, () => laborion.waiting === 'key' && laborion.pendingKeys === 0, null,
                       'a number entry');
}

// `contextOptions` as for browser.newContext (the viewport of a phone, say).
async function openPage(browser, url, contextOptions = {}) {
  const context = await browser.newContext({viewport: {width: 1280, height: 800},
                                            deviceScaleFactor: 1, ...contextOptions});
  const page = await context.newPage();
  collectErrors(page);
  await page.goto(url);
  return page;
}

async function waitForMenu(page) {
  await waitForStatus(page, () => laborion.firstPollMillis != null, null, 'the first mouse read');
}

// The canvas that shows the picture: #screen itself, or #view when it is fitted.
function shownPicture(page) {
  return page.locator('#screen:visible, #view:visible');
}

// Page coordinates of the middle of machine pixel (x, y).
async function pagePoint(page, x, y) {
  const box = await shownPicture(page).boundingBox();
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

// What `during()` gives, and how many frames the browser begins for the page meanwhile (from
// a trace of them: a change that draws nothing new, such as a transparent caret's blink,
// still begins one).
async function framesDuring(browser, page, during) {
  await browser.startTracing(page, {categories: ['cc']});
  const result = await during();
  const trace = JSON.parse((await browser.stopTracing()).toString());
  const frames = trace.traceEvents.filter((event) => event.name === 'ProxyMain::BeginMainFrame' &&
                                                    event.ph === 'X').length;
  return {result, frames};
}

// For `millis`: how often the entry's cursor shows and hides, looked at every 20 ms within the
// page, and how many frames the browser begins meanwhile.
async function watchCursor(browser, page, millis) {
  const {result: seen, frames} = await framesDuring(browser, page, () => page.evaluate(
    (millis) => new Promise((resolve) => {
      const counts = {shown: 0, hidden: 0};
      const cursor = document.getElementById('cursor');
      const end = performance.now() + millis;
      const look = () => {
        const on = !cursor.hidden && getComputedStyle(cursor).visibility === 'visible';
        ++counts[on ? 'shown' : 'hidden'];
        if (performance.now() < end) setTimeout(look, 20);
        else resolve(counts);
      };
      look();
    }), millis));
  seen.frames = frames;
  return seen;
}

// The steps of a hydrochloric acid calculation, 10 % and 100 ml, as the headless script says.
const HYDROCHLORIC_ACID = ['click 90 230', 'type 10\\n', 'type 100\\n'];

function waitForAnswers(page) {
  return waitForStatus(page, () => laborion.waiting === 'mouse' && laborion.pendingKeys === 0,
                       null, 'the answers', 60000);
}

// Opens the hydrochloric acid screen and types 10 and 100 with key presses.
async function calculateHydrochloricAcid(page) {
  await clickAt(page, 90, 230);
  await waitForKeyEntry(page);
  await page.keyboard.type('10');
  await page.keyboard.press('Enter');
  await waitForKeyEntry(page);
  await page.keyboard.type('100');
  await page.keyboard.press('Enter');
  await waitForAnswers(page);
  await waitForIdle(page);
}

// The live region for screen readers: its lines as shown, and every piece it has announced.
function liveRegion(page) {
  return page.evaluate(() => {
    const region = document.querySelector('[aria-live]');
    let text = '';
    for (const piece of region.children) {
      if (piece.classList.contains('line') && text !== '') text += '\n';
      text += piece.textContent;
    }
    const lines = text.split('\n').map((line) => line.trim()).filter((line) => line !== '');
    return {polite: region.getAttribute('aria-live'), relevant: region.getAttribute('aria-relevant'),
            text: lines.map((line) => line + '\n').join(''), announced: [...laborion.announced]};
  });
}

function sameList(what, actual, expected) {
  if (JSON.stringify(actual) !== JSON.stringify(expected)) {
    throw new Error(`${what}: ${JSON.stringify(actual)}, not ${JSON.stringify(expected)}`);
  }
}

// What Ctrl+C copies (the page must have clipboard permissions).
async function copied(page) {
  await page.keyboard.press('Control+C');
  return page.evaluate(() => navigator.clipboard.readText());
}

// The notice the page shows, in both languages.
function notice(page) {
  return page.evaluate(() => ({
    visible: !document.getElementById('notice').hidden,
    japanese: document.getElementById('notice-text').textContent,
    english: document.getElementById('notice-help').textContent,
    restart: !document.getElementById('restart').hidden}));
}

// RGB pixels of a picture `box` (left, top, width, height in its pixels) inside an RGB image
// `width` wide, compared with a 640 x 400 reference at the middle of each machine pixel.
// `only(x, y)` picks the machine pixels to look at; channels may differ by `tolerance`.
function compareScaled(rgb, width, box, reference, {tolerance = 0, only = () => true, pointer} = {}) {
  let differences = 0;
  let first = null;
  for (let y = 0; y < HEIGHT; ++y) {
    for (let x = 0; x < WIDTH; ++x) {
      if (!only(x, y)) continue;
      if (pointer && x >= pointer.x && x < pointer.x + (pointer.width || POINTER_WIDTH) &&
          y >= pointer.y && y < pointer.y + (pointer.height || POINTER_HEIGHT)) continue;
      const px = Math.floor(box.left + (x + 0.5) * box.width / WIDTH);
      const py = Math.floor(box.top + (y + 0.5) * box.height / HEIGHT);
      const i = (py * width + px) * 3;
      const j = (y * WIDTH + x) * 3;
      const actual = [rgb[i], rgb[i + 1], rgb[i + 2]];
      const expected = [reference[j], reference[j + 1], reference[j + 2]];
      if (actual.every((v, k) => Math.abs(v - expected[k]) <= tolerance)) continue;
      ++differences;
      if (!first) first = {x, y, actual, expected};
    }
  }
  return {differences, first};
}

function describe({differences, first}) {
  return `${differences} pixels differ, first at (${first.x}, ${first.y}): ` +
         `rgb(${first.actual}) instead of rgb(${first.expected})`;
}

// Machine pixels whose 3 x 3 neighbourhood is one colour: any filtering leaves them as they are.
function uniformAround(reference) {
  return (x, y) => {
    if (x < 1 || y < 1 || x > WIDTH - 2 || y > HEIGHT - 2) return false;
    const j = (y * WIDTH + x) * 3;
    for (let dy = -1; dy <= 1; ++dy) {
      for (let dx = -1; dx <= 1; ++dx) {
        const k = ((y + dy) * WIDTH + x + dx) * 3;
        if (reference[k] !== reference[j] || reference[k + 1] !== reference[j + 1] ||
            reference[k + 2] !== reference[j + 2]) return false;
      }
    }
    return true;
  };
}

// The box around the pixels of an RGB image that are not white.
function inkBox(rgb, width, height) {
  let left = width, right = -1, top = height, bottom = -1;
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      const i = (y * width + x) * 3;
      if (rgb[i] === 255 && rgb[i + 1] === 255 && rgb[i + 2] === 255) continue;
      left = Math.min(left, x);
      right = Math.max(right, x);
      top = Math.min(top, y);
      bottom = Math.max(bottom, y);
    }
  }
  return {left, top, width: right + 1 - left, height: bottom + 1 - top};
}

// A downloaded PNG started by `start` (a click or a key).
async function downloadedPicture(page, start) {
  const [download] = await Promise.all([page.waitForEvent('download'), start()]);
  const file = path.join(workDir, `download-${++scriptCount}.png`);
  await download.saveAs(file);
  return decodePng(fs.readFileSync(file));
}

function expectSamePng(picture, reference, pointer) {
  if (picture.width !== WIDTH || picture.height !== HEIGHT) {
    throw new Error(`the saved picture is ${picture.width} x ${picture.height}`);
  }
  const result = compareScaled(picture.rgb, WIDTH, {left: 0, top: 0, width: WIDTH, height: HEIGHT},
                               reference, {pointer});
  if (result.differences) throw new Error(`the saved picture: ${describe(result)}`);
}

// --- Checks ------------------------------------------------------------------------------

const {check, run} = checks(options.only);

async function main() {
  const server = await serve(path.resolve(options.site));
  const base = `http://127.0.0.1:${server.address().port}`;
  const browser = await chromium.launch({
    executablePath: options.chromium,
    args: ['--no-sandbox'],
  });
  try {
    await check('the menu on the canvas matches the headless machine', async () => {
      const page = await openPage(browser, base + '/');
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

    await check('at a number entry the text cursor blinks over the picture: an underline of ' +
                'one cell, half the time; the picture itself stays still', async () => {
      const page = await openPage(browser, base + '/?speed=0');
      await waitForMenu(page);
      await clickAt(page, 90, 230);
      await waitForKeyEntry(page);
      const reference = headlessShot(['click 90 230']);
      // The entry for the percentage: text row 10, column 49, in the entry's white.
      const [left, top] = await pagePoint(page, 48 * 8, 9 * 16 + 14);
      const [right, bottom] = await pagePoint(page, 49 * 8 - 1, 9 * 16 + 15);
      let hidden = 0;
      let shown = 0;
      for (let sample = 0; sample < 30; ++sample) {
        const seen = await page.evaluate(() => {
          const cursor = document.getElementById('cursor');
          const box = cursor.getBoundingClientRect();
          return {on: !cursor.hidden && getComputedStyle(cursor).visibility === 'visible',
                  box: {x: box.x, y: box.y, width: box.width, height: box.height},
                  colour: getComputedStyle(cursor).backgroundColor};
        });
        if (seen.on) {
          const b = seen.box;
          const near = (a, e) => Math.abs(a - e) <= 1;
          if (!near(b.x, left - 0.5) || !near(b.y, top - 0.5) || !near(b.x + b.width, right + 0.5) ||
              !near(b.y + b.height, bottom + 0.5) || seen.colour !== 'rgb(255, 255, 255)') {
            throw new Error(`the cursor shows at ${JSON.stringify(seen)}`);
          }
          ++shown;
        } else {
          ++hidden;
        }
        await page.waitForTimeout(50);
      }
      if (hidden === 0 || shown === 0) throw new Error(`cursor shown ${shown}, hidden ${hidden} of 30`);
      await expectPicture(page, reference, null, 0);
      // Typing moves it on; the answer ends it.
      await page.keyboard.type('1');
      await waitForStatus(page, (x) => {
        const box = document.getElementById('cursor').getBoundingClientRect();
        return box.x > x + 1;
      }, left, 'the cursor to move on', 5000);
      await page.keyboard.type('0');
      await page.keyboard.press('Enter');
      await waitForKeyEntry(page);
      await page.keyboard.type('100');
      await page.keyboard.press('Enter');
      await waitForAnswers(page);
      if (!(await page.evaluate(() => document.getElementById('cursor').hidden))) {
        throw new Error('the cursor stayed after the entries');
      }
      await closePage(page);
    });

    // The program's own texts come from the resident glyphs; a kanji typed into an entry is the
    // first glyph beyond them, for which the page unpacks the whole font.
    await check('a kanji from the input method is echoed with the whole font\'s glyph',
                async () => {
      const page = await openPage(browser, base + '/');
      await waitForMenu(page);
      await clickAt(page, 90, 230);
      await waitForKeyEntry(page);
      const ime = await page.context().newCDPSession(page);
      await ime.send('Input.insertText', {text: '鶴亀'});
      await waitForKeyEntry(page);
      await expectPicture(page, headlessShot(['click 90 230', 'type 鶴亀']), {x: 90, y: 230});
      // Refused as a number, the kanji stay on the screen and are read out as the window
      // reads them: the whole tables' readings, which the page's decoder gave.
      await page.keyboard.press('Enter');
      await waitForStatus(page, () => laborion.announced.includes('再入力してください'), null,
                          'the request to type again');
      const words = headlessWords(['click 90 230', 'type 鶴亀\\n']);
      if (!words.includes('鶴亀')) throw new Error(`the headless machine reads ${JSON.stringify(words)}`);
      const region = await liveRegion(page);
      if (region.text !== words) throw new Error(`the region reads ${JSON.stringify(region.text)}`);
      await closePage(page);
    });

    // The web build leaves the code page 932 readings to the browser's Shift_JIS decoder
    // (page.js); they must be the native build's, read through iconv, for every JIS code.
    await check('the page\'s Shift_JIS readings of all 8 836 JIS codes are the native build\'s',
                async () => {
      const table = path.join(workDir, 'readings.txt');
      const made = spawnSync(options['glyph-tool'], ['--readings', table], {encoding: 'utf8'});
      if (made.error || made.status !== 0) {
        throw new Error(`${options['glyph-tool']} --readings: ${made.error || made.stderr}`);
      }
      const expected = fs.readFileSync(table, 'utf8').trim().split('\n')
          .map((line) => line.split(' ').map((hex) => parseInt(hex, 16)));
      const page = await openPage(browser, base + '/');
      await waitForMenu(page);
      const {readings, millis} = await page.evaluate(() => {
        const start = performance.now();
        const read = Module.laborionReadings();
        return {readings: read && Array.from(read), millis: performance.now() - start};
      });
      console.log(`# the page read the readings in ${millis.toFixed(1)} ms`);
      if (!readings || readings.length !== expected.length) {
        throw new Error(`the page gave ${readings ? readings.length : 'no'} readings`);
      }
      const wrong = [...expected.keys()].filter((i) => readings[i] !== expected[i][1]);
      if (wrong.length) {
        const [jis, reading] = expected[wrong[0]];
        throw new Error(`${wrong.length} codes differ, the first JIS ${jis.toString(16)}: ` +
                        `${readings[wrong[0]].toString(16)}, not ${reading.toString(16)}`);
      }
      await closePage(page);
    });

    await check('the entry\'s cursor rests shown a while after the last input, with nothing drawn, ' +
                'and blinks again after a key or a pointer move; with reduced motion it stays shown',
                async () => {
      // Blinks for 1 s after an input instead of 10.
      const page = await openPage(browser, base + '/?speed=0&cursorblink=1');
      await waitForMenu(page);
      await clickAt(page, 90, 230);
      await waitForKeyEntry(page);
      const reference = headlessShot(['click 90 230']);
      // Blinking: shown and hidden by turns; at rest: shown throughout, and the browser begins
      // no frame at all (the hidden entry field's caret included).
      const expectBlinking = async (blinking, when) => {
        const seen = await watchCursor(browser, page, 700);
        const ok = seen.shown > 0 && (blinking ? seen.hidden > 0 && seen.frames > 0
                                               : seen.hidden === 0 && seen.frames === 0);
        if (!ok) throw new Error(`${when}: ${JSON.stringify(seen)}`);
      };
      const waitForRest = () => waitForStatus(page, () => !laborion.cursorBlinking, null,
                                              'the cursor to rest', 5000);
      await waitForRest();
      await expectBlinking(false, 'at rest');
      // The rest is the page's alone: the picture is the machine's.
      await expectPicture(page, reference, null, 0);
      await page.keyboard.type('1');
      await expectBlinking(true, 'after a key');
      await waitForRest();
      await moveTo(page, 200, 300);
      await expectBlinking(true, 'after a pointer move');
      await page.emulateMedia({reducedMotion: 'reduce'});
      await page.waitForTimeout(100);  // the pointer's and the cursor's last frames
      await expectBlinking(false, 'with reduced motion');
      await page.keyboard.type('0');
      await waitForKeyEntry(page);
      await page.waitForTimeout(100);  // the digit's frame
      await expectBlinking(false, 'with reduced motion after a key');
      await closePage(page);
    });

    await check('a hydrochloric acid calculation matches the headless machine', async () => {
      const page = await openPage(browser, base + '/');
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
      if (!['running', 'suspended'].includes(beeper.state) || !(beeper.played > 0)) {
        throw new Error(`no tones played (audio ${beeper.state}, ${beeper.played} tones)`);
      }
      // At rest the audio is suspended; the next key wakes it, and a tone then sounds whole.
      await waitForStatus(page, () => Module.laborionBeeper.context.state === 'suspended', null,
                          'the audio to rest', 10000);
      const sounded = await page.evaluate(() => Module.laborionBeeper.sounded);
      await clickAt(page, 400, 360);  // もう一度: the pass types its sentences again, clicking
      await waitForStatus(page, (n) => Module.laborionBeeper.sounded > n &&
                                       Module.laborionBeeper.context.state === 'running', sounded,
                          'a tone after the rest', 10000);
      await closePage(page);
    });

    await check('the exit button shows the farewell, then the page is closed and can start again',
                async () => {
      const page = await openPage(browser, base + '/');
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
      // The button loads the page afresh: its status is looked at once the new one has loaded
      // (before its scripts have run there is none, and the old page's would answer).
      await Promise.all([page.waitForNavigation(), page.locator('#restart').click()]);
      await waitForMenu(page);
      await waitForIdlePoll(page, 0);
      await closePage(page);
    });

    await check('without a mouse driver the page shows error 68', async () => {
      const page = await openPage(browser, base + '/?nomouse');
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

    await check('opened from its folder (file://), the page calculates hydrochloric acid',
                async () => {
      const requests = [];
      const page = await openPage(browser, 'file://' + path.resolve(options.site) + '/index.html');
      page.on('request', (request) => requests.push(request.url()));
      await waitForMenu(page);
      await calculateHydrochloricAcid(page);
      await expectPicture(page, headlessShot(HYDROCHLORIC_ACID), {x: 90, y: 230});
      const wasm = requests.filter((url) => url.endsWith('.wasm'));
      if (wasm.length) throw new Error(`the page fetched ${wasm.join(', ')}`);
      await closePage(page);
    });

    await check('over HTTP, a first visit downloads the program once: laborion.wasm and ' +
                'laborion.js, never laborion-wasm.js, nor the card\'s laborion-card.wasm',
                async () => {
      const page = await openPage(browser, base + '/?speed=0');
      await waitForMenu(page);
      // A file asked for twice (say by the program itself) would show twice.
      const fetched = await page.evaluate(() => performance.getEntriesByType('resource')
        .map((entry) => new URL(entry.name).pathname.slice(1)));
      const count = (file) => fetched.filter((name) => name === file).length;
      const counts = [count('laborion.wasm'), count('laborion.js'), count('laborion-wasm.js'),
                      count('laborion-card.wasm'), count('laborion-card-wasm.js')];
      if (counts.join() !== '1,1,0,0,0') throw new Error(`fetched ${JSON.stringify(fetched)}`);
      await closePage(page);
    });

    await check('after one visit the page starts with the network off; a new build replaces ' +
                'its copy', async () => {
      const page = await openPage(browser, base + '/?speed=0');
      await waitForMenu(page);
      const worker = fs.readFileSync(path.join(options.site, 'sw.js'), 'utf8');
      const version = /const CACHE = '([^']+)'/.exec(worker)[1];
      const caches = () => page.evaluate(async () => {
        await navigator.serviceWorker.ready;
        return caches.keys();
      });
      const kept = await caches();
      if (kept.join() !== version) throw new Error(`caches ${kept.join()}, not ${version}`);
      const manifest = await page.evaluate(async () => {
        const link = document.querySelector('link[rel=manifest]');
        return link && (await fetch(link.href)).json();
      });
      if (!manifest || manifest.name !== 'ラボリオン' || manifest.display !== 'standalone' ||
          manifest.background_color !== '#000000' || manifest.theme_color !== '#000000') {
        throw new Error(`the manifest is ${JSON.stringify(manifest)}`);
      }
      await page.context().setOffline(true);
      await page.reload();
      await waitForMenu(page);
      const before = (await status(page)).polls;
      await moveTo(page, 300, 160);
      await waitForIdlePoll(page, before);
      await expectPicture(page, headlessShot(['move 300 160']), {x: 300, y: 160});
      // The next build's worker.
      await page.context().setOffline(false);
      const next = 'laborion-0123456789abcdef';
      server.overrides.set('/sw.js', worker.replace(version, next));
      try {
        await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
        await page.waitForFunction(async (name) => (await caches.keys()).join() === name, next,
                                   {timeout: 10000, polling: 100});
      } finally {
        server.overrides.clear();
      }
      await closePage(page);
    });

    await check('on a phone the picture fills the width, a tap opens a screen and the soft ' +
                'keyboard types the numbers', async () => {
      const page = await openPage(browser, base + '/', {viewport: {width: 390, height: 844},
                                  deviceScaleFactor: 3, isMobile: true, hasTouch: true});
      await waitForMenu(page);
      const box = await shownPicture(page).boundingBox();
      if (box.width < 0.95 * 390) throw new Error(`the picture is ${box.width} CSS px wide`);
      const [px, py] = await pagePoint(page, 90, 230);
      await page.touchscreen.tap(px, py);
      await waitForKeyEntry(page);
      const focused = () => page.evaluate(() => ({id: document.activeElement.id,
                                                  mode: document.activeElement.inputMode}));
      const field = await focused();
      if (field.id !== 'typing' || field.mode !== 'decimal') {
        throw new Error(`focus on ${JSON.stringify(field)}, not the decimal entry field`);
      }
      // A soft keyboard's digits arrive as text in the field, its Backspace and Enter as keys.
      await page.keyboard.insertText('12');
      await page.keyboard.press('Backspace');
      await page.keyboard.insertText('0');
      await page.keyboard.press('Enter');
      await waitForKeyEntry(page);
      await page.keyboard.insertText('100');
      // A number pad without Enter: the page's own Enter button, just below the picture.
      const enter = page.locator('#enter');
      const button = await enter.boundingBox();
      if (!button || button.y < box.y + box.height) {
        throw new Error(`the Enter button is at ${JSON.stringify(button)}, not below the picture`);
      }
      await enter.tap();
      await waitForAnswers(page);
      await waitForIdle(page);
      const reference = headlessShot(HYDROCHLORIC_ACID);
      await expectPicture(page, reference, {x: 90, y: 230});
      if ((await focused()).id === 'typing') throw new Error('the entry field kept the focus');
      if (await enter.isVisible()) throw new Error('the Enter button stayed after the entries');
      // The save link lies in the margin below the picture.
      const saved = await downloadedPicture(page, () => page.locator('#save').tap());
      expectSamePng(saved, reference, {x: 90, y: 230});
      await closePage(page);
    });

    await check('on a 1366 x 768 screen the picture is fitted, larger than 640 x 400',
                async () => {
      const page = await openPage(browser, base + '/', {viewport: {width: 1366, height: 768}});
      await waitForMenu(page);
      const before = (await status(page)).polls;
      await moveTo(page, 300, 160);
      await waitForIdlePoll(page, before);
      const reference = headlessShot(['move 300 160']);
      await expectPicture(page, reference, {x: 300, y: 160});
      const box = await shownPicture(page).boundingBox();
      if (!(box.width > WIDTH && box.height <= 768 && box.height > HEIGHT) ||
          Math.abs(box.width / box.height - WIDTH / HEIGHT) > 0.01) {
        throw new Error(`the picture is shown at ${box.width} x ${box.height}`);
      }
      const view = await page.evaluate(() => {
        const canvas = document.getElementById('view');
        const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        const rgb = [];
        for (let i = 0; i < data.length; i += 4) rgb.push(data[i], data[i + 1], data[i + 2]);
        return {width: canvas.width, height: canvas.height, rgb};
      });
      const result = compareScaled(view.rgb, view.width,
                                   {left: 0, top: 0, width: view.width, height: view.height},
                                   reference, {tolerance: 8, only: uniformAround(reference),
                                               pointer: {x: 299, y: 159, width: POINTER_WIDTH + 2,
                                                         height: POINTER_HEIGHT + 2}});
      if (result.differences) throw new Error(`the fitted picture: ${describe(result)}`);
      await closePage(page);
    });

    await check('the reference sheet prints alone on one landscape page, whole and sharp',
                async () => {
      const page = await openPage(browser, base + '/?speed=0');
      await waitForMenu(page);
      await clickAt(page, 560, 310);
      await waitForStatus(page, () => laborion.waiting === 'mouse', null, 'the reference sheet');
      await waitForIdle(page);
      const reference = headlessShot(['click 560 310']);
      await expectPicture(page, reference, {x: 560, y: 310});
      const pdf = path.join(workDir, 'sheet.pdf');
      await page.pdf({path: pdf, preferCSSPageSize: true});
      const prefix = path.join(workDir, 'sheet');
      const render = spawnSync(options.pdftoppm, ['-r', '300', '-png', pdf, prefix]);
      if (render.status !== 0) throw new Error(`pdftoppm: ${render.stderr}`);
      const pages = fs.readdirSync(workDir).filter((name) => /^sheet-\d+\.png$/.test(name));
      if (pages.length !== 1) throw new Error(`${pages.length} pages printed`);
      const printed = decodePng(fs.readFileSync(path.join(workDir, pages[0])));
      if (!(printed.width > printed.height)) throw new Error('the page is not landscape');
      // The picture lies where the paper is not white, as in the reference.
      const printedInk = inkBox(printed.rgb, printed.width, printed.height);
      const referenceInk = inkBox(reference, WIDTH, HEIGHT);
      const scaleX = printedInk.width / referenceInk.width;
      const scaleY = printedInk.height / referenceInk.height;
      const box = {left: printedInk.left - referenceInk.left * scaleX, width: WIDTH * scaleX,
                   top: printedInk.top - referenceInk.top * scaleY, height: HEIGHT * scaleY};
      if (box.width < 0.8 * printed.width || Math.abs(scaleX / scaleY - 1) > 0.01) {
        throw new Error(`the picture is printed ${box.width} x ${box.height} on a page ` +
                        `${printed.width} x ${printed.height}`);
      }
      // The pointer on the canvas is not printed.
      const result = compareScaled(printed.rgb, printed.width, box, reference, {tolerance: 2});
      if (result.differences) throw new Error(`the printed picture: ${describe(result)}`);
      await closePage(page);
    });

    await check('the live region announces the hydrochloric acid screen from question to ' +
                'answers, each piece once; Ctrl+C copies the sentences with the figures; no ' +
                'pixel changes', async () => {
      const page = await openPage(browser, base + '/?speed=0');
      await page.context().grantPermissions(['clipboard-read', 'clipboard-write']);
      await waitForMenu(page);
      await waitForIdle(page);
      const menu = await liveRegion(page);
      if (menu.polite !== 'polite' || menu.relevant !== 'additions') {
        throw new Error(`aria-live ${menu.polite}, aria-relevant ${menu.relevant}`);
      }
      // The menu's labels are there to be read.
      if (menu.text !== headlessWords([])) throw new Error(`the menu reads ${JSON.stringify(menu.text)}`);
      const before = menu.announced.length;
      const said = async () => (await liveRegion(page)).announced.slice(before);
      await clickAt(page, 90, 230);
      await waitForKeyEntry(page);
      sameList('at the first question', await said(),
               ['市販の濃塩酸は３７％（１２規定）の水溶液です。', '何％に薄めますか？', '％',
                'もう一度', 'メニューへ']);
      // The number being typed is not announced until Enter; then the answer and the next
      // question.
      await page.keyboard.type('10');
      await waitForKeyEntry(page);
      if ((await said()).length !== 5) throw new Error(`announced ${await said()}`);
      await page.keyboard.press('Enter');
      await waitForKeyEntry(page);
      await page.keyboard.type('100');
      await page.keyboard.press('Enter');
      await waitForAnswers(page);
      await waitForIdle(page);
      sameList('up to the answers', await said(),
               ['市販の濃塩酸は３７％（１２規定）の水溶液です。', '何％に薄めますか？', '％',
                'もう一度', 'メニューへ', '10', '何ｍｌつくりたいのですか？', 'ｍｌ', '100',
                '塩酸（', '23.90', '）ｍｌに　水を（', '76.09', '）ｍｌたしてください。',
                'この塩酸の規定度は（', '2.868', '）になります。']);
      const words = headlessWords(HYDROCHLORIC_ACID);
      const region = await liveRegion(page);
      if (region.text !== words) throw new Error(`the region reads ${JSON.stringify(region.text)}`);
      // Ctrl+C: the same words, as the window's Ctrl+C and the headless report give them.
      const text = await copied(page);
      if (text !== words) throw new Error(`copied ${JSON.stringify(text)}`);
      if (!text.includes('塩酸（ 23.90 ）ｍｌに　水を（ 76.09 ）ｍｌたしてください。\n')) {
        throw new Error(`no answer sentence in ${JSON.stringify(text)}`);
      }
      const reference = headlessShot(HYDROCHLORIC_ACID);
      await expectPicture(page, reference, {x: 90, y: 230}, 0);
      // Ctrl+S saves the picture as it is, 640 x 400.
      expectSamePng(await downloadedPicture(page, () => page.keyboard.press('Control+S')),
                    reference, {x: 90, y: 230});
      await expectPicture(page, reference, {x: 90, y: 230}, 0);
      await closePage(page);
    });

    await check('from the page\'s start Tab reaches the keyboard\'s note (seen while focused, ' +
                'read always), the view switch, then the picture, which keeps Tab; Escape twice ' +
                'leaves the picture: Tab reaches 画像を保存, and back', async () => {
      const page = await openPage(browser, base + '/?speed=0');
      await waitForMenu(page);
      await page.locator('#to-card').waitFor({state: 'visible'});
      const note = page.locator('#keys');
      if (!(await page.locator('body').ariaSnapshot()).includes('Esc を 2 回押す')) {
        throw new Error('screen readers are not told of Escape twice');
      }
      const seen = (box) => box && box.width > 100 && box.height > 20 && box.x >= 0 &&
                            box.y >= 0 && box.x + box.width <= 1280;
      if (seen(await note.boundingBox())) throw new Error('the note shows before it is focused');
      const stops = [];
      for (let i = 0; i < 4; ++i) {
        await page.keyboard.press('Tab');  // the last one the program's: the focus stays
        stops.push(await page.evaluate(() => document.activeElement.id));
        if (i === 0 && !seen(await note.boundingBox())) {
          throw new Error(`the focused note is at ${JSON.stringify(await note.boundingBox())}`);
        }
      }
      sameList('Tab from the start', stops, ['keys', 'to-card', 'screen', 'screen']);
      const help = page.locator('#help');
      if (!(await help.isVisible()) || !(await help.textContent()).includes('Esc 2 回')) {
        throw new Error(`the help line says "${await help.textContent()}"`);
      }
      await page.keyboard.press('Escape');
      await page.keyboard.press('Escape');
      await waitForStatus(page, () => laborion.keys === 'page', null, 'the keys for the page', 5000);
      await page.keyboard.press('Tab');
      const focused = await page.evaluate(() => document.activeElement.textContent);
      if (focused !== '画像を保存') throw new Error(`Tab reached "${focused}"`);
      // Enter there saves the picture, and reaches the program not at all.
      const {polls, pendingKeys} = await status(page);
      const saved = await downloadedPicture(page, () => page.keyboard.press('Enter'));
      expectSamePng(saved, headlessShot([]), null);
      if ((await status(page)).pendingKeys !== pendingKeys) {
        throw new Error('the Enter reached the program');
      }
      // Shift+Tab back onto the picture gives the keys to the program again.
      await page.keyboard.press('Shift+Tab');
      await waitForStatus(page, () => laborion.keys === 'program', null, 'the keys for the program',
                          5000);
      if ((await status(page)).polls < polls) throw new Error('the program went back');
      await closePage(page);
    });

    await check('the menu works by keys alone: F2, an arrow to 終了, Enter, the farewell; no ' +
                'key presses the restart button', async () => {
      const page = await openPage(browser, base + '/?speed=0');
      await waitForMenu(page);
      await waitForIdle(page);
      await page.keyboard.press('F2');
      await waitForStatus(page, () => laborion.pointerKeys && laborion.pointedAt, null,
                          'the pointer keys', 5000);
      if (!(await page.locator('#help').textContent()).includes('スペースか Enter')) {
        throw new Error(`the help line says "${await page.locator('#help').textContent()}"`);
      }
      // The pointer stands on the first button; one step back is the last, 終了.
      const first = (await status(page)).pointedAt;
      await page.keyboard.press('ArrowLeft');
      await waitForStatus(page, (p) => laborion.pointedAt[0] !== p[0], first, 'a step back', 5000);
      const [x, y] = (await status(page)).pointedAt;
      await waitForIdle(page);
      if (!(x > 500 && x < 620 && y > 350 && y < 380)) throw new Error(`the pointer is at ${x}, ${y}`);
      await expectPicture(page, headlessShot([`move ${x} ${y}`]), {x, y});
      await page.keyboard.press('Enter');
      await waitForStatus(page, () => laborion.waiting === 'timed' || laborion.state !== 'running',
                          null, 'the farewell');
      // A key held through the farewell ends it; its repeats do not start the program again.
      await page.keyboard.down('Enter');
      for (let i = 0; i < 20; ++i) {
        await page.keyboard.down('Enter');  // repeats
        await page.waitForTimeout(50);
      }
      await page.keyboard.up('Enter');
      await waitForStatus(page, () => laborion.state === 'closed', null, 'the closed page', 10000);
      await page.waitForTimeout(1500);
      if ((await status(page)).state !== 'closed') throw new Error('the program started again');
      if (!(await page.evaluate(() => document.activeElement.id === 'restart'))) {
        throw new Error('the restart button has no focus after a moment');
      }
      await closePage(page);
    });

    await check('a paste of 1.4 million characters gives one entry\'s worth; the program runs on',
                async () => {
      const page = await openPage(browser, base + '/?speed=0');
      await waitForMenu(page);
      await clickAt(page, 90, 230);
      await waitForKeyEntry(page);
      await page.context().grantPermissions(['clipboard-read', 'clipboard-write']);
      await page.keyboard.insertText('1'.repeat(1_400_000));
      await waitForKeyEntry(page);
      const typed = (await copied(page)).split('1').length - 1;
      if (typed !== 60) throw new Error(`${typed} digits reached the entry, not 60`);
      await page.keyboard.press('Enter');
      await waitForStatus(page, () => laborion.waiting !== 'busy' && laborion.pendingKeys === 0,
                          null, 'the program to read again');
      const after = await status(page);
      if (after.state !== 'running') throw new Error(`the program is ${after.state}`);
      await closePage(page);
    });

    await check('the page\'s frames wait for the program, a second at most should a script never ' +
                'finish arriving; once it has started the menu at rest begins no frame', async () => {
      const context = await browser.newContext({viewport: {width: 1280, height: 800}});
      await context.route('**/card.js', () => {});  // never answered
      const stuck = await context.newPage();
      await stuck.goto(base + '/', {waitUntil: 'commit'});
      const firstFrame = await stuck.evaluate(() => new Promise((resolve) => {
        requestAnimationFrame(() => resolve(performance.now()));
        setTimeout(() => resolve(Infinity), 5000);
      }));
      await context.close();
      if (!(firstFrame < 3000)) throw new Error(`the first frame came after ${firstFrame} ms`);
      // Through the hold's second and beyond, nothing on the page changes.
      const page = await openPage(browser, base + '/?speed=0');
      await waitForMenu(page);
      await page.waitForTimeout(100);  // the menu's own last frames
      const {result: until, frames} = await framesDuring(browser, page, () => page.evaluate(
        () => new Promise((resolve) => setTimeout(() => resolve(performance.now()),
                                                  Math.max(0, 1500 - performance.now())))));
      if (frames !== 0) {
        throw new Error(`${frames} frames began on the menu at rest, until ${until} ms`);
      }
      await closePage(page);
    });

    await check('a broken copy is explained: laborion.js missing or cut short, laborion.wasm ' +
                'cut short, page.js missing, WebAssembly switched off or too old', async () => {
      const program = fs.readFileSync(path.join(options.site, 'laborion.js'));
      const cases = [
        {name: 'laborion.js missing', route: '**/laborion.js', abort: true,
         japanese: 'laborion.js が見つかりません', english: 'laborion.js is missing'},
        {name: 'laborion.js cut short', route: '**/laborion.js',
         body: program.subarray(0, Math.floor(program.length * 0.6)),
         japanese: 'laborion.js が途中で切れて', english: 'laborion.js is incomplete'},
        {name: 'laborion.wasm cut short', route: '**/laborion.wasm', type: 'application/wasm',
         body: fs.readFileSync(path.join(options.site, 'laborion.wasm')).subarray(0, 50000),
         japanese: 'laborion.wasm が途中で切れて', english: 'laborion.wasm is incomplete'},
        {name: 'page.js missing', route: '**/page.js', abort: true,
         japanese: 'page.js が見つかりません', english: 'page.js is missing'},
        {name: 'WebAssembly off', wasmOff: true,
         japanese: 'WebAssembly が使えません', english: 'WebAssembly is not available'},
        {name: 'WebAssembly without bulk memory', wasmOld: true,
         japanese: 'WebAssembly が使えません', english: 'WebAssembly is not available'},
      ];
      for (const c of cases) {
        const context = await browser.newContext({viewport: {width: 1280, height: 800}});
        // As a browser with WebAssembly switched off (a policy, a locked-down mode) shows it.
        if (c.wasmOff) await context.addInitScript(() => { delete globalThis.WebAssembly; });
        // As a browser from before 2021 judges the program's module: not one it can compile.
        if (c.wasmOld) await context.addInitScript(() => { WebAssembly.validate = () => false; });
        if (c.route) {
          await context.route(c.route, (route) => (c.abort ? route.abort() :
            route.fulfill({status: 200, contentType: c.type || 'text/javascript', body: c.body})));
        }
        const page = await context.newPage();
        let wasmRequests = 0;
        page.on('request', (request) => { if (request.url().endsWith('.wasm')) ++wasmRequests; });
        await page.goto(base + '/');
        try {
          await page.waitForFunction(() => window.laborionFailure, null, {timeout: 15000});
        } catch (e) {
          throw new Error(`${c.name}: no notice (${JSON.stringify(await notice(page))})`);
        }
        const said = await notice(page);
        if (!said.visible || !said.restart || !said.japanese.includes('読み込めませんでした') ||
            !said.japanese.includes(c.japanese) || !said.english.includes('could not be loaded') ||
            !said.english.includes(c.english)) {
          throw new Error(`${c.name}: the page says ${JSON.stringify(said)}`);
        }
        // Without page.js the program does not start by itself (it would ask for its
        // WebAssembly once more and draw behind the notice).
        await page.waitForLoadState('load');  // laborion.js has run
        if (c.name === 'page.js missing' && wasmRequests !== 1) {
          throw new Error(`${c.name}: laborion.wasm asked for ${wasmRequests} times`);
        }
        // The view switch, held back until the program's first picture, shows all the same.
        try {
          await page.locator('#to-card').waitFor({state: 'visible', timeout: 5000});
        } catch (e) {
          throw new Error(`${c.name}: the switch to the card never shows`);
        }
        await context.close();
      }
    });

    await check('a second deployment reaches a returning visitor within one visit, with the ' +
                'update notice', async () => {
      const page = await openPage(browser, base + '/?speed=0');
      await waitForMenu(page);
      await page.evaluate(async () => navigator.serviceWorker.ready);
      await page.waitForFunction(() => !!navigator.serviceWorker.controller, null, {timeout: 10000});
      if (await page.locator('#update').isVisible()) throw new Error('an update on the first visit');
      // The site is built again: another cache name. The visitor comes back.
      const worker = fs.readFileSync(path.join(options.site, 'sw.js'), 'utf8');
      const version = /const CACHE = '([^']+)'/.exec(worker)[1];
      const next = 'laborion-fedcba9876543210';
      server.overrides.set('/sw.js', worker.replace(version, next));
      try {
        await page.reload();
        await waitForMenu(page);
        await page.locator('#update').waitFor({state: 'visible', timeout: 15000});
        const text = await page.locator('#update').textContent();
        if (!text.includes('新しい版があります')) throw new Error(`the notice says "${text}"`);
        await page.waitForFunction(async (name) => (await caches.keys()).join() === name, next,
                                   {timeout: 10000, polling: 100});
        // The program runs on meanwhile; the button switches.
        if ((await status(page)).state !== 'running') throw new Error('the program was stopped');
        await Promise.all([page.waitForNavigation(), page.locator('#reload').click()]);
        await waitForMenu(page);
        if (await page.locator('#update').isVisible()) throw new Error('the notice came back');
      } finally {
        server.overrides.clear();
      }
      await closePage(page);
    });

    await check('a copy cut short never stays: a new build met while laborion.wasm is cut on the ' +
                'server, or a kept laborion.wasm damaged, is mended by one reload', async () => {
      const worker = fs.readFileSync(path.join(options.site, 'sw.js'), 'utf8');
      const version = /const CACHE = '([^']+)'/.exec(worker)[1];
      const cut = fs.readFileSync(path.join(options.site, 'laborion.wasm')).subarray(0, 20000);
      const cases = [
        // A deployment under way: the new worker is there, its WebAssembly not yet whole.
        {name: 'an update while laborion.wasm is cut', async damage(page) {
          server.overrides.set('/sw.js', worker.replace(version, 'laborion-00112233445566aa'));
          server.overrides.set('/laborion.wasm', cut);
          await page.evaluate(async () => {
            const registration = await navigator.serviceWorker.getRegistration();
            await registration.update().catch(() => {});
            // Until the new worker has installed, or failed to.
            while (registration.installing) await new Promise((done) => setTimeout(done, 50));
          });
          server.overrides.delete('/laborion.wasm');
        }},
        // A copy in the cache that is no longer the build's file.
        {name: 'a kept laborion.wasm cut short', async damage(page) {
          await page.evaluate(async ([name, bytes]) => {
            const cache = await caches.open(name);
            await cache.put('laborion.wasm', new Response(new Uint8Array(bytes),
                                                          {headers: {'Content-Type': 'application/wasm'}}));
          }, [version, [...cut]]);
        }},
      ];
      try {
        for (const c of cases) {
          const page = await openPage(browser, base + '/?speed=0');
          await waitForMenu(page);
          await page.evaluate(async () => navigator.serviceWorker.ready);
          await page.waitForFunction(() => !!navigator.serviceWorker.controller, null,
                                     {timeout: 10000});
          await c.damage(page);
          await page.reload();
          try {
            await page.waitForFunction(() => window.laborionFailure ||
                                             window.laborion.firstPollMillis != null,
                                       null, {timeout: 15000, polling: 50});
          } catch (e) {
            throw new Error(`${c.name}: neither a menu nor a notice after the reload`);
          }
          const said = await notice(page);
          if (said.visible || (await status(page)).state !== 'running') {
            throw new Error(`${c.name}: after one reload the page says ${JSON.stringify(said)}`);
          }
          await page.context().close();
          server.overrides.clear();
        }
      } finally {
        server.overrides.clear();
      }
    });

    await check('on a phone held sideways (844 x 390) the picture fills the height', async () => {
      const page = await openPage(browser, base + '/', {viewport: {width: 844, height: 390},
                                  deviceScaleFactor: 3, isMobile: true, hasTouch: true});
      await waitForMenu(page);
      const box = await shownPicture(page).boundingBox();
      if (Math.abs(box.height - 390) > 2 || Math.abs(box.width - 624) > 3) {
        throw new Error(`the picture is ${box.width} x ${box.height}`);
      }
      // The Enter button, once a number is asked for, stands beside the picture.
      const [px, py] = await pagePoint(page, 90, 230);
      await page.touchscreen.tap(px, py);
      await waitForKeyEntry(page);
      const after = await shownPicture(page).boundingBox();
      const button = await page.locator('#enter').boundingBox();
      if (!button || button.x < after.x + after.width || button.x + button.width > 844) {
        throw new Error(`the Enter button is at ${JSON.stringify(button)}, the picture at ` +
                        JSON.stringify(after));
      }
      await closePage(page);
    });

    await check('on a touch screen a double tap on 決定 is one Enter, a tap with nothing typed ' +
                'none; the pointer goes with the finger and is never printed', async () => {
      const page = await openPage(browser, base + '/?speed=0', {viewport: {width: 1366, height: 768},
                                  hasTouch: true});
      await waitForMenu(page);
      const tap = async (x, y) => page.touchscreen.tap(...(await pagePoint(page, x, y)));
      await tap(90, 230);
      await waitForKeyEntry(page);
      const enter = page.locator('#enter');
      // On a 1366 x 768 screen the button covers nothing of the picture.
      const picture = await shownPicture(page).boundingBox();
      const button = await enter.boundingBox();
      if (button.y < picture.y + picture.height && button.x < picture.x + picture.width &&
          button.x + button.width > picture.x) {
        throw new Error(`the Enter button ${JSON.stringify(button)} covers the picture ` +
                        JSON.stringify(picture));
      }
      await enter.tap();  // nothing typed yet: no Enter
      await page.keyboard.insertText('10');
      await enter.tap();
      await enter.tap();  // the second of a double tap
      await waitForKeyEntry(page);
      await page.keyboard.insertText('100');
      await page.waitForTimeout(600);
      await enter.tap();
      await waitForAnswers(page);
      await waitForIdle(page);
      // The answers as for 10 and 100; no pointer after the finger has gone.
      await expectPicture(page, headlessShot(HYDROCHLORIC_ACID), null);
      await tap(560, 365);  // メニューへ
      await waitForIdle(page);
      await tap(560, 310);  // the recipe sheet
      await waitForStatus(page, () => laborion.waiting === 'mouse', null, 'the reference sheet');
      await waitForIdle(page);
      const reference = headlessShot([...HYDROCHLORIC_ACID, 'click 560 365', 'click 560 310']);
      await expectPicture(page, reference, null);
      const pdf = path.join(workDir, 'tapped.pdf');
      await page.pdf({path: pdf, preferCSSPageSize: true});
      const prefix = path.join(workDir, 'tapped');
      const render = spawnSync(options.pdftoppm, ['-r', '300', '-png', pdf, prefix]);
      if (render.status !== 0) throw new Error(`pdftoppm: ${render.stderr}`);
      const printed = decodePng(fs.readFileSync(path.join(workDir, fs.readdirSync(workDir)
          .filter((name) => /^tapped-\d+\.png$/.test(name))[0])));
      const printedInk = inkBox(printed.rgb, printed.width, printed.height);
      const referenceInk = inkBox(reference, WIDTH, HEIGHT);
      const scaleX = printedInk.width / referenceInk.width;
      const scaleY = printedInk.height / referenceInk.height;
      const box = {left: printedInk.left - referenceInk.left * scaleX, width: WIDTH * scaleX,
                   top: printedInk.top - referenceInk.top * scaleY, height: HEIGHT * scaleY};
      const result = compareScaled(printed.rgb, printed.width, box, reference, {tolerance: 2});
      if (result.differences) throw new Error(`the printed picture: ${describe(result)}`);
      // A mouse brings the pointer back.
      await moveTo(page, 300, 200);
      await waitForIdle(page);
      await expectPicture(page, headlessShot([...HYDROCHLORIC_ACID, 'click 560 365',
                                              'click 560 310', 'move 300 200']), {x: 300, y: 200});
      await closePage(page);
    });

    await check('on a touch screen a tap on 決定 right after new digits is their Enter, however ' +
                'soon after the last tap', async () => {
      const page = await openPage(browser, base + '/?speed=0', {viewport: {width: 390, height: 844},
                                  deviceScaleFactor: 3, isMobile: true, hasTouch: true});
      await waitForMenu(page);
      await page.touchscreen.tap(...(await pagePoint(page, 90, 230)));
      await waitForKeyEntry(page);
      await page.evaluate(() => {
        window.enterTaps = [];
        document.getElementById('enter').addEventListener('click',
                                                          () => window.enterTaps.push(performance.now()));
      });
      const enter = page.locator('#enter');
      await page.keyboard.insertText('10');
      await enter.tap();
      await waitForKeyEntry(page);
      await page.keyboard.insertText('100');
      await enter.tap();
      const [first, second] = await page.evaluate(() => window.enterTaps);
      // A quick teacher's two taps: the check means nothing with them further apart.
      if (!(second - first < 500)) throw new Error(`the taps came ${second - first} ms apart`);
      await waitForAnswers(page);
      await waitForIdle(page);
      await expectPicture(page, headlessShot(HYDROCHLORIC_ACID), null);
      await closePage(page);
    });

    await check('a fault in the program shows the stopped notice', async () => {
      const page = await openPage(browser, base + '/');
      await waitForMenu(page);
      // A text at an address beyond the program's memory: the WebAssembly traps.
      await page.evaluate(() => setTimeout(() => Module._laborion_type_text(0x7ffffff0)));
      await waitForStatus(page, () => laborion.state === 'stopped', null, 'the stop');
      const shown = await page.locator('#notice-text').textContent();
      if (!(await page.locator('#notice').isVisible()) || !shown.includes('止まりました')) {
        throw new Error(`the page says "${shown}"`);
      }
      if (!page.errors.some((error) => /memory access out of bounds/.test(error))) {
        throw new Error(`no trap among ${page.errors.join('; ')}`);
      }
      page.errors = [];
      await closePage(page);
    });
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(workDir, {recursive: true, force: true});
  }
}

run(main);
