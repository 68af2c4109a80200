// The preparation card in headless Chromium, as a teacher uses it: on a touch phone and a
// laptop the form is tapped through for 12 groups x 100 ml of 1 mol/L hydrochloric acid from
// a 35 % bottle, and the card's figures, steps and pictograms are read and compared with what
// `laborion prepare --json` prints for the same words (one core behind both). The card and
// the labels print on one A4 page each; the card works offline, from its folder, after the
// machine's view, and keeps the keys away from the machine.
//
//   node card_test.mjs --site DIR --program PATH/laborion [--chromium PATH] [--pdftoppm PATH]
//                      [--pdftotext PATH] [--shots DIR]   (screenshots and pages kept there)
//
// Prints one line a check and closes with "N passed, N failed".
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import {chromium} from 'playwright-core';

import {checks, closePage, collectErrors, parseArguments, serve} from './harness.mjs';

const options = parseArguments(process.argv.slice(2),
                               {chromium: 'chromium', pdftoppm: 'pdftoppm', pdftotext: 'pdftotext'});
const workDir = fs.mkdtempSync(path.join(os.tmpdir(), 'laborion-card-'));
const shots = options.shots || workDir;
fs.mkdirSync(shots, {recursive: true});

// What `laborion prepare` says for the words: {card} from --json, or {refusal, status}.
function prepare(words) {
  const run = spawnSync(options.program, ['prepare', ...words, '--json'], {encoding: 'utf8'});
  if (run.error) throw run.error;
  if (run.status === 0) return {card: JSON.parse(run.stdout)};
  // One line on standard error, after the program's name.
  return {refusal: run.stderr.trim().replace(/^laborion: /, ''), status: run.status};
}

// --- The page ------------------------------------------------------------------------------

const PHONE = {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, isMobile: true,
               hasTouch: true};
const LAPTOP = {viewport: {width: 1366, height: 768}, deviceScaleFactor: 1};

// Opens the page; waits for the card unless `machineFirst` (the machine's view opened).
async function openCard(browser, url, contextOptions, machineFirst = false) {
  const context = await browser.newContext(contextOptions);
  // window.print() would wait for a dialog: the test prints with page.pdf instead.
  await context.addInitScript(() => {
    window.printed = 0;
    window.print = () => ++window.printed;
  });
  const page = await context.newPage();
  collectErrors(page);
  await page.goto(url);
  if (machineFirst) {
    await page.waitForFunction(() => window.laborion && window.laborion.firstPollMillis != null,
                               null, {timeout: 30000, polling: 50});
  } else {
    await waitForCard(page);
  }
  return page;
}

async function waitForCard(page) {
  try {
    await page.waitForFunction(() => window.laborionCard && window.laborionCard.ready &&
                                     window.laborion && window.laborion.firstPollMillis != null,
                               null, {timeout: 30000, polling: 50});
  } catch (error) {
    const seen = await page.evaluate(() => JSON.stringify(window.laborionCard));
    throw new Error(`the card did not get ready: ${seen}`);
  }
}

// Taps (or clicks) a field and types into it as a soft keyboard does, the old text replaced.
async function typeInto(page, touch, selector, text) {
  const field = page.locator(selector);
  await tapOn(page, touch, field);
  await field.fill('');
  await page.keyboard.insertText(text);
}

async function tapOn(page, touch, locator) {
  if (touch) await locator.tap();
  else await locator.click();
}

// What the card shows: its figures' texts, steps, pictogram codes, signal word, refusal.
function shownCard(page) {
  return page.evaluate(() => {
    const sheet = document.getElementById('card-sheet');
    const texts = (selector) => [...sheet.querySelectorAll(selector)].map((e) => e.textContent.trim());
    return {
      text: sheet.innerText,
      figures: texts('.figure .value'),
      steps: texts('ol.steps li'),
      // The solution made's label and the stock's.
      hazards: Object.fromEntries(['made', 'stock'].map((of) => {
        const box = sheet.querySelector(`.hazards[data-of="${of}"]`);
        if (!box) return [of, null];
        return [of, {pictograms: [...box.querySelectorAll('.pictogram')]
                                 .map((e) => e.getAttribute('aria-label').split(' ')[0]),
                     signal: box.querySelector('.signal').textContent.trim(),
                     gekibutsu: box.querySelector('.gekibutsu') !== null}];
      })),
      refusal: texts('.refusal')[0] || '',
      args: window.laborionCard.args,
    };
  });
}

// The teacher's class: 12 groups x 100 ml of 1 mol/L hydrochloric acid, 10 % spare, from the
// 35 % bottle on the shelf.
const CLASS_WORDS = ['hcl', '--target', '1mol/L', '--volume', '100', '--bottle', '35',
                     '--groups', '12', '--spare', '10', '--lang', 'ja'];

async function tapThroughTheClass(page, touch) {
  const select = page.locator('#card-reagent');
  await tapOn(page, touch, select);
  await select.selectOption('hcl');
  await typeInto(page, touch, '#card-target', '1');
  await tapOn(page, touch, page.locator('label', {hasText: 'mol/L'}).first());
  await typeInto(page, touch, '#card-volume', '100');
  await typeInto(page, touch, '#card-groups', '１２');  // an input method's full-width digits
  await typeInto(page, touch, '#card-spare', '10');
  await tapOn(page, touch, page.locator('#card-bottle-presets button', {hasText: '35'}));
}

// The stock's reading as the card's figure shows it: measured by volume or weighed.
function reading(card) {
  const measured = card.measure.stock_ml || card.measure.stock_g;
  return measured ? `${measured.value} ${measured.unit}` : null;
}

// The card's figures, steps and hazards are those of `laborion prepare` for the same words.
function expectSameCard(shown, expected) {
  // The day on the labels is the date field's, today.
  const words = shown.args.filter((word) => word !== '--json');
  const dated = words.indexOf('--date');
  if (dated >= 0) words.splice(dated, 2);
  if (words.join(' ') !== CLASS_WORDS.join(' ')) {
    throw new Error(`the page asked for "${words.join(' ')}", not "${CLASS_WORDS.join(' ')}"`);
  }
  const card = expected.card;
  if (!card) throw new Error(`laborion prepare refused: ${expected.refusal}`);
  // The stock as it is measured (by volume or weighed), and the volume it is made up to.
  const madeUpTo = card.batches > 1 ? card.batch_ml : card.final_ml;
  for (const [name, value] of [['the stock', reading(card)], ['final_ml', `${madeUpTo} ml`]]) {
    if (value == null || !shown.figures.includes(value)) {
      throw new Error(`no ${name} ${value} among the figures ${JSON.stringify(shown.figures)}`);
    }
  }
  if (JSON.stringify(shown.steps) !== JSON.stringify(card.steps)) {
    throw new Error(`the steps ${JSON.stringify(shown.steps)} are not ${JSON.stringify(card.steps)}`);
  }
  // 1 mol/L (3.6 %) carries no pictogram; the 35 % stock is corrosive, a 劇物.
  for (const [of, ghs, gekibutsu] of [['made', card.ghs, card.gekibutsu.made],
                                      ['stock', card.stock_ghs, card.gekibutsu.stock]]) {
    const label = shown.hazards[of];
    if (!label || label.pictograms.join() !== ghs.pictograms.join() ||
        (ghs.signal && label.signal !== ghs.signal) || label.gekibutsu !== gekibutsu) {
      throw new Error(`the ${of} label shows ${JSON.stringify(label)}, the core ` +
                      `${JSON.stringify(ghs)}, 劇物 ${gekibutsu}`);
    }
  }
  if (!card.stock_ghs.pictograms.includes('GHS05') || !card.gekibutsu.stock) {
    throw new Error(`the 35 % stock: ${JSON.stringify(card.stock_ghs)}`);
  }
}

// Prints the page as Chromium does (A4 from the page's CSS); returns {pages, text}.
async function printed(page, name) {
  const pdf = path.join(shots, `${name}.pdf`);
  await page.pdf({path: pdf, preferCSSPageSize: true, printBackground: true});
  const prefix = path.join(shots, name);
  const render = spawnSync(options.pdftoppm, ['-r', '60', '-png', pdf, prefix]);
  if (render.status !== 0) throw new Error(`pdftoppm: ${render.stderr}`);
  const pages = fs.readdirSync(shots).filter((file) => new RegExp(`^${name}-\\d+\\.png$`).test(file));
  const text = spawnSync(options.pdftotext, ['-layout', pdf, '-'], {encoding: 'utf8'}).stdout;
  const size = spawnSync('pdfinfo', [pdf], {encoding: 'utf8'}).stdout;
  return {pages: pages.length, text, a4: /Page size:\s+595(\.\d+)? x 842(\.\d+)? pts \(A4\)|594\.96 x 841\.92/.test(size)};
}

// --- The checks ------------------------------------------------------------------------------

const {check, run} = checks();

async function main() {
  const server = await serve(path.resolve(options.site));
  const base = `http://127.0.0.1:${server.address().port}`;
  const browser = await chromium.launch({executablePath: options.chromium});
  const expected = prepare(CLASS_WORDS);
  try {
    for (const [device, contextOptions, touch] of [['phone', PHONE, true], ['laptop', LAPTOP, false]]) {
      const {width, height} = contextOptions.viewport;
      await check(`on a ${width} x ${height} ${device} a teacher taps through 12 groups x 100 ml ` +
                  'of 1 mol/L HCl from a 35 % bottle and reads the figures, steps and pictograms',
                  async () => {
        const page = await openCard(browser, base + '/#card', contextOptions);
        const view = await page.evaluate(() => ({
          current: document.querySelector('#views [aria-current="page"]').id,
          machine: getComputedStyle(document.getElementById('screen')).display,
          scrollWidth: document.documentElement.scrollWidth}));
        if (view.current !== 'to-card' || view.machine !== 'none') {
          throw new Error(`the address #card shows ${JSON.stringify(view)}`);
        }
        await tapThroughTheClass(page, touch);
        const shown = await shownCard(page);
        expectSameCard(shown, expected);
        // Touch targets a finger can hit, and nothing wider than the screen.
        const small = await page.evaluate(() => [...document.querySelectorAll(
          '#card-form input[type=text], #card-form select, #card-form button, #card-form .choices label, #views a')]
          .filter((e) => e.getClientRects().length && e.getBoundingClientRect().height < 44)
          .map((e) => e.id || e.textContent));
        if (small.length) throw new Error(`targets under 44 px: ${small.join(', ')}`);
        const wide = await page.evaluate(() => document.documentElement.scrollWidth);
        if (wide > width) throw new Error(`the page is ${wide} px wide on a ${width} px screen`);
        await page.screenshot({path: path.join(shots, `card-${device}.png`), fullPage: true});
        await closePage(page);
      });
    }

    await check('the card prints on one A4 page with its figures, steps and hazards; the labels ' +
                'on one more', async () => {
      const page = await openCard(browser, base + '/#card', LAPTOP);
      await tapThroughTheClass(page, false);
      await page.locator('#card-print').click();
      const card = await printed(page, 'card-print');
      if (card.pages !== 1 || !card.a4) throw new Error(`the card printed on ${card.pages} pages (A4: ${card.a4})`);
      const want = expected.card;
      for (const piece of [reading(want), `${want.batches > 1 ? want.batch_ml : want.final_ml} ml`,
                           want.steps[0].slice(0, 8), want.steps[want.steps.length - 1].slice(0, 8),
                           '劇物']) {
        if (!card.text.replace(/\s+/g, '').includes(piece.replace(/\s+/g, ''))) {
          throw new Error(`the printed card lacks "${piece}": ${card.text.slice(0, 400)}`);
        }
      }
      await page.locator('#card-print-labels').click();
      const asked = await page.evaluate(() => window.printed);
      if (asked !== 2) throw new Error(`window.print was called ${asked} times, not twice`);
      const labels = await printed(page, 'labels-print');
      if (labels.pages !== 1 || !labels.a4) throw new Error(`the labels printed on ${labels.pages} pages`);
      const flat = labels.text.replace(/\s+/g, '');
      const label = await page.evaluate(() => window.laborionCard.answer.labels);
      if (!flat.includes(label.name) || !flat.includes(label.strength.replace(/\s+/g, ''))) {
        throw new Error(`the labels say: ${labels.text.slice(0, 300)}`);
      }
      // 1 mol/L hydrochloric acid (about 3.6 %) is no 劇物: its labels say nothing of it.
      if (flat.includes('医薬用外劇物') || label.gekibutsu_mark || want.gekibutsu.made) {
        throw new Error(`医薬用外劇物 on the labels: ${flat.includes('医薬用外劇物')}, ` +
                        `the core says ${label.gekibutsu_mark}`);
      }
      await closePage(page);
    });

    await check('every reagent, by mass and to the mark, in Japanese and English, for 60 groups, ' +
                'prints on one A4 page', async () => {
      const page = await openCard(browser, base + '/#card', LAPTOP);
      const reagents = await page.evaluate(() => window.laborionCard.reagents
        .filter((r) => r.kind !== 'recipe').map((r) => r.id));
      if (reagents.length !== 19) throw new Error(`the form offers ${reagents}`);
      // Barium hydroxide dissolves only to about 4 %: weaker targets for it.
      const targets = {baoh2: [['mol/L', '0.1'], ['%', '2']]};
      await typeInto(page, false, '#card-groups', '60');
      const long = [];
      for (const reagent of reagents) {
        await page.locator('#card-reagent').selectOption(reagent);
        for (const [unit, target] of targets[reagent] || [['mol/L', '0.5'], ['%', '5']]) {
          await page.locator('#card-form .choices label', {hasText: unit}).click();
          await typeInto(page, false, '#card-target', target);
          for (const lang of ['ja', 'en']) {
            await page.locator('#card-lang').selectOption(lang);
            const shown = await shownCard(page);
            if (shown.refusal || !shown.steps.length) throw new Error(`${shown.args}: ${shown.refusal}`);
            const name = `card-${reagent}-${unit === '%' ? 'percent' : 'mol'}-${lang}`;
            const printedCard = await printed(page, name);
            if (printedCard.pages !== 1 || !printedCard.a4) long.push(`${name}: ${printedCard.pages}`);
          }
        }
      }
      if (long.length) throw new Error(`more than one page: ${long.join(', ')}`);
      await closePage(page);
    });

    await check('every recipe (BTB, phenolphthalein ...) for 10 groups asks no target and no ' +
                'bottle, shows the steps of laborion prepare and prints on one A4 page', async () => {
      const page = await openCard(browser, base + '/#card', LAPTOP);
      const recipes = await page.evaluate(() => window.laborionCard.reagents
        .filter((r) => r.kind === 'recipe').map((r) => r.id));
      if (recipes.join() !== 'btb,phenolphthalein,iodine,benedict,limewater,orcein') {
        throw new Error(`the form offers the recipes ${recipes}`);
      }
      await typeInto(page, false, '#card-volume', '30');
      await typeInto(page, false, '#card-groups', '10');
      const wrong = [];
      for (const recipe of recipes) {
        await page.locator('#card-reagent').selectOption(recipe);
        for (const lang of ['ja', 'en']) {
          await page.locator('#card-lang').selectOption(lang);
          const hidden = await page.evaluate(() => [
            document.getElementById('card-target').closest('fieldset').hidden,
            document.getElementById('card-bottle-field').hidden]);
          const shown = await shownCard(page);
          const words = shown.args.filter((word) => word !== '--json');
          const want = prepare(words);
          if (!hidden.every(Boolean) || words.includes('--target') || !want.card ||
              JSON.stringify(shown.steps) !== JSON.stringify(want.card.steps) ||
              shown.hazards.made.pictograms.join() !== want.card.ghs.pictograms.join()) {
            wrong.push(`${words.join(' ')}: hidden ${hidden}, ${shown.refusal || want.refusal || 'steps differ'}`);
            continue;
          }
          const name = `recipe-${recipe}-${lang}`;
          const printedCard = await printed(page, name);
          if (printedCard.pages !== 1 || !printedCard.a4) wrong.push(`${name}: ${printedCard.pages} pages`);
        }
      }
      if (wrong.length) throw new Error(wrong.join('; '));
      // Back to a reagent: its target and bottle are asked again.
      await page.locator('#card-reagent').selectOption('hcl');
      const shownAgain = await page.evaluate(() =>
        !document.getElementById('card-target').closest('fieldset').hidden &&
        !document.getElementById('card-bottle-field').hidden);
      if (!shownAgain) throw new Error('hydrochloric acid after a recipe: the target or bottle stays hidden');
      await closePage(page);
    });

    await check('labels of a 劇物 made (20 % sulfuric acid) say 医薬用外劇物 in print', async () => {
      const page = await openCard(browser, base + '/#card', LAPTOP);
      await page.locator('#card-reagent').selectOption('h2so4');
      await page.locator('label', {hasText: '%'}).first().click();
      await typeInto(page, false, '#card-target', '20');
      await typeInto(page, false, '#card-groups', '4');
      const words = (await shownCard(page)).args.filter((word) => word !== '--json');
      const want = prepare(words);
      if (!want.card || !want.card.gekibutsu.made) {
        throw new Error(`laborion prepare ${words.join(' ')}: ${JSON.stringify(want).slice(0, 200)}`);
      }
      await page.locator('#card-print-labels').click();
      const labels = await printed(page, 'labels-geki');
      const flat = labels.text.replace(/\s+/g, '');
      if (labels.pages !== 1 || (flat.match(/医薬用外劇物/g) || []).length !== 5) {
        throw new Error(`${labels.pages} pages, ${(flat.match(/医薬用外劇物/g) || []).length} marks (5 labels wanted)`);
      }
      await closePage(page);
    });

    await check('what cannot be made shows the refusal of laborion prepare, and no figure',
                async () => {
      const page = await openCard(browser, base + '/#card', LAPTOP);
      await page.locator('label', {hasText: '%'}).first().click();
      await typeInto(page, false, '#card-target', '40');
      await page.locator('#card-bottle-presets button', {hasText: '35'}).click();
      const shown = await shownCard(page);
      const want = prepare(shown.args.filter((word) => word !== '--json'));
      if (!want.refusal || want.status !== 2 || shown.refusal !== want.refusal || shown.figures.length) {
        throw new Error(`the page shows "${shown.refusal}" and ${shown.figures.length} figures; ` +
                        `laborion prepare: ${JSON.stringify(want)}`);
      }
      await closePage(page);
    });

    await check('a grid of questions asked through the page\'s WebAssembly module and of ' +
                'laborion prepare --json gives the same figures, sentences and refusal codes',
                async () => {
      const page = await openCard(browser, base + '/#card', LAPTOP);
      const grid = [];
      for (const reagent of ['hcl', 'h2so4', 'acetic', 'h2o2', 'nh3', 'naoh', 'koh']) {
        for (const target of ['0.5mol/L', '5%', '１ｍｏｌ／Ｌ']) {
          for (const group of [[], ['--groups', '1'], ['--groups', '12'], ['--groups', '3', '--spare', '5']]) {
            for (const lang of ['ja', 'en']) grid.push([reagent, '--target', target, '--volume', '123', ...group, '--lang', lang]);
          }
        }
      }
      // The recipes, with the date the page sends (the page's module reads no clock).
      for (const recipe of ['btb', 'phenolphthalein', 'iodine', 'benedict', 'limewater', 'orcein']) {
        for (const group of [[], ['--groups', '10']]) {
          for (const lang of ['ja', 'en']) {
            grid.push([recipe, '--volume', '30', ...group, '--date', '2027-01-04', '--lang', lang]);
          }
        }
      }
      grid.push(['btb', '--target', '1%', '--volume', '100']);
      for (const words of [['hcl', '--target', '1,5%', '--volume', '100'], ['hcl', '--target', '40%', '--volume', '100'],
                           ['naoh', '--target', 'abc', '--volume', '100', '--lang', 'en'],
                           ['hcl', '--target', '1%', '--volume', '1,000'], ['water', '--target', '1%', '--volume', '100'],
                           ['hcl', '--target', '1%', '--volume', '100', '--groups', 'x'],
                           ['hcl', '--target', 'x\u0001\u0085' + '9'.repeat(1000), '--volume', '100']]) grid.push(words);
      // Through the page's own way of asking its module.
      const answers = await page.evaluate((questions) => questions.map((words) =>
        window.laborionCard.ask([...words, '--date', '2027-01-04', '--json'])), grid);
      const differ = [];
      grid.forEach((words, i) => {
        const run = spawnSync(options.program, ['prepare', ...words, '--date', '2027-01-04', '--json'],
                              {encoding: 'utf8'});
        const mine = answers[i];
        if (run.status === 0) {
          const line = JSON.parse(run.stdout);
          if (!mine.card) differ.push(`${words}: the page refused`);
          else if (JSON.stringify(mine.card) !== JSON.stringify(line)) differ.push(`${words}: cards differ`);
        } else {
          const line = JSON.parse(run.stdout).refusal;
          if (mine.card || mine.code !== line.code || mine.field !== line.field ||
              /[\u0000-\u001f\u007f-\u009f]/.test(mine.refusal) || mine.refusal.length > 600) {
            differ.push(`${words.join(' ').slice(0, 80)}: ${JSON.stringify(mine)} / ${JSON.stringify(line)}`);
          }
        }
      });
      if (differ.length) throw new Error(differ.slice(0, 5).join('\n'));
      await closePage(page);
    });

    await check('the reagents and the form\'s choices written into the card\'s module by the ' +
                'build are the core\'s own answers, and the form shows them', async () => {
      const page = await openCard(browser, base + '/#card', LAPTOP);
      const said = await page.evaluate(async () => {
        const module = await WebAssembly.compileStreaming(fetch('laborion-card.wasm'));
        const card = window.laborionCard;
        return {
          sections: Object.fromEntries(['reagents', 'form'].map((name) => {
            const found = WebAssembly.Module.customSections(module, 'laborion.' + name);
            return [name, {count: found.length, text: found.length ? new TextDecoder().decode(found[0]) : '',
                           core: card.call('laborion_card_' + name, [])}];
          })),
          reagents: card.reagents,
          options: [...document.getElementById('card-reagent').options].map((option) => option.value),
          languages: [...document.getElementById('card-lang').options].map((option) => option.value),
        };
      });
      for (const [name, section] of Object.entries(said.sections)) {
        if (section.count !== 1) throw new Error(`the module holds ${section.count} laborion.${name}`);
        if (section.text !== section.core) {
          throw new Error(`laborion.${name} is not the core's answer: ${section.text.slice(0, 80)}`);
        }
      }
      const core = {reagents: JSON.parse(said.sections.reagents.core),
                    form: JSON.parse(said.sections.form.core)};
      if (JSON.stringify(said.reagents) !== JSON.stringify(core.reagents) ||
          said.options.join() !== core.reagents.map((r) => r.id).join()) {
        throw new Error(`the form's reagents ${said.options} are not the core's`);
      }
      if (said.languages.join() !== core.form.languages.map((l) => l.code).join()) {
        throw new Error(`the form's languages ${said.languages} are not the core's`);
      }
      await closePage(page);
    });

    await check('the bottle is remembered for its reagent, the form after a reload', async () => {
      const page = await openCard(browser, base + '/#card', LAPTOP);
      await page.locator('#card-reagent').selectOption('nh3');
      await typeInto(page, false, '#card-bottle', '25');
      await page.locator('#card-reagent').selectOption('hcl');
      await page.locator('#card-bottle-presets button', {hasText: '35'}).click();
      await page.reload();
      await waitForCard(page);
      const hcl = await page.evaluate(() => [document.getElementById('card-reagent').value,
                                             document.getElementById('card-bottle').value]);
      await page.locator('#card-reagent').selectOption('nh3');
      const nh3 = await page.locator('#card-bottle').inputValue();
      if (hcl.join() !== 'hcl,35' || nh3 !== '25') {
        throw new Error(`after a reload: ${hcl}, ammonia's bottle ${nh3}`);
      }
      await closePage(page);
    });

    await check('a stored setting of the wrong type or outside its choices is dropped from the ' +
                'store, its default shown, and the card made all the same', async () => {
      const page = await openCard(browser, base + '/#card', LAPTOP);
      const shownForm = () => page.evaluate(() => {
        const value = (name) => document.getElementById('card-' + name).value;
        return {reagent: value('reagent'), target: value('target'), volume: value('volume'),
                groups: value('groups'), spare: value('spare'), lang: value('lang'),
                bottle: value('bottle'), unit: document.getElementById('card-form').elements.unit.value,
                refusal: window.laborionCard.refusal};
      });
      const storeOnly = (items) => page.evaluate((items) => {
        localStorage.clear();
        for (const [key, text] of Object.entries(items)) localStorage.setItem(key, text);
      }, items);
      await storeOnly({});
      await page.reload();
      await waitForCard(page);
      const defaults = await shownForm();
      const bottleKey = `laborion-card:bottle:${defaults.reagent}`;
      const json = JSON.stringify;
      // What is stored, what the form shows beside its defaults, what the store keeps after.
      const cases = [
        ['a card language neither ja nor en', {'laborion-card:form': json({lang: 'fr', volume: '250'})},
         {volume: '250'}, {'laborion-card:form': json({volume: '250'})}],
        ['a unit outside its two', {'laborion-card:form': json({unit: 'g/L'})}, {}, {}],
        ['a reagent there is none of', {'laborion-card:form': json({reagent: 'kcn', lang: 'en'})},
         {lang: 'en'}, {'laborion-card:form': json({lang: 'en'})}],
        ['numbers and nothing where texts are kept',
         {'laborion-card:form': json({target: 2, groups: null, spare: {}})}, {}, {}],
        ['a form that is a list', {'laborion-card:form': json(['hcl', '1'])}, {}, {}],
        ['a form that is not JSON', {'laborion-card:form': '{lang: en'}, {}, {}],
        ['a bottle {}', {[bottleKey]: json({bottle: {}, purity: ''})}, {},
         {[bottleKey]: json({purity: ''})}],
        ['a bottle kept as a bare text', {[bottleKey]: json('35')}, {}, {}],
        ['a bottle of a reagent there is none of', {'laborion-card:bottle:kcn': json({bottle: '10'})},
         {}, {}],
        ['a key the card never writes', {'laborion-card:colour': json('red')}, {}, {}],
      ];
      for (const [what, stored, shown, left] of cases) {
        await storeOnly(stored);
        await page.reload();
        await waitForCard(page);
        const form = await shownForm();
        const kept = await page.evaluate(() => Object.fromEntries(Object.entries(localStorage)));
        if (json(form) !== json({...defaults, ...shown}) || json(kept) !== json(left)) {
          throw new Error(`${what}: the form shows ${json(form)}, the store keeps ${json(kept)}`);
        }
      }
      await closePage(page);
    });

    await check('the view switch is always in sight and never covered: on a phone scrolled to ' +
                'the card\'s end, after a link to #card, in the machine\'s view; the update ' +
                'notice over everything', async () => {
      // Where `selector`'s middle is in the window and shows `selector` itself.
      const uncovered = (page, selector) => page.evaluate((selector) => {
        const element = document.querySelector(selector);
        const box = element.getBoundingClientRect();
        const at = document.elementFromPoint((box.left + box.right) / 2, (box.top + box.bottom) / 2);
        return box.width > 0 && box.top >= 0 && box.bottom <= innerHeight && !!at &&
               (at === element || element.contains(at));
      }, selector);
      const expectInSight = async (page, when, selectors) => {
        for (const selector of selectors) {
          if (!(await uncovered(page, selector))) {
            const box = await page.locator(selector).boundingBox();
            throw new Error(`${when}: ${selector} is not in sight (${JSON.stringify(box)})`);
          }
        }
      };
      const page = await openCard(browser, base + '/#card', PHONE);
      await expectInSight(page, 'after a link to #card', ['#to-card', '#to-machine']);
      await page.evaluate(() => window.scrollTo(0, document.documentElement.scrollHeight));
      const scrolled = await page.evaluate(() => scrollY);
      if (scrolled < 500) throw new Error(`the card scrolled ${scrolled} px only`);
      await expectInSight(page, `scrolled ${scrolled} px`, ['#to-card', '#to-machine']);
      // As the offline worker shows it when a new version is ready (page.js).
      await page.evaluate(() => { document.getElementById('update').hidden = false; });
      await expectInSight(page, 'with the update notice', ['#reload', '#to-card', '#to-machine']);
      await page.locator('#to-machine').tap();
      await page.waitForFunction(() => !document.body.classList.contains('card-view'));
      await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
      await expectInSight(page, 'in the machine\'s view with the update notice', ['#reload', '#to-card']);
      await closePage(page);
    });

    await check('the switch leads to the machine and back; keys typed on the card never reach ' +
                'the machine', async () => {
      const page = await openCard(browser, base + '/', LAPTOP, true);
      const machineText = () => page.evaluate(() => document.getElementById('text').innerText);
      // The menu's words follow its picture a frame later.
      await page.waitForFunction(() => document.getElementById('text').innerText.trim() !== '',
                                 null, {timeout: 30000, polling: 50});
      const before = await machineText();
      await page.locator('#to-card').click();
      await waitForCard(page);
      if (!(await page.evaluate(() => location.hash === '#card'))) throw new Error('no #card in the address');
      await tapThroughTheClass(page, false);
      expectSameCard(await shownCard(page), expected);
      await typeInto(page, false, '#card-volume', '250');
      await page.keyboard.press('Enter');
      await page.keyboard.press('Escape');
      const status = await page.evaluate(() => ({...window.laborion}));
      if (status.pendingKeys !== 0 || status.waiting !== 'mouse') {
        throw new Error(`the machine got keys: ${JSON.stringify(status)}`);
      }
      await page.locator('#to-machine').click();
      await page.waitForFunction(() => !document.body.classList.contains('card-view'));
      if (await page.locator('#screen:visible, #view:visible').count() !== 1) {
        throw new Error('the machine\'s picture is not shown again');
      }
      if ((await machineText()) !== before) throw new Error('the machine\'s screen changed');
      await page.screenshot({path: path.join(shots, 'machine-with-switch.png')});
      await closePage(page);
    });

    await check('in the machine\'s view the switch to the card covers nothing of the picture, on ' +
                'phones upright and on their side, a laptop and a large screen', async () => {
      const layouts = [['phone', PHONE], ['phone-landscape', {...PHONE, viewport: {width: 844, height: 390}}],
                       ['laptop', LAPTOP], ['large', {viewport: {width: 1920, height: 1080}}]];
      for (const [name, contextOptions] of layouts) {
        const page = await openCard(browser, base + '/', contextOptions, true);
        // Two frames: page.js fits the picture, then card.js places the switch.
        await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
        const boxes = await page.evaluate(() => {
          const box = (e) => { const r = e.getBoundingClientRect();
                               return {left: r.left, top: r.top, right: r.right, bottom: r.bottom}; };
          return {tab: box(document.getElementById('to-card')),
                  picture: box(document.querySelector('#screen:not([hidden]), #view:not([hidden])')),
                  width: innerWidth, height: innerHeight};
        });
        const {tab, picture} = boxes;
        const apart = tab.right <= picture.left || picture.right <= tab.left ||
                      tab.bottom <= picture.top || picture.bottom <= tab.top;
        const inside = tab.left >= 0 && tab.top >= 0 && tab.right <= boxes.width &&
                       tab.bottom <= boxes.height;
        if (!apart || !inside || tab.right - tab.left < 44 || tab.bottom - tab.top < 44) {
          throw new Error(`${name}: the switch ${JSON.stringify(boxes)}`);
        }
        await page.screenshot({path: path.join(shots, `switch-${name}.png`)});
        await page.locator('#to-card').click();
        await waitForCard(page);
        await closePage(page);
      }
    });

    await check('opened on the card, its figures come before the machine has started, from its ' +
                'own module; the switch to the card from the machine\'s view loads it then',
                async () => {
      // When the first figure is in the sheet, on the page's clock.
      const stampFigures = () => {
        new MutationObserver((changes, observer) => {
          if (!document.querySelector('#card-sheet .figure .value')) return;
          observer.disconnect();
          window.figuresMillis = performance.now();
        }).observe(document, {childList: true, subtree: true});
      };
      const fetched = (page) => page.evaluate(() => performance.getEntriesByType('resource')
        .map((entry) => new URL(entry.name).pathname.slice(1)));
      for (const [address, machineFirst] of [['/#card', false], ['/', true]]) {
        const context = await browser.newContext(LAPTOP);
        await context.addInitScript(stampFigures);
        const page = await context.newPage();
        collectErrors(page);
        await page.goto(base + address);
        if (machineFirst) {
          await page.waitForFunction(() => window.laborion.firstPollMillis != null, null,
                                     {timeout: 30000, polling: 50});
          if ((await fetched(page)).includes('laborion-card.wasm')) {
            throw new Error('the machine\'s view downloaded laborion-card.wasm');
          }
          await page.locator('#to-card').click();
        }
        await waitForCard(page);
        const times = await page.evaluate(() => ({figures: window.figuresMillis,
                                                   machine: window.laborion.readyMillis}));
        if (!machineFirst && !(times.figures < times.machine)) {
          throw new Error(`the figures came at ${times.figures} ms, the machine was ready at ` +
                          `${times.machine} ms`);
        }
        const card = (await fetched(page)).filter((name) => name.startsWith('laborion-card'));
        if (card.join() !== 'laborion-card.wasm') throw new Error(`${address}: fetched ${card}`);
        await closePage(page);
      }
    });

    await check('offline, a reload of the card still computes from the cache', async () => {
      const page = await openCard(browser, base + '/#card', LAPTOP);
      await page.evaluate(async () => navigator.serviceWorker.ready);
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null,
                                 {timeout: 10000});
      await page.context().setOffline(true);
      await page.reload();
      await waitForCard(page);
      await tapThroughTheClass(page, false);
      expectSameCard(await shownCard(page), expected);
      await closePage(page);
    });

    await check('opened from its folder (file://), by card.html, the card computes', async () => {
      const page = await openCard(browser, 'file://' + path.resolve(options.site, 'card.html'), PHONE);
      if (!(await page.evaluate(() => location.hash === '#card'))) throw new Error('card.html did not open #card');
      await tapThroughTheClass(page, true);
      expectSameCard(await shownCard(page), expected);
      await closePage(page);
    });

    await check('bottle labels, as many as the core counts, 14 to an A4 sheet: 12 groups and the ' +
                'spare, 40 groups on more sheets, none for a refused card (its print shows the refusal)',
                async () => {
      const page = await openCard(browser, base + '/#card', LAPTOP);
      // Groups, target (sulfuric acid, %), labels wanted, A4 sheets printed.
      const cases = [['12', '20', 13, 1], ['40', '20', 41, 3], ['12', '99', 0, 1]];
      await page.locator('#card-reagent').selectOption('h2so4');
      await page.locator('#card-form .choices label', {hasText: '%'}).click();
      await page.locator('#card-date').fill('2027-01-04');
      for (const [groups, target, count, sheets] of cases) {
        await typeInto(page, false, '#card-groups', groups);
        await typeInto(page, false, '#card-target', target);
        const shown = await page.evaluate(() => {
          const labels = [...document.querySelectorAll('#card-labels .label')];
          const first = labels[0];
          const mark = first && first.querySelector('.gekibutsu');
          return {count: labels.length, refusal: window.laborionCard.refusal,
                  labels: window.laborionCard.answer && window.laborionCard.answer.labels,
                  subscripts: first ? [...first.querySelectorAll('.formula sub')].map((e) => e.textContent) : [],
                  text: first ? first.innerText : '',
                  mark: mark && {color: getComputedStyle(mark).color, ground: getComputedStyle(mark).backgroundColor}};
        });
        // The labels of `laborion prepare` for the same words, the day picked among them.
        const words = (await page.evaluate(() => window.laborionCard.args)).filter((w) => w !== '--json');
        const asked = prepare(words);
        const want = asked.card && asked.card.labels;
        if (count === 0 ? (shown.count || !shown.refusal || want || shown.labels)
                        : shown.count !== count || !want || want.count !== count ||
                          JSON.stringify(shown.labels) !== JSON.stringify(want) || want.date !== '2027年1月4日') {
          throw new Error(`${groups} groups, ${target} %: ${shown.count} labels, ${JSON.stringify(want).slice(0, 200)}`);
        }
        if (count) {
          const words = [want.name, want.strength, want.date_caption, want.date, want.maker_caption,
                         want.signal_word, want.gekibutsu_mark].filter(Boolean);
          const missing = words.filter((w) => !shown.text.replace(/\s+/g, '').includes(w.replace(/\s+/g, '')));
          if (shown.subscripts.join() !== '2,4' || missing.length || !want.gekibutsu_mark ||
              shown.mark.color !== 'rgb(221, 0, 0)' || shown.mark.ground !== 'rgb(255, 255, 255)') {
            throw new Error(`a label reads "${shown.text}" (sub ${shown.subscripts}, mark ${JSON.stringify(shown.mark)}), ` +
                            `lacks ${missing}`);
          }
        }
        await page.locator('#card-print-labels').click();
        const paper = await printed(page, `labels-${groups}-${target}`);
        const flat = paper.text.replace(/\s+/g, '');
        const marks = (flat.match(/医薬用外劇物/g) || []).length;
        if (paper.pages !== sheets || (count && marks !== count) ||
            (!count && !flat.includes(shown.refusal.replace(/\s+/g, '')))) {
          throw new Error(`${groups} groups, ${target} %: ${paper.pages} sheets, ${marks} marks: ${flat.slice(0, 200)}`);
        }
        await page.evaluate(() => document.body.classList.remove('print-labels'));
      }
      await closePage(page);
    });

    await check('on a phone a wrong field is said beside it in the form\'s words, marked for ' +
                'assistive technology, in sight, and the summary bar shows that it is wrong',
                async () => {
      const page = await openCard(browser, base + '/#card', PHONE);
      // Field, what is typed, the core's field of the refusal.
      const cases = [['#card-target', 'abc', 'target'], ['#card-target', '1 mol', 'target'],
                     ['#card-groups', '0', 'groups'], ['#card-bottle', '120', 'bottle']];
      for (const [selector, text, about] of cases) {
        await typeInto(page, true, selector, text);
        const seen = await page.evaluate((selector) => {
          const input = document.querySelector(selector);
          const error = document.getElementById('card-error');
          const bar = document.getElementById('card-summary');
          const box = error && error.getBoundingClientRect();
          const barTop = bar.getBoundingClientRect().top;
          return {invalid: input.getAttribute('aria-invalid'), described: input.getAttribute('aria-describedby'),
                  error: error && error.textContent, refusal: window.laborionCard.refusal,
                  field: window.laborionCard.field, inSight: !!box && box.top >= 0 && box.bottom <= barTop,
                  bar: bar.hidden ? null : bar.textContent, wrong: bar.classList.contains('wrong')};
        }, selector);
        if (seen.field !== about || seen.invalid !== 'true' || !seen.described.split(' ').includes('card-error') ||
            seen.error !== seen.refusal || /--|mol\/L'|molmol/.test(seen.error) || !seen.inSight ||
            !seen.wrong || seen.bar !== seen.refusal) {
          throw new Error(`"${text}" in ${selector}: ${JSON.stringify(seen)}`);
        }
        await typeInto(page, true, selector, selector === '#card-groups' ? '12' : selector === '#card-bottle' ? '36' : '1');
        const mended = await page.evaluate((selector) => ({
          invalid: document.querySelector(selector).getAttribute('aria-invalid'),
          error: !!document.getElementById('card-error'),
          wrong: document.getElementById('card-summary').classList.contains('wrong')}), selector);
        if (mended.invalid || mended.error || mended.wrong) throw new Error(`mended ${selector}: ${JSON.stringify(mended)}`);
      }
      await closePage(page);
    });

    await check('the card is no live region; once typing rests the summary alone is read out',
                async () => {
      const page = await openCard(browser, base + '/#card', PHONE);
      await typeInto(page, true, '#card-groups', '12');
      const field = page.locator('#card-target');
      await field.fill('');
      for (const key of '0.5') await page.keyboard.type(key, {delay: 150});
      const live = () => page.evaluate(() => ({
        regions: [...document.querySelectorAll('[aria-live], [role=status], [role=alert]')]
          // A region in a view that is hidden (the lesson's) is not read out.
          .filter((e) => e.closest('#card') && !e.closest('[hidden]')).map((e) => e.id),
        said: document.getElementById('card-announce').textContent}));
      const typing = await live();
      await page.waitForTimeout(1300);
      const rested = await live();
      const summary = await page.evaluate(() => window.laborionCard.answer.sheet.summary);
      if (typing.regions.join() !== 'card-announce' || typing.said !== '' || rested.said !== summary) {
        throw new Error(`while typing ${JSON.stringify(typing)}, after ${JSON.stringify(rested)}; summary "${summary}"`);
      }
      await closePage(page);
    });

    await check('the spare is the core\'s (10 % for groups, none for one); an emptied bottle ' +
                'field shows the usual bottle, says the figures use it, and its preset puts it back',
                async () => {
      const page = await openCard(browser, base + '/#card', PHONE);
      for (const [groups, spare] of [['12', 10], ['1', 0]]) {
        await typeInto(page, true, '#card-groups', groups);
        const shown = await page.evaluate(() => ({placeholder: document.getElementById('card-spare').placeholder,
                                                   spare: window.laborionCard.answer.spare_percent}));
        if (shown.spare !== spare || !shown.placeholder.includes(String(spare))) {
          throw new Error(`${groups} groups: ${JSON.stringify(shown)}`);
        }
      }
      const bottle = () => page.evaluate(() => ({
        value: document.getElementById('card-bottle').value,
        placeholder: document.getElementById('card-bottle').placeholder,
        note: document.getElementById('card-bottle-default').hidden ? null :
          document.getElementById('card-bottle-default').textContent,
        pressed: [...document.querySelectorAll('#card-bottle-presets [aria-pressed=true]')].map((b) => b.dataset.value),
        stock: window.laborionCard.answer.stock.percent, args: window.laborionCard.args}));
      await typeInto(page, true, '#card-bottle', '');
      const blank = await bottle();
      if (blank.placeholder !== '36' || !blank.note || !blank.note.includes('36') || blank.stock !== 36 ||
          blank.pressed.join() !== '36' || blank.args.includes('--bottle')) {
        throw new Error(`an emptied bottle field: ${JSON.stringify(blank)}`);
      }
      await page.locator('#card-bottle-presets button', {hasText: '36'}).tap();
      const back = await bottle();
      if (back.value !== '36' || back.note !== null) throw new Error(`the preset: ${JSON.stringify(back)}`);
      await closePage(page);
    });

    await check('the summary bar shows the core\'s summary, batches and all', async () => {
      const page = await openCard(browser, base + '/#card', PHONE);
      await tapThroughTheClass(page, true);
      const shown = await page.evaluate(() => ({bar: document.getElementById('card-summary').textContent,
                                                 card: window.laborionCard.answer}));
      if (shown.card.batches < 2 || !shown.bar.startsWith(shown.card.sheet.summary) ||
          !shown.bar.includes(String(shown.card.batch_ml))) {
        throw new Error(`the bar "${shown.bar}" for ${shown.card.batches} batches: "${shown.card.sheet.summary}"`);
      }
      await closePage(page);
    });

    await check('the card in English: the core\'s English steps', async () => {
      const page = await openCard(browser, base + '/#card', PHONE);
      await tapThroughTheClass(page, true);
      await page.locator('#card-lang').selectOption('en');
      const shown = await shownCard(page);
      const words = shown.args.filter((word) => word !== '--json');
      const want = prepare(words);
      if (!want.card || JSON.stringify(shown.steps) !== JSON.stringify(want.card.steps) ||
          /[\u3040-\u30ff]/.test(shown.steps.join(''))) {
        throw new Error(`English steps: ${JSON.stringify(shown.steps).slice(0, 300)}`);
      }
      await page.screenshot({path: path.join(shots, 'card-phone-en.png'), fullPage: true});
      await closePage(page);
    });
  } finally {
    await browser.close();
    server.close();
    if (!options.shots) fs.rmSync(workDir, {recursive: true, force: true});
  }
}

run(main);
