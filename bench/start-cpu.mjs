// The main thread's own time for the program's start (from main() to the finished menu's first
// mouse read, where the program first sleeps), and within it the browser's lazy compiling of
// the WebAssembly, from a Chromium trace of each opening at ?speed=0, for each site in one run:
// each site opened ROUNDS times in turn, every time in a fresh browser context. The thread's
// own time (the trace's tdur) leaves out the waits of a busy machine, which the clock of
// page-load.mjs counts, so a difference of a millisecond shows in a few rounds.
//
//   node bench/start-cpu.mjs --chromium PATH [--rounds N] SITE_DIR...
//
// Prints the median and the range of each figure. A measurement, not a test: it judges nothing.

import {chromium, median, serveSite, siteArguments, summary} from './site-server.mjs';

const CATEGORIES = ['toplevel', 'v8', 'v8.wasm', 'devtools.timeline'];

async function openOnce(browser, url) {
  const context = await browser.newContext({viewport: {width: 1280, height: 800}});
  const page = await context.newPage();
  await browser.startTracing(page, {categories: CATEGORIES});
  await page.goto(url, {waitUntil: 'load'});
  await page.waitForFunction(() => window.laborion && window.laborion.firstPollMillis !== null,
                             null, {timeout: 30000});
  const events = JSON.parse((await browser.stopTracing()).toString()).traceEvents;
  await context.close();
  const threads = new Map();
  for (const e of events) {
    if (e.ph === 'M' && e.name === 'thread_name') threads.set(`${e.pid}:${e.tid}`, e.args.name);
  }
  const main = events.filter((e) => e.ph === 'X' && e.dur !== undefined &&
                                    threads.get(`${e.pid}:${e.tid}`) === 'CrRendererMain');
  // The program's start runs in one piece, the longest script of the opening (a script's
  // evaluation or the microtasks after it, as the WebAssembly comes in before or after the
  // page's scripts).
  const start = main.filter((e) => e.name === 'EvaluateScript' ||
                                   e.name === 'BlinkScheduler_PerformMicrotaskCheckpoint')
                    .reduce((longest, e) => (!longest || e.dur > longest.dur ? e : longest), null);
  const within = (e) => e.ts >= start.ts && e.ts < start.ts + start.dur;
  const lazy = main.filter((e) => e.name === 'wasm.CompileLazy' && within(e))
                   .reduce((sum, e) => sum + (e.tdur ?? e.dur), 0);
  return {cpu: (start.tdur ?? start.dur) / 1000, wall: start.dur / 1000, lazy: lazy / 1000};
}

const options = siteArguments(process.argv.slice(2));
const browser = await chromium.launch({executablePath: options.chromium});
const targets = [];
for (const site of options.sites) targets.push({name: site, server: await serveSite(site)});
const results = targets.map(() => ({cpu: [], wall: [], lazy: []}));
for (let round = 0; round < options.rounds; ++round) {
  for (const [i, target] of targets.entries()) {
    const {port} = target.server.address();
    const figures = await openOnce(browser, `http://127.0.0.1:${port}/?speed=0`);
    for (const key of Object.keys(figures)) results[i][key].push(figures[key]);
  }
}
await browser.close();
for (const target of targets) target.server.close();
console.log(`median (range) of ${options.rounds} rounds`);
const first = median(results[0].cpu);
for (const [i, target] of targets.entries()) {
  const cpu = median(results[i].cpu);
  console.log(`${target.name}`);
  console.log(`  start, thread    ${summary(results[i].cpu, 2)}   ` +
              `${(cpu / first).toFixed(2)} x the first site's`);
  console.log(`  start, clock     ${summary(results[i].wall, 2)}`);
  console.log(`  lazy compiling   ${summary(results[i].lazy, 2)}`);
}
