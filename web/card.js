// The preparation card (準備カード): the page's second view beside the machine. An ordinary
// form (reagent, target, volume, class, the bottle on the shelf) whose card shows as the
// teacher types, printed on one A4 page, with bottle labels as a second print.
//
// Every figure, step and hazard comes from the program's preparation core through its own
// WebAssembly module (laborion_card, laborion_card_reagents): the page only gathers the
// arguments, as `laborion prepare` takes them, and lays out the answer.
//
// The view is kept in the address (#card), so that a link or the desktop's action opens the
// card. While the card is shown, keys and taps stay away from the machine, which runs on
// unseen behind it (this script comes before page.js, so its listeners come first).
//
// Nearly every function here runs before the first card is shown: Chromium compiles them all
// while the script downloads (the hint below), not each one at its first call.
//# allFunctionsCalledOnLoad
'use strict';

(function () {
  const STORE = 'laborion-card:';
  const LABELS_PER_PAGE = 14;  // 2 x 7 on A4

  const body = document.body;
  const card = document.getElementById('card');
  const form = document.getElementById('card-form');
  const sheet = document.getElementById('card-sheet');
  const labels = document.getElementById('card-labels');
  const toMachine = document.getElementById('to-machine');
  const toCard = document.getElementById('to-card');
  const field = (name) => document.getElementById('card-' + name);
  const machineTitle = document.title;

  // What the card shows, for tests and curious readers.
  const state = {ready: false, failed: false, args: [], answer: null, refusal: '', field: '',
                 reagents: [], form: null, announced: ''};
  window.laborionCard = state;

  // --- The view ------------------------------------------------------------------------

  // #lesson and its shared links (#lesson?…) are the card's view too (lesson.js).
  function cardShown() {
    return location.hash === '#card' || location.hash.startsWith('#lesson');
  }

  function showView() {
    const shown = cardShown();
    body.classList.toggle('card-view', shown);
    document.documentElement.classList.toggle('card-view', shown);
    card.hidden = !shown;
    toCard.toggleAttribute('aria-current', false);
    toMachine.toggleAttribute('aria-current', false);
    (shown ? toCard : toMachine).setAttribute('aria-current', 'page');
    document.title = shown ? '準備カード — ' + machineTitle : machineTitle;
    if (shown) {
      if (state.ready) dateField();
      // The machine's hidden entry field must not keep the keys.
      const typing = document.getElementById('typing');
      if (typing && document.activeElement === typing) typing.blur();
      connect();
    }
  }
  window.addEventListener('hashchange', showView);

  // In the machine's view the switch sits in a margin beside the picture, never over it: in
  // the top left corner when the margin above is tall enough, else upright in the left margin
  // (a laptop's or a landscape phone's picture fills the height). Where there is no margin at
  // all (a window of the picture's own shape) it stays in the corner. page.js sizes and
  // centres the picture; this follows it, after its own resize listener has run.
  const views = document.getElementById('views');
  const pictures = ['screen', 'view'].map((id) => document.getElementById(id));
  function overlaps(a, b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
  }
  function placeSwitch() {
    views.classList.remove('beside');
    const picture = pictures.find((p) => p && !p.hidden);
    if (cardShown() || !picture) return;
    const shown = picture.getBoundingClientRect();
    if (!overlaps(toCard.getBoundingClientRect(), shown)) return;
    views.classList.add('beside');
    if (overlaps(toCard.getBoundingClientRect(), shown)) views.classList.remove('beside');
  }
  // Not before the program has started: reading the boxes lays out the whole page, and that
  // would hold back the machine's first picture (each frame until then only looks at the state).
  // The first frame after the start draws the program's first picture; the switch shows from
  // the next one on (index.html's "starting" keeps it out of the frames before).
  let placing = 0;
  let started = false;
  // page.js not run yet counts as loading, unless the page has said why it will not (index.html).
  function programLoading() {
    const status = window.laborion;
    return status ? status.state === 'loading' : !window.laborionFailure;
  }
  function placeSoon() {
    if (placing) return;
    placing = requestAnimationFrame(() => {
      placing = 0;
      const wasStarted = started;
      started = !programLoading();
      if (!wasStarted) {
        placeSoon();
        return;
      }
      document.documentElement.classList.remove('starting');
      placeSwitch();
    });
  }
  window.addEventListener('resize', placeSoon);
  window.addEventListener('hashchange', placeSoon);
  if (window.ResizeObserver) {
    const watch = new ResizeObserver(placeSoon);
    for (const p of pictures) if (p) watch.observe(p);
  }
  placeSoon();

  // The machine listens on the window for keys and pointers (page.js, the program itself):
  // while the card is shown they are the form's alone.
  for (const type of ['keydown', 'keyup', 'keypress', 'pointerdown', 'pointerup', 'pointermove',
                      'pointercancel', 'copy', 'focus']) {
    window.addEventListener(type, (event) => {
      if (cardShown()) event.stopImmediatePropagation();
    }, true);
  }

  // --- The card's core -----------------------------------------------------------------

  // laborion-card.wasm, the preparation core alone (src/programs/web_card.cpp), loaded when
  // the card is first shown: the machine's view never pays for it, and the card never waits
  // for the machine. Over HTTP(S) it is compiled as it downloads (index.html starts that at
  // once for an address of #card); opened from a folder, where browsers fetch no files,
  // laborion-card-wasm.js brings it as a script.
  const CORE = 'laborion-card.wasm';
  const CORE_SCRIPT = 'laborion-card-wasm.js';
  // What the module asks of its host: memory growth needs no word from us, the clock gives
  // the labels' day when none is asked for (in ns since 1970, written at `at`), and an exit
  // comes only with a fault of the core (a trap ends the call as well).
  let memory = null;
  const IMPORTS = {
    env: {emscripten_notify_memory_growth() {}},
    wasi_snapshot_preview1: {
      clock_time_get(id, precision, at) {
        new DataView(memory.buffer).setBigUint64(at, BigInt(Date.now()) * 1000000n, true);
        return 0;
      },
      proc_exit(code) { throw new Error('laborion card: exit ' + code); },
    },
  };
  let exports = null;
  // Any other system call the C library links in (its streams' fd_write, fd_seek, fd_close)
  // is one the core never makes in earnest: it is answered "not supported" (WASI's ENOSYS).
  function importsOf(module) {
    const wasi = {...IMPORTS.wasi_snapshot_preview1};
    for (const wanted of WebAssembly.Module.imports(module)) {
      if (wanted.module === 'wasi_snapshot_preview1' && !wasi[wanted.name]) wasi[wanted.name] = () => 52;
    }
    return {...IMPORTS, wasi_snapshot_preview1: wasi};
  }

  // The compiled module, from the folder's script.
  function compiledFromScript() {
    return new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = CORE_SCRIPT;
      script.addEventListener('error', () => reject(new Error(CORE_SCRIPT + ' did not load')));
      script.addEventListener('load', () => {
        try {
          const text = atob(self.laborionCardWasm || '');
          delete self.laborionCardWasm;
          const binary = new Uint8Array(text.length);
          for (let i = 0; i < text.length; ++i) binary[i] = text.charCodeAt(i);
          resolve(WebAssembly.compile(binary));
        } catch (error) {  // not base64: cut short
          reject(error);
        }
      });
      document.head.appendChild(script);
    });
  }

  // The core's answers that the build wrote into the module (src/programs/web_card_data.cjs),
  // read without running it: the first call of the core compiles each of its functions that it
  // reaches, and the first card should not wait for the reagents' and the form's.
  const built = {};
  function readBuilt(module) {
    for (const name of ['reagents', 'form']) {
      const [section] = WebAssembly.Module.customSections(module, 'laborion.' + name);
      if (section) built[name] = new TextDecoder().decode(section);
    }
  }

  // The core's exports, once loaded and started.
  function loadCore() {
    if (typeof WebAssembly === 'undefined') return Promise.reject(new Error('no WebAssembly'));
    const overHttp = location.protocol === 'http:' || location.protocol === 'https:';
    const compiled = window.laborionCardCompiled ||
      (overHttp ? window.laborionCompile(CORE) : compiledFromScript());
    return compiled.then((module) => {
      readBuilt(module);
      return WebAssembly.instantiate(module, importsOf(module));
    }).then((instance) => {
      memory = instance.exports.memory;
      instance.exports._initialize();
      return instance.exports;
    });
  }

  // The zero-ended UTF-8 text at `address` of the core's memory (which may have grown). Its
  // end found by the browser itself: a loop of our own over a card's 10 KB took some 0.3 ms.
  function read(address) {
    const heap = new Uint8Array(exports.memory.buffer);
    const end = heap.indexOf(0, address);
    return new TextDecoder().decode(heap.subarray(address, end < 0 ? heap.length : end));
  }

  // The answer for the arguments: {card}, or {refusal, code, field} (field: the option the
  // refusal is about, e.g. "target", or ""); null when the core cannot answer.
  function ask(args) {
    if (!exports) return null;
    try {
      const bytes = new TextEncoder().encode(args.join('\n'));
      const address = exports.laborion_card_question(bytes.length);
      new Uint8Array(exports.memory.buffer).set(bytes, address);
      const text = read(exports.laborion_card());
      if (text.startsWith('{')) return {card: JSON.parse(text)};
      const why = read(exports.laborion_card_refusal());
      const {code = '', field: about = ''} = why ? JSON.parse(why).refusal : {};
      return {refusal: text, code, field: about};
    } catch (error) {
      console.warn('laborion card: ' + error);
      return null;
    }
  }
  state.ask = ask;

  // The page opened on the card lays out from its first card on (index.html).
  function opened() {
    document.documentElement.classList.remove('card-opening');
  }

  // The date field's own kind, from the first card on screen (not before the card's view,
  // index.html): making the first one costs some ms, and the first card needs none of it, its
  // text field holding the same day.
  function dateField() {
    field('date').type = 'date';
  }

  // Runs `then` once the frame that shows the first card is drawn and the page is idle (a
  // page in the background draws no frame: at the latest 200 ms on).
  function afterShown(then) {
    const idle = window.requestIdleCallback || ((callback) => setTimeout(callback, 0));
    let done = false;
    const once = () => {
      if (!done) then();
      done = true;
    };
    const fallback = setTimeout(once, 200);
    requestAnimationFrame(() => {
      clearTimeout(fallback);
      idle(once, {timeout: 200});
    });
  }

  let connecting = null;
  // Loads the core, then fills the reagents in and shows the first card, at once. (page.js
  // starts the machine of a page opened on the card after that: laborionCardOpened.)
  function connect() {
    if (state.ready || connecting) return;
    connecting = window.laborionCardOpened = loadCore().then((core) => {
      exports = state.core = core;
      state.reagents = JSON.parse(built.reagents || read(exports.laborion_card_reagents()));
      fillReagents();
      state.ready = true;
      update();
      opened();
      // The lesson's view needs its script at once; the card's can wait for its first frame.
      if (location.hash.startsWith('#lesson')) loadLessons();
      afterShown(() => {
        if (cardShown()) dateField();
        loadLessons();
      });
    }).catch((error) => {
      console.warn('laborion card: ' + error);
      state.failed = true;
      showTrouble();
      opened();
    });
  }

  // Any other question to the core: the export `name` asked the words, its answer's text
  // (for lesson.js); null when the core cannot answer.
  state.call = (name, words) => {
    if (!exports || !exports[name]) return null;
    try {
      const bytes = new TextEncoder().encode(words.join('\n'));
      const address = exports.laborion_card_question(bytes.length);
      new Uint8Array(exports.memory.buffer).set(bytes, address);
      return read(exports[name]());
    } catch (error) {
      console.warn('laborion card: ' + error);
      return null;
    }
  };

  // The lesson sheet's script and style, once the core is in: the machine's view never
  // loads them. A style sheet first, so that the lesson's view never shows unstyled.
  let lessons = false;
  function loadLessons() {
    if (lessons) return;
    lessons = true;
    const style = element('link', {rel: 'stylesheet', href: 'lesson.css'});
    style.addEventListener('load', () => {
      document.head.appendChild(element('script', {src: 'lesson.js'}));
    });
    document.head.appendChild(style);
  }

  // Without the program there is no catalogue: the sentence is the page's own (index.html).
  function showTrouble() {
    const trouble = document.getElementById('card-trouble');
    sheet.replaceChildren(element('p', {class: 'refusal'}, ...(trouble ? [...trouble.cloneNode(true).childNodes] : [])));
  }

  // --- The form ------------------------------------------------------------------------

  function element(name, attributes, ...children) {
    const node = document.createElement(name);
    for (const [key, value] of Object.entries(attributes || {})) node.setAttribute(key, value);
    for (const child of children) {
      if (child != null) node.append(child);
    }
    return node;
  }

  // Digits as an input method gives them (全角), blanks left out: the words the program
  // takes. A comma stays a comma, which the core refuses as it does on the command line.
  function plain(text) {
    return text.replace(/[０-９．，]/g, (c) => String.fromCharCode(c.charCodeAt(0) - 0xfee0))
               .replace(/\s+/g, '');
  }

  function reagent() {
    return state.reagents.find((r) => r.id === field('reagent').value) || state.reagents[0];
  }

  // What is kept on this device: the form ("form") and each reagent's bottle ("bottle:ID"),
  // each field with the test that a stored value must pass. A value of the wrong type or
  // outside its choices (a hand's edit, another build's) is dropped from the store, and the
  // field's default used, without a word: the teacher has nothing to mend.
  const isText = (value) => typeof value === 'string';
  const among = (values) => (value) => isText(value) && values().includes(value);
  const FORM_FIELDS = {
    reagent: among(() => state.reagents.map((r) => r.id)),
    target: isText, volume: isText, groups: isText, spare: isText,
    unit: among(() => [...form.elements.unit].map((radio) => radio.value)),
    lang: among(() => [...field('lang').options].map((option) => option.value)),
  };
  const BOTTLE_FIELDS = {bottle: isText, purity: isText, form: isText};
  function fieldsOf(key) {
    if (key === 'form') return FORM_FIELDS;
    const bottle = /^bottle:(.*)$/.exec(key);
    return bottle && state.reagents.some((r) => r.id === bottle[1]) ? BOTTLE_FIELDS : null;
  }

  // The stored record of `key`, its valid fields only ({} when none); the rest is dropped.
  function load(key) {
    let stored = null;
    try {
      stored = localStorage.getItem(STORE + key);
    } catch (error) {
      return {};  // no storage (a private window, a browser's setting)
    }
    if (stored === null) return {};
    let value;
    try {
      value = JSON.parse(stored);
    } catch (error) {
      value = null;
    }
    const fields = fieldsOf(key) || {};
    const record = {};
    let dropped = !(value && typeof value === 'object' && !Array.isArray(value));
    for (const [name, kept] of Object.entries(dropped ? {} : value)) {
      if (Object.prototype.hasOwnProperty.call(fields, name) && fields[name](kept)) {
        record[name] = kept;
      } else {
        dropped = true;
      }
    }
    if (dropped) {
      if (Object.keys(record).length) keep(key, record);
      else forget(key);
    }
    return record;
  }
  function forget(key) {
    try {
      localStorage.removeItem(STORE + key);
    } catch (error) {
      // Nothing stored to drop.
    }
  }
  // Every key the card keeps is looked at once, the reagents known: a bottle of a reagent
  // that no longer is, or a key of no use, is dropped.
  function checkStore() {
    let keys = [];
    try {
      keys = Object.keys(localStorage).filter((key) => key.startsWith(STORE));
    } catch (error) {
      return;
    }
    for (const key of keys.map((k) => k.slice(STORE.length))) {
      if (fieldsOf(key)) load(key);
      else forget(key);
    }
  }
  function keep(key, value) {
    try {
      localStorage.setItem(STORE + key, JSON.stringify(value));
    } catch (error) {
      // Not remembered: the card works on.
    }
  }

  function presetButtons(box, values, input) {
    box.replaceChildren(...values.map((value) => {
      const button = element('button', {type: 'button', 'aria-pressed': 'false',
                                        'data-value': String(value)}, value + ' %');
      button.addEventListener('click', () => {
        input.value = String(value);
        changed(input);
      });
      return button;
    }));
  }

  function markPresets() {
    for (const box of [field('bottle-presets'), field('purity-presets')]) {
      const input = box === field('bottle-presets') ? field('bottle') : field('purity');
      // Blank is the usual bottle: its preset shows pressed.
      const value = plain(input.value) || input.placeholder;
      for (const button of box.children) {
        button.setAttribute('aria-pressed', String(button.dataset.value === value));
      }
    }
  }

  // The bottle chosen where the reagent comes in more than one (anhydrous or a hydrate ...),
  // as the core lists it; the usual one first.
  function chosenBottle(r) {
    const bottles = r.bottles || [];
    return bottles.find((b) => b.id === field('bottleform').value) || bottles[0] || null;
  }

  // The bottle's fields for the reagent: its remembered settings or the usual bottle.
  function showBottle() {
    const r = reagent();
    if (!r) return;
    // A recipe has its own strength and ingredients: no target, no bottle.
    const recipe = r.kind === 'recipe';
    field('target').closest('fieldset').hidden = recipe;
    field('bottle-field').hidden = recipe;
    if (recipe) return;
    const remembered = load('bottle:' + r.id);
    const bottles = r.bottles || [];
    const codes = [...field('lang').options].map((o) => o.value);
    const choice = field('bottleform');
    choice.replaceChildren(...bottles.map((b) => element('option', {value: b.id},
      `${codes.map((code) => b.names[code]).join(' / ')}（${b.formula}）`)));
    choice.value = bottles.some((b) => b.id === remembered.form) ? remembered.form : (bottles[0] || {}).id || '';
    field('bottleform-box').hidden = bottles.length < 2;
    const b = chosenBottle(r);
    const solid = (b ? b.kind : r.kind) === 'solid';
    const usual = String(b ? b.default : solid ? r.purity_default : r.bottle_default);
    const presets = (b ? b.presets : r.bottle_presets) || [];
    field('bottle-box').hidden = solid;
    field('purity-box').hidden = !solid;
    field('bottle').value = solid ? '' : remembered.bottle || usual;
    field('purity').value = solid ? remembered.purity || usual : '';
    field('bottle').placeholder = solid ? '' : usual;
    field('purity').placeholder = solid ? usual : '';
    // The usual bottle is always among the presets: the way back to it.
    const shown = [...new Set([...presets, Number(usual)])].sort((a, b) => a - b);
    presetButtons(field('bottle-presets'), solid ? [] : shown, field('bottle'));
    presetButtons(field('purity-presets'), solid ? shown : [], field('purity'));
  }

  // The card's languages and the target's units, as the core's catalogues and table have them.
  function fillChoices() {
    if (!exports || !exports.laborion_card_form) return;
    const choices = state.form = JSON.parse(built.form || read(exports.laborion_card_form()));
    const lang = field('lang');
    const chosen = lang.value;
    lang.replaceChildren(...choices.languages.map((l) => element('option', {value: l.code}, l.name)));
    if (choices.languages.some((l) => l.code === chosen)) lang.value = chosen;
    const units = form.querySelector('.choices');
    const checked = unit();
    units.replaceChildren(...choices.units.map((u) => element('label', {},
      element('input', {type: 'radio', name: 'unit', value: u.symbol}), u.symbol)));
    for (const radio of form.elements.unit) radio.checked = radio.value === checked;
    if (!form.elements.unit.value && form.elements.unit[0]) form.elements.unit[0].checked = true;
    const codes = choices.languages.map((l) => l.code);
    const hint = (u, code) => u.hints[code];
    const first = codes[0];
    document.getElementById('card-target-hint').replaceChildren(
      choices.units.map((u) => hint(u, first)).join('、'),
      ...codes.slice(1).map((code) => element('span', {lang: code}, ' ' + choices.units.map((u) => hint(u, code)).join('; '))));
  }

  function fillReagents() {
    fillChoices();
    const select = field('reagent');
    const codes = [...field('lang').options].map((o) => o.value);
    select.replaceChildren(...state.reagents.map((r) => {
      const names = r.names ? codes.map((code) => r.names[code]) : [r.name_ja, r.name_en];
      return element('option', {value: r.id}, `${names[0]}（${names.slice(1).join(', ')}）`);
    }));
    checkStore();
    const last = load('form');
    if (last.reagent) select.value = last.reagent;
    for (const name of ['target', 'volume', 'groups', 'spare', 'lang']) {
      if (last[name] !== undefined) field(name).value = last[name];
    }
    if (last.unit) {
      for (const radio of form.elements.unit) radio.checked = radio.value === last.unit;
    }
    field('date').value = today();
    showBottle();
  }

  function today() {
    const now = new Date();
    const pad = (n) => String(n).padStart(2, '0');
    return `${now.getFullYear()}-${pad(now.getMonth() + 1)}-${pad(now.getDate())}`;
  }

  function unit() {
    return form.elements.unit.value || 'mol/L';
  }

  // The arguments of `laborion prepare` for the form.
  function argumentsOfForm() {
    const r = reagent();
    const recipe = r.kind === 'recipe';
    // The unit goes after a number only: a word typed in its place is refused as typed, not
    // with the unit stuck to it ('abcmol/L').
    const target = plain(field('target').value);
    const args = recipe ? [r.id]
                        : [r.id, '--target', /[0-9.]$/.test(target) ? target + unit() : target];
    args.push('--volume', plain(field('volume').value));
    const b = recipe ? null : chosenBottle(r);
    if (b && b !== r.bottles[0]) args.push('--form', b.id);
    const solid = (b ? b.kind : r.kind) === 'solid';
    const stock = recipe ? '' : plain(field(solid ? 'purity' : 'bottle').value);
    if (stock !== '') args.push(solid ? '--purity' : '--bottle', stock);
    const groups = plain(field('groups').value);
    if (groups !== '') {
      args.push('--groups', groups);
      // An empty spare is the core's default: 10 % for more than one group, none for one.
      const spare = plain(field('spare').value);
      if (spare !== '') args.push('--spare', spare);
    }
    // The labels' 調製日: the day picked, else the core's today.
    const date = field('date').value;
    if (/^\d{4}-\d{2}-\d{2}$/.test(date)) args.push('--date', date);
    args.push('--lang', field('lang').value, '--json');
    return args;
  }

  function changed(input) {
    if (!state.ready) return;
    const r = reagent();
    if (input === field('reagent')) showBottle();
    if (input === field('bottleform')) {
      // Another bottle: its own usual strength, not the last one's.
      keep('bottle:' + r.id, {bottle: '', purity: '', form: field('bottleform').value});
      showBottle();
    }
    if (input === field('bottle') || input === field('purity')) {
      keep('bottle:' + r.id, {bottle: field('bottle').value, purity: field('purity').value,
                              form: field('bottleform').value});
    }
    keep('form', {reagent: r.id, target: field('target').value, unit: unit(),
                  volume: field('volume').value, groups: field('groups').value,
                  spare: field('spare').value, lang: field('lang').value});
    update();
    announceSoon();
  }
  form.addEventListener('input', (event) => changed(event.target));
  form.addEventListener('change', (event) => changed(event.target));
  form.addEventListener('submit', (event) => event.preventDefault());

  // --- The card ------------------------------------------------------------------------

  function update() {
    markPresets();
    const args = argumentsOfForm();
    state.args = args;
    const answer = state.ask(args);
    if (!answer) {
      showTrouble();
      return;
    }
    state.answer = answer.card || null;
    state.refusal = answer.refusal || '';
    state.field = answer.field || '';
    showBottleDefault();
    markField(answer.card ? '' : answer.field, answer.refusal);
    if (answer.refusal) {
      sheet.replaceChildren(element('p', {class: 'refusal'}, answer.refusal));
      labels.replaceChildren();
    } else {
      sheet.replaceChildren(...cardContents(answer.card));
      labels.replaceChildren(...labelPages(answer.card));
    }
    showSummary();
  }

  // A refusal about one field is said beside it too, in the form's words: the field marked
  // for assistive technology and brought into sight (on a phone the card is far below).
  const describedBy = new Map();
  function markField(name, text) {
    for (const input of form.querySelectorAll('[aria-invalid]')) {
      input.removeAttribute('aria-invalid');
      const before = describedBy.get(input);
      if (before) input.setAttribute('aria-describedby', before);
      else input.removeAttribute('aria-describedby');
    }
    const old = document.getElementById('card-error');
    const input = name ? field(name) : null;
    if (!input || input.closest('[hidden]')) {
      if (old) old.remove();
      return;
    }
    const error = old || element('p', {id: 'card-error', class: 'field-error'});
    const again = old && error.textContent === text && error.previousElementSibling ===
                  (input.closest('.with-unit') || input);
    error.textContent = text;
    (input.closest('.with-unit') || input).after(error);
    if (!describedBy.has(input)) describedBy.set(input, input.getAttribute('aria-describedby') || '');
    input.setAttribute('aria-invalid', 'true');
    input.setAttribute('aria-describedby', [describedBy.get(input), error.id].filter(Boolean).join(' '));
    if (!again) error.scrollIntoView({block: 'nearest'});
  }

  // The bar kept in sight on a phone: the core's summary (the figures to measure and the
  // batches), or what is wrong.
  const summary = document.getElementById('card-summary');
  function summaryText() {
    if (state.refusal) return state.refusal;
    const said = state.answer && state.answer.sheet.summary;
    if (said) return Array.isArray(said) ? said.join('　') : said;
    return [...sheet.querySelectorAll('.figure')].map((box) =>
      `${box.querySelector('.name').textContent} ${box.querySelector('.value').textContent}`).join('　');
  }
  function showSummary() {
    const text = summaryText();
    summary.textContent = text ? text + (state.refusal ? '' : '　↓') : '';
    summary.classList.toggle('wrong', !!state.refusal);
    summary.hidden = !text;
  }
  summary.addEventListener('click', () => {
    const wrong = state.field && field(state.field);
    if (wrong && !wrong.closest('[hidden]')) wrong.focus();
    else sheet.scrollIntoView({behavior: 'smooth'});
  });

  // Only the summary is read out, once the typing rests: the card itself changes on every
  // key and would be read out whole each time.
  const ANNOUNCE_AFTER_MS = 1000;
  const announcer = document.getElementById('card-announce');
  let announcing = 0;
  function announceSoon() {
    clearTimeout(announcing);
    announcing = setTimeout(() => {
      announcer.textContent = state.announced = summaryText();
    }, ANNOUNCE_AFTER_MS);
  }

  // An empty bottle field computes with the usual bottle: shown as its placeholder and said
  // under it (the core's words), its preset pressed, which also puts it back.
  function showBottleDefault() {
    const r = reagent();
    const input = field(r.kind === 'solid' ? 'purity' : 'bottle');
    const note = document.getElementById('card-bottle-default');
    const words = state.form && state.form.bottle_default;
    const blank = plain(input.value) === '' && !!words;
    note.hidden = !blank;
    if (!blank) return;
    const usual = input.placeholder;
    const codes = Object.keys(words);
    note.replaceChildren(words[codes[0]].replace('{percent}', usual),
      ...codes.slice(1).map((code) => element('span', {lang: code}, ' ' + words[code].replace('{percent}', usual))));
  }

  // The card as the core worded it (its JSON's sheet): the page adds no sentence, it lays
  // the texts out. A date the teacher picks fills the core's "{date}".
  const dated = (text) => text.replace('{date}', field('date').value);

  function cardContents(c) {
    const s = c.sheet;
    const parts = [];
    parts.push(element('h2', {}, s.title,
                       c.formula ? element('span', {class: 'formula'}, ` (${c.formula})`) : null));
    for (const line of s.lines) parts.push(element('p', {class: 'class'}, line));
    const figures = element('div', {class: 'figures'}, ...s.figures.map((f) =>
      element('div', {class: 'figure'},
        element('span', {class: 'name'}, f.name),
        element('span', {class: 'value'}, f.value),
        f.detail ? element('span', {class: 'exact'}, f.detail) : null)));
    const rows = s.rows.map((r) => element('tr', {}, element('th', {}, r.name), element('td', {}, r.value)));
    parts.push(element('div', {class: 'pair'}, figures,
                       element('div', {}, element('h3', {}, s.made), element('table', {}, ...rows))));
    parts.push(element('h3', {}, s.steps),
               element('ol', {class: 'steps'}, ...c.steps.map((line) => element('li', {}, line))));
    parts.push(element('div', {class: 'pair'}, ...s.hazards.map((h) =>
      element('div', {}, element('h3', {}, h.heading), hazards(h)))));
    if (s.gekibutsu_near) parts.push(element('p', {class: 'gekibutsu-near'}, s.gekibutsu_near));
    if (s.note) parts.push(element('p', {class: 'note'}, s.note));
    parts.push(element('p', {class: 'note'}, dated(s.dated) +
                       ' — laborion prepare ' + state.args.filter((a) => a !== '--json').join(' ')));
    return parts;
  }

  // The pictograms, signal word and hazard lines of one GHS label, and its 劇物 line.
  function hazards(h) {
    const box = element('div', {class: 'hazards', 'data-of': h.of});
    box.append(element('div', {class: 'ghs'}, ...h.pictograms.map((p) => pictogram(p, true)),
      element('span', {class: 'signal'}, h.signal)));
    const lines = element('div', {});
    lines.append(element('div', {}, h.gekibutsu ?
      element('span', {class: 'gekibutsu'}, h.gekibutsu_line) : h.gekibutsu_line));
    if (h.hazards.length) lines.append(element('ul', {}, ...h.hazards.map((line) => element('li', {}, line))));
    box.append(lines);
    return box;
  }

  // A formula's runs, [text, subscript] each, as text and <sub>.
  function formula(runs) {
    return runs.map(([text, sub]) => (sub ? element('sub', {}, text) : text));
  }

  // The bottle labels as the core gives them (its `labels`: one a bottle), 2 x 7 on each A4
  // sheet, as many sheets as they need. A refused card has none.
  function labelPages(c) {
    const l = c.labels;
    if (!l) return [];
    const one = () => element('div', {class: 'label'},
      element('div', {class: 'text'},
        element('div', {class: 'name'}, l.name, ' ',
                element('span', {class: 'formula'}, ...(l.formula_runs ? formula(l.formula_runs) : [l.formula]))),
        element('div', {class: 'strength'}, l.strength),
        l.factor ? element('div', {class: 'factor'}, l.factor) : null,
        l.gekibutsu_mark ? element('div', {class: 'gekibutsu'}, l.gekibutsu_mark) : null,
        element('div', {class: 'made'}, `${l.date_caption} ${l.date}`),
        element('div', {class: 'maker'}, l.maker_caption, element('span', {class: 'blank'})),
        l.keeps ? element('div', {class: 'keeps'}, l.keeps) : null),
      element('div', {class: 'ghs'}, ...(l.pictograms || []).map((p) => pictogram(p, false)),
              l.signal_word ? element('div', {class: 'signal'}, l.signal_word) : null));
    const pages = [];
    for (let first = 0; first < l.count; first += LABELS_PER_PAGE) {
      const n = Math.min(LABELS_PER_PAGE, l.count - first);
      pages.push(element('div', {class: 'label-page'}, ...Array.from({length: n}, one)));
    }
    return pages;
  }
  state.labelSheet = labelPages;
  state.pictogram = pictogram;

  // --- GHS pictograms: a red-bordered diamond and a plain black symbol of our own drawing --

  const FLAME = 'M50 20c9 10 13 19 9 28 5-2 7-7 7-11 7 9 6 19-3 24H37c-9-5-10-15-3-24 0 4 2 9 7 11' +
                '-4-9 0-18 9-28z';
  const SYMBOLS = {
    GHS01: '<circle cx="47" cy="60" r="11"/><path d="M55 50l7-9M60 57l10-3M58 66l9 4M44 45l-2-9' +
           'M35 52l-8-5" stroke="#000" stroke-width="4"/>',
    GHS02: `<path d="${FLAME}"/><rect x="32" y="66" width="36" height="5"/>`,
    GHS03: `<path d="${FLAME}" transform="translate(12 4) scale(.76)"/><circle cx="50" cy="60" r="10"` +
           ' fill="none" stroke="#000" stroke-width="5"/><rect x="32" y="73" width="36" height="4"/>',
    // A cylinder lying on its side, its valve to the upper right.
    GHS04: '<g transform="rotate(-25 50 56)"><rect x="26" y="48" width="42" height="17" rx="8"/>' +
           '<rect x="66" y="52" width="6" height="9"/><rect x="71" y="50" width="4" height="13" ' +
           'rx="1"/></g>',
    // Two tubes pouring: onto a metal bar (left) and a hand (right), each bitten where it lands.
    GHS05: '<rect x="34" y="20" width="7" height="22" rx="2.5" transform="rotate(45 37.5 31)"/>' +
           '<rect x="59" y="20" width="7" height="22" rx="2.5" transform="rotate(-45 62.5 31)"/>' +
           '<circle cx="31" cy="43" r="1.8"/><circle cx="33" cy="49" r="1.8"/><circle cx="69" cy="43"' +
           ' r="1.8"/><circle cx="67" cy="49" r="1.8"/><path d="M28 57h3l2 3 2-3h11v9H28z"/>' +
           '<path d="M52 58h7l3-4h4l-1 4h10a2 2 0 0 1 0 3.5h-2a2 2 0 0 1 0 3.5h-2a1.6 1.6 0 0 1 0 ' +
           '3H52z"/><path d="M64 58l2 2.5 2-2.5z" fill="#fff"/><rect x="28" y="70" width="44" height="3.5"/>',
    GHS06: '<circle cx="50" cy="38" r="13"/><rect x="43" y="46" width="14" height="9"/>' +
           '<circle cx="45" cy="37" r="3.5" fill="#fff"/><circle cx="55" cy="37" r="3.5" fill="#fff"/>' +
           '<path d="M33 58l34 16M67 58L33 74" stroke="#000" stroke-width="6" stroke-linecap="round"/>',
    GHS07: '<rect x="44" y="24" width="12" height="34" rx="4"/><circle cx="50" cy="69" r="6.5"/>',
    GHS08: '<circle cx="50" cy="28" r="7"/><path d="M33 74V52c0-8 8-13 17-13s17 5 17 13v22z"/>' +
           '<path d="M50 47l3 7 7 1-5 5 1 7-6-3-6 3 1-7-5-5 7-1z" fill="#fff"/>',
    GHS09: '<path d="M36 70V40M36 50l-8-8M36 46l8-10M36 58l7-5" stroke="#000" stroke-width="4"' +
           ' fill="none"/><path d="M50 64c6-6 16-6 20 0-4 6-14 6-20 0zM50 64l-6-5v10z"/>' +
           '<rect x="24" y="72" width="52" height="4"/>',
  };

  // The card captions each pictogram with its code and class (the core's words); a label has
  // no room for it.
  function pictogram(p, captioned) {
    const code = p.code;
    // The card's have their class in both languages, a label's its caption alone.
    const words = p.caption || `${p.name_ja || code} (${p.name_en || code})`;
    const span = element('span', {class: 'pictogram', role: 'img', 'aria-label': `${code} ${words}`,
                                  title: `${code} ${words}`});
    span.innerHTML = '<svg viewBox="0 0 100 100" aria-hidden="true">' +
      '<path d="M50 4L96 50 50 96 4 50z" fill="#fff" stroke="#e60012" stroke-width="7" ' +
      'stroke-linejoin="round"/>' + (SYMBOLS[code] || '') + '</svg>';
    if (captioned) span.append(element('span', {class: 'code', 'aria-hidden': 'true'}, `${code} ${p.name || code}`));
    return span;
  }

  // --- Printing ------------------------------------------------------------------------

  field('print').addEventListener('click', () => {
    body.classList.remove('print-labels');
    window.print();
  });
  // A card refused has no label: its print shows the refusal instead of a blank page.
  field('print-labels').addEventListener('click', () => {
    body.classList.toggle('print-labels', labels.childElementCount > 0);
    window.print();
  });
  window.addEventListener('afterprint', () => body.classList.remove('print-labels'));

  showView();
})();
