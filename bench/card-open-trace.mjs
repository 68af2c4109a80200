// Where the main thread's time goes from navigation to the card's first figures, when the page
// opens on it (index.html#card): a Chromium trace of each opening, in a fresh browser context
// as card-open.mjs opens it, summed by kind. A diagnosis beside card-open.mjs, not a
// measurement to quote: tracing itself slows every step (most of all the WebAssembly
// functions compiled at their first call, each one its own events).
//
//   node bench/card-open-trace.mjs --chromium PATH [--rounds N] SITE_DIR...
//   bench/measure-card-open-trace.sh [ROUNDS] [SITE...]
//
// For each site, the medians of the rounds: the first figures (on the trace's clock), the
// card module's functions compiled at their first call (how many, how long), the module's
// streaming on the main thread, scripts run (without those compiles), style and layout, and
// all the main thread's tasks together.
import {chromium, median, serveSite, siteArguments} from './site-server.mjs';

// The kinds of the main thread's work, by trace event: each kind's time is that of the union
// of its events (nested or overlapping ones counted once).
const KINDS = {
  'lazy wasm compile': (name) => name === 'wasm.CompileLazy',
  'wasm streaming': (name) => /^v8\.wasm\.compileConsume/.test(name),
  'scripts': (name) => /^(v8\.run|FunctionCall|BlinkScheduler_PerformMicrotaskCheckpoint)$/
    .test(name),
  'style + layout': (name) => /^(UpdateLayoutTree|Layout)$/.test(name),
  'main thread busy': (name) => name === 'ThreadControllerImpl::RunTask',
};

const CATEGORIES = ['toplevel', 'devtools.timeline', 'disabled-by-default-devtools.timeline',
                    'blink.user_timing', 'v8', 'v8.wasm'];

// The milliseconds covered by the [start, end] intervals.
function union(intervals) {
  let total = 0;
  let reached = -Infinity;
  for (const [from, to] of intervals.sort((a, b) => a[0] - b[0])) {
    if (to > reached) total += to - Math.max(from, reached);
    reached = Math.max(reached, to);
  }
  return total / 1000;
}

// Stamps, on the trace's clock, the first figure's frame (the task after it).
function watchFigures() {
  new MutationObserver((changes, observer) => {
    if (!document.querySelector('#card-sheet .figure .value')) return;
    observer.disconnect();
    requestAnimationFrame(() => {
      const channel = new MessageChannel();
      channel.port1.onmessage = () => console.timeStamp('card-open: figures shown');
      channel.port2.postMessage(0);
    });
  }).observe(document, {childList: true, subtree: true});
}

// The main thread's milliseconds by kind until the figures, from one trace.
function summarise(trace) {
  const events = trace.traceEvents;
  const start = events.find((e) => e.name === 'navigationStart' &&
                            e.args?.data?.isLoadingMainFrame &&
                            e.args.data.documentLoaderURL?.includes('127.0.0.1'));
  const shown = events.find((e) => e.name === 'TimeStamp' &&
                            e.args?.data?.message === 'card-open: figures shown');
  const main = events.find((e) => e.name === 'thread_name' && e.pid === start.pid &&
                           e.args.name === 'CrRendererMain');
  const mine = events.filter((e) => e.ph === 'X' && e.pid === main.pid && e.tid === main.tid &&
                             e.ts >= start.ts && e.ts < shown.ts);
  const compiled = mine.filter((e) => KINDS['lazy wasm compile'](e.name));
  const sums = {'figures': (shown.ts - start.ts) / 1000, 'functions compiled': compiled.length};
  for (const [kind, matches] of Object.entries(KINDS)) {
    sums[kind] = union(mine.filter((e) => matches(e.name))
                           .map((e) => [e.ts, Math.min(e.ts + e.dur, shown.ts)]));
  }
  // A script's own time, without the compiling its first calls caused.
  sums.scripts -= sums['lazy wasm compile'];
  return sums;
}

async function openOnce(browser, url) {
  const context = await browser.newContext({viewport: {width: 1280, height: 800}});
  await context.addInitScript(watchFigures);
  const page = await context.newPage();
  await browser.startTracing(page, {categories: CATEGORIES});
  await page.goto(url);
  await page.waitForFunction(() => document.querySelector('#card-sheet .figure .value'), null,
                             {timeout: 30000, polling: 'raf'});
  await page.waitForTimeout(100);
  const trace = JSON.parse((await browser.stopTracing()).toString());
  await context.close();
  return summarise(trace);
}

const options = siteArguments(process.argv.slice(2));
if (!options.sites.length) throw new Error('a site folder is needed');
const browser = await chromium.launch({executablePath: options.chromium});
console.log(`median of ${options.rounds} traced openings, navigation start = 0, 1280 x 800 ` +
            '(tracing slows each step)');
for (const site of options.sites) {
  const server = await serveSite(site);
  const rounds = [];
  for (let round = 0; round < options.rounds; ++round) {
    rounds.push(await openOnce(browser, `http://127.0.0.1:${server.address().port}/#card`));
  }
  server.close();
  console.log(`${site} #card`);
  for (const key of Object.keys(rounds[0])) {
    const value = median(rounds.map((r) => r[key]));
    const shown = key === 'functions compiled' ? String(value).padStart(6)
                                               : `${value.toFixed(1).padStart(6)} ms`;
    console.log(`  ${key.padEnd(18)} ${shown}`);
  }
}
await browser.close();
