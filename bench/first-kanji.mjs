// How late the first glyph beyond the resident ones is drawn: at ?speed=0, a kanji typed into
// the first entry through the input method, from the typing to the canvas's next drawing, for
// each site in one run of headless Chromium. The first kanji pays for unpacking the whole
// tables (and, where the page gives them, reading the code page 932 readings); the second one,
// typed next, pays for nothing of the kind and is the floor. Each round in a fresh context.
//
//   node bench/first-kanji.mjs --chromium PATH [--rounds N] SITE_DIR...
//
// Prints the median and the range of each figure. A measurement, not a test: it judges nothing.

import {chromium, serveSite, siteArguments, summary} from './site-server.mjs';

const atEntry = () => laborion.waiting === 'key' && laborion.pendingKeys === 0;

// Milliseconds from typing `text` to the canvas's next drawing.
async function echo(page, ime, text) {
  const start = await page.evaluate(() => {
    window.drawnAt = null;
    return performance.now();
  });
  await ime.send('Input.insertText', {text});
  await page.waitForFunction(() => window.drawnAt !== null, null, {timeout: 30000, polling: 5});
  await page.waitForFunction(atEntry, null, {timeout: 30000, polling: 5});
  return (await page.evaluate(() => window.drawnAt)) - start;
}

async function roundOf(browser, url) {
  const context = await browser.newContext({viewport: {width: 1280, height: 800}});
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.laborion && window.laborion.firstPollMillis !== null,
                             null, {timeout: 30000});
  // The hydrochloric acid's button; the picture is shown at twice its size.
  const box = await page.locator('#screen').boundingBox();
  await page.mouse.click(box.x + 90 * box.width / 640, box.y + 230 * box.height / 400);
  await page.waitForFunction(atEntry, null, {timeout: 30000});
  await page.evaluate(() => {
    const drawn = Module.onLaborionDrawn;
    Module.onLaborionDrawn = () => {
      if (window.drawnAt === null) window.drawnAt = performance.now();
      drawn();
    };
  });
  const ime = await context.newCDPSession(page);
  const figures = {first: await echo(page, ime, '鶴'), second: await echo(page, ime, '亀')};
  await context.close();
  return figures;
}

const options = siteArguments(process.argv.slice(2));
const browser = await chromium.launch({executablePath: options.chromium});
const targets = [];
for (const site of options.sites) targets.push({name: site, server: await serveSite(site)});
const results = targets.map(() => ({first: [], second: []}));
for (let round = 0; round < options.rounds; ++round) {
  for (const [i, target] of targets.entries()) {
    const {port} = target.server.address();
    const figures = await roundOf(browser, `http://127.0.0.1:${port}/?speed=0`);
    results[i].first.push(figures.first);
    results[i].second.push(figures.second);
  }
}
await browser.close();
for (const target of targets) target.server.close();
console.log(`median (range) of ${options.rounds} rounds, typing to drawing`);
for (const [i, target] of targets.entries()) {
  console.log(`${target.name}`);
  console.log(`  first kanji     ${summary(results[i].first, 1)}`);
  console.log(`  second kanji    ${summary(results[i].second, 1)}`);
}
