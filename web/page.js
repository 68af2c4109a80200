// The page around the program: loading it, fitting the picture to the window, the entry
// field that input methods and soft keyboards type into, the screen's text for screen
// readers and the clipboard, saving the picture, the offline worker, and the closed, stopped
// and failed states. The program (laborion.js and its WebAssembly, laborion.wasm or for a page
// opened from a folder laborion-wasm.js) reads its arguments
// from the Module object set up here and calls back the Module.onLaborion... hooks.
//
// Address options: ?speed=S (1 as intended, 2 half as fast, 0 instant), ?nomouse (a
// machine without a mouse driver, which ends in the error report) and ?cursorblink=S (how long
// the entry's cursor blinks after the last input, see below).
'use strict';

(function () {
  // Over HTTP(S) the WebAssembly is already on its way (index.html starts it before anything
  // else); opened from a folder there is none (see the end).
  const compiled = window.laborionCompiled || null;

  const WIDTH = 640;
  const HEIGHT = 400;

  const screen = document.getElementById('screen');
  const view = document.getElementById('view');
  const entry = document.getElementById('entry');
  const typing = document.getElementById('typing');
  const textRegion = document.getElementById('text');
  const save = document.getElementById('save');
  const notice = document.getElementById('notice');
  const noticeText = document.getElementById('notice-text');
  const noticeHelp = document.getElementById('notice-help');
  const restart = document.getElementById('restart');

  // What the program is doing, for tests and curious readers (the program updates it).
  const status = {state: 'loading', waiting: '', idle: false, polls: 0, pendingKeys: 0,
                  modelMillis: 0, firstPollMillis: null, readyMillis: null, stopCode: 0,
                  message: '', entry: false, scale: 1, fitted: false, updateReady: false,
                  loaded: []};
  window.laborion = status;

  function programArguments() {
    const query = new URLSearchParams(location.search);
    const args = [];
    const speed = query.get('speed');
    if (speed !== null && speed !== '' && !isNaN(Number(speed))) args.push('--speed', speed);
    if (query.has('nomouse')) args.push('--no-mouse');
    return args;
  }

  // --- The closed, stopped and failed states ---------------------------------------------

  function showNotice(text, help, canRestart) {
    noticeText.textContent = text;
    noticeHelp.textContent = help || '';
    restart.hidden = !canRestart;
    notice.hidden = false;
  }

  // The program could not be loaded: said by the page's watchdog (index.html), which knows the
  // causes. `cause` as it names them: missing, incomplete, wasm, script.
  function fail(cause, file, reason) {
    if (status.state === 'failed') return;
    const message = String(reason || cause);
    if (window.laborionExplain) {
      window.laborionExplain(cause, file, message);
    } else {
      showNotice('プログラムを読み込めませんでした。', 'The program could not be loaded.', true);
    }
    status.state = 'failed';
    status.message = message;
    document.body.classList.add('failed');
  }

  // A fault inside the running program (a trap or an abort): it cannot go on.
  function stop(reason) {
    if (status.state !== 'running') {
      // An abort before the program ran: laborion.js cut short.
      if (status.state === 'loading') fail('incomplete', 'laborion.js', reason);
      return;
    }
    status.state = 'stopped';
    status.message = String(reason || '');
    endEntry();
    showNotice('プログラムが止まりました。ページを読み込み直すと、はじめからやり直せます。',
               'The program stopped. Reload the page to start again.', true);
  }

  // A trap or an abort; or a C++ exception that nothing caught, which leaves the program as a
  // number, the exception's address (the web build catches none: see src/web.cmake).
  function isProgramFault(error) {
    return (typeof WebAssembly !== 'undefined' && error instanceof WebAssembly.RuntimeError) ||
           typeof error === 'number';
  }
  window.addEventListener('error', (event) => {
    if (isProgramFault(event.error)) stop(event.error);
  });
  window.addEventListener('unhandledrejection', (event) => {
    if (isProgramFault(event.reason)) stop(event.reason);
  });

  // --- The screen's words: a live region for screen readers, Ctrl+C for the clipboard ----

  // One element a piece of the screen's words (a sentence, a label, a figure), in reading
  // order, the first of each line a block. A piece that stays on the screen keeps its element,
  // so that only what is new is announced, each question, sentence and answer once. The
  // program sends the words at its wait points, where sentences stand whole; the number
  // being typed is left out until Enter.
  const spoken = new Map();  // piece ("X,Y,TEXT") -> its element
  status.announced = [];     // every piece added, in order (for tests and curious readers)
  function showWords(words) {
    const pieces = [];
    for (const line of words.split('\n')) {
      if (line === '') continue;
      line.split('\t').forEach((key, i) => {
        const text = key.replace(/^\d+,\d+,/, '');
        pieces.push({key, text, first: i === 0});
      });
    }
    const wanted = new Set(pieces.map((piece) => piece.key));
    for (const [key, element] of spoken) {
      if (!wanted.has(key)) {
        element.remove();
        spoken.delete(key);
      }
    }
    let next = textRegion.firstElementChild;
    for (const piece of pieces) {
      const kept = spoken.get(piece.key);
      if (kept && kept === next) {
        kept.className = piece.first ? 'line' : '';
        next = next.nextElementSibling;
        continue;
      }
      if (kept) {  // out of its old order: said again where it now stands
        kept.remove();
        spoken.delete(piece.key);
      }
      const element = document.createElement('span');
      element.className = piece.first ? 'line' : '';
      element.textContent = piece.text + ' ';
      textRegion.insertBefore(element, next);
      spoken.set(piece.key, element);
      status.announced.push(piece.text);
    }
  }

  // The program hands over the text as the window's Ctrl+C copies it.
  let copyText = '';

  document.addEventListener('copy', (event) => {
    const selection = window.getSelection();
    if (selection && selection.toString() !== '') return;
    if (typing.selectionStart !== typing.selectionEnd) return;
    event.clipboardData.setData('text/plain', copyText);
    event.preventDefault();
  });

  // --- The entry field -------------------------------------------------------------------

  // Focused while the program waits for a number, so that phones and tablets show their
  // number pad and input methods compose there; keys pressed anywhere reach the program.
  function beginEntry() {
    if (leftPicture) return;  // the keys are the page's until the picture is chosen again
    entry.hidden = false;
    if (document.activeElement !== typing) typing.focus({preventScroll: true});
  }
  function endEntry() {
    typing.value = '';
    if (document.activeElement !== typing) return;
    typing.blur();
    // The keys stay the picture's: Tab from the page's start is the page's (see below).
    shownPicture().focus({preventScroll: true});
  }

  function running() {
    return status.state === 'running';
  }
  function hand(text) {
    typing.value = '';
    if (text && running() && Module._laborion_type_text) {
      typedCount += [...text].length;
      // The program takes only what one entry holds; the rest never leaves the page.
      let kept = '';
      let count = 0;
      const limit = Module._laborion_text_limit();
      for (const character of text) {
        if (++count > limit) break;
        kept += character;
      }
      Module.ccall('laborion_type_text', null, ['string'], [kept]);
    }
  }
  function press(key) {
    if (key === 'Backspace') typedCount = Math.max(0, typedCount - 1);
    if (key === 'Enter') typedCount = 0;
    if (running() && Module._laborion_press_key) {
      Module.ccall('laborion_press_key', null, ['string'], [key]);
    }
  }
  typing.addEventListener('input', (event) => {
    if (event.isComposing || event.inputType === 'insertCompositionText') return;
    // Some browsers put the composed text in after compositionend: it was handed over then.
    if (event.inputType === 'insertFromComposition') typing.value = '';
    else if (event.inputType === 'deleteContentBackward') press('Backspace');
    else hand(typing.value);
  });
  typing.addEventListener('compositionend', (event) => hand(event.data));
  // A soft keyboard's Enter that came without its key press.
  entry.addEventListener('submit', (event) => {
    event.preventDefault();
    press('Enter');
  });

  // Touch screens get an Enter button under the picture while a number is asked for: the
  // decimal pads of some tablets and phones have no Enter key of their own.
  const enter = document.getElementById('enter');
  let touched = false;
  function showEnter() {
    enter.hidden = !(touched && running() && status.entry);
  }
  // A tap sends Enter only when something was typed since the last one: the second tap of a
  // double tap, or a tap on an empty entry, would otherwise send an empty entry, 0, to the
  // question. However soon it comes, a tap after new digits is the next entry's Enter.
  let typedCount = 0;  // characters typed into the entry under way, as far as the page can tell
  enter.addEventListener('click', (event) => {
    event.preventDefault();
    if (typedCount > 0) {
      typedCount = 0;
      press('Enter');
    }
    beginEntry();
  });

  // A press on the page must not move the focus away from the field; a tap during an entry
  // brings a dismissed soft keyboard back (phones show it only for a focus in a tap).
  window.addEventListener('pointerdown', (event) => {
    if ((event.pointerType === 'touch' || event.pointerType === 'pen') && !touched) {
      touched = true;
      fit();
    }
    if (touched) showEnter();
    if (!running() || event.target === save) return;
    event.preventDefault();
  }, true);
  window.addEventListener('pointerup', () => {
    if (running() && status.entry) beginEntry();
  }, true);
  window.addEventListener('focus', () => {
    if (running() && status.entry) beginEntry();
  });
  screen.addEventListener('contextmenu', (event) => event.preventDefault());
  view.addEventListener('contextmenu', (event) => event.preventDefault());

  // --- The keyboard path -----------------------------------------------------------------

  // Keys go to the program while the picture has them. Escape twice leaves the picture: the
  // page's own controls (画像を保存 and the rest) then take Tab and the other keys, until
  // the picture is clicked or reached again with Tab. F2 switches on the pointer keys: the
  // arrows or Tab move the machine's pointer from button to button and Space or Enter clicks
  // there; typed numbers and the type-ahead buffer keep their keys (nothing changes while a
  // number is asked for). Both show in the help line.
  const help = document.getElementById('help');
  const ESCAPE_TWICE_MILLIS = 1000;
  let leftPicture = false;
  let lastEscape = -Infinity;
  let pointerKeys = false;
  let buttons = [];  // [x, y] of each button on the screen, in reading order
  let buttonAt = -1;
  status.keys = 'program';
  status.pointerKeys = false;

  function showHelp() {
    let text = '';
    if (leftPicture) {
      text = 'Tab でページのボタンへ。画面をクリックするか Tab で画面に戻ると、キーはソフトへ。';
    } else if (pointerKeys) {
      text = 'ボタンを選ぶ: ← → ↑ ↓ か Tab、押す: スペースか Enter、やめる: F2';
    } else if (keyboardUsed) {
      text = 'Esc 2 回: ページの操作へ　F2: キーでボタンを押す';
    }
    help.textContent = text;
    help.hidden = text === '';
    fit();
    status.keys = leftPicture ? 'page' : 'program';
    status.pointerKeys = pointerKeys;
  }
  let keyboardUsed = false;

  function shownPicture() {
    return status.fitted ? view : screen;
  }
  function leavePicture() {
    leftPicture = true;
    pointerKeys = false;
    if (document.activeElement === typing) typing.blur();
    // The picture itself holds the focus, so that the next Tab reaches the control after it.
    ignorePictureFocus = true;
    shownPicture().focus({preventScroll: true});
    ignorePictureFocus = false;
    showHelp();
  }
  let ignorePictureFocus = false;
  function returnToPicture() {
    if (!leftPicture) return;
    leftPicture = false;
    showHelp();
    if (running() && status.entry) beginEntry();
  }
  for (const picture of [screen, view]) {
    picture.addEventListener('focus', () => {
      if (!ignorePictureFocus) returnToPicture();
    });
  }
  // A press on the picture chooses it: it takes the focus, which the press itself does not
  // move (see above), and with it the keys.
  window.addEventListener('pointerdown', (event) => {
    if (event.target !== screen && event.target !== view) return;
    returnToPicture();
    if (document.activeElement !== typing) event.target.focus({preventScroll: true});
  }, true);
  // The page's first stop for Tab says how the keys go; Enter there chooses the picture.
  document.getElementById('keys').addEventListener('click', () => {
    shownPicture().focus({preventScroll: true});
  });

  function pointTo(index) {
    if (!buttons.length || !Module._laborion_point_at) return;
    buttonAt = (index + buttons.length) % buttons.length;
    const [x, y] = buttons[buttonAt];
    status.pointedAt = [x, y];
    Module._laborion_point_at(x, y, 0, 0);
  }
  function clickButton() {
    if (buttonAt < 0 || buttonAt >= buttons.length || !Module._laborion_point_at) return;
    const [x, y] = buttons[buttonAt];
    Module._laborion_point_at(x, y, 1, 1);
    Module._laborion_point_at(x, y, 0, 0);
  }

  // Before the program's own listener: keys that are the page's never reach it.
  window.addEventListener('keydown', (event) => {
    const focused = document.activeElement;
    const onControl = focused && focused !== document.body && focused !== typing &&
                      focused !== screen && focused !== view;
    if (leftPicture || onControl || !running()) {
      // A key held down since the farewell repeats: only a fresh press starts again.
      if (focused === restart && event.repeat) event.preventDefault();
      event.stopImmediatePropagation();
      return;
    }
    if (!keyboardUsed) {
      keyboardUsed = true;
      showHelp();
    }
    // With nothing chosen yet (the page's start, the focus on no element) Tab is the page's:
    // it reaches the page's controls in order, the picture among them.
    if (event.key === 'Tab' && !pointerKeys && (!focused || focused === document.body)) {
      event.stopImmediatePropagation();
      return;
    }
    if (event.key === 'Escape') {
      const now = performance.now();
      if (now - lastEscape < ESCAPE_TWICE_MILLIS) {
        lastEscape = -Infinity;
        leavePicture();
        event.stopImmediatePropagation();
        event.preventDefault();
        return;
      }
      lastEscape = now;
    }
    if (event.key === 'F2' && !event.ctrlKey && !event.altKey && !event.metaKey) {
      pointerKeys = !pointerKeys;
      if (pointerKeys) pointTo(buttonAt < 0 ? 0 : buttonAt);
      showHelp();
      event.stopImmediatePropagation();
      event.preventDefault();
      return;
    }
    if (pointerKeys && !status.entry && !event.ctrlKey && !event.altKey && !event.metaKey) {
      const step = {ArrowRight: 1, ArrowDown: 1, ArrowLeft: -1, ArrowUp: -1,
                    Tab: event.shiftKey ? -1 : 1}[event.key];
      if (step) {
        pointTo(buttonAt + step);
      } else if (event.key === ' ' || event.key === 'Enter') {
        clickButton();
      } else {
        return;
      }
      event.stopImmediatePropagation();
      event.preventDefault();
      return;
    }
    // What the entry holds, for the touch screens' Enter button.
    if (event.key === 'Backspace') typedCount = Math.max(0, typedCount - 1);
    else if (event.key === 'Enter') typedCount = 0;
    else if ([...event.key].length === 1 && !event.ctrlKey && !event.metaKey) ++typedCount;
  }, true);

  // --- The entry's cursor ----------------------------------------------------------------

  // The program's text cursor (the last two pixel rows of its cell, in the text colour) blinks
  // here, over the picture, in the first half of each half-second period: a small element's
  // blink costs the browser far less than a new picture.
  //
  // Deliberately unlike the machine (and the window program, whose cursor blinks for ever):
  // here the cursor blinks only for a while after the last key, pointer move, focus or new
  // entry and then stays shown, steadily, until the next one, as desktop toolkits let a text
  // caret rest. Each blink makes the browser composite a new frame: at a number entry left
  // alone that was nearly all the processor time the page took. With the reduced motion
  // preference the cursor never blinks. The picture (the canvas, saved and printed) is the same
  // either way.
  const cursor = document.getElementById('cursor');
  const BLINK_MILLIS = 500;
  const BLINK_FOR_MILLIS = blinkForMillis();
  const reducedMotion = window.matchMedia ? window.matchMedia('(prefers-reduced-motion: reduce)')
                                          : {matches: false};
  let entryCursor = null;
  let blinkTimer = null;
  let lastInput = performance.now();
  status.cursorBlinking = false;

  // ?cursorblink=S: the cursor blinks for S seconds after the last input (10 unless given;
  // 0, never).
  function blinkForMillis() {
    const given = new URLSearchParams(location.search).get('cursorblink');
    const seconds = given === null || given === '' ? NaN : Number(given);
    return seconds >= 0 ? seconds * 1000 : 10000;
  }

  function showCursor() {
    const on = running() && status.entry && entryCursor !== null;
    cursor.hidden = !on;
    if (!on) {
      if (blinkTimer !== null) clearTimeout(blinkTimer);
      blinkTimer = null;
      status.cursorBlinking = false;
      return;
    }
    const box = shownPicture().getBoundingClientRect();
    const sx = box.width / WIDTH;
    const sy = box.height / HEIGHT;
    cursor.style.left = (box.left + (entryCursor.column - 1) * 8 * sx) + 'px';
    cursor.style.top = (box.top + ((entryCursor.row - 1) * 16 + 14) * sy) + 'px';
    cursor.style.width = (8 * sx) + 'px';
    cursor.style.height = (2 * sy) + 'px';
    cursor.style.background = entryCursor.colour;
    if (blinkTimer === null) blink();
  }
  function blink() {
    blinkTimer = null;
    const now = performance.now();
    const blinkLeft = BLINK_FOR_MILLIS - (now - lastInput);
    status.cursorBlinking = !reducedMotion.matches && blinkLeft > 0;
    if (!status.cursorBlinking) {
      cursor.style.visibility = 'visible';
      return;
    }
    const phase = now % BLINK_MILLIS;
    cursor.style.visibility = phase >= BLINK_MILLIS / 2 ? 'hidden' : 'visible';
    const toggle = (phase >= BLINK_MILLIS / 2 ? BLINK_MILLIS : BLINK_MILLIS / 2) - phase;
    blinkTimer = setTimeout(blink, Math.min(toggle, blinkLeft));
  }
  // Something the teacher did: the cursor blinks again (where it shows at all).
  function wakeCursor() {
    lastInput = performance.now();
    if (!cursor.hidden && blinkTimer === null) blink();
  }
  for (const type of ['keydown', 'pointerdown', 'pointermove', 'focus']) {
    window.addEventListener(type, wakeCursor, true);
  }
  if (reducedMotion.addEventListener) {
    reducedMotion.addEventListener('change', () => {
      if (blinkTimer !== null) clearTimeout(blinkTimer);
      blinkTimer = null;
      if (!cursor.hidden) blink();
    });
  }

  // --- Fitting the picture ---------------------------------------------------------------

  // Whole multiples of 640 x 400 device pixels when at least 2 fit; below that the largest
  // picture of its shape, drawn through a sharp whole multiple and filtered down to size.
  const sharp = document.createElement('canvas');
  let fittedWidth = WIDTH;
  let fittedHeight = HEIGHT;

  function drawView() {
    if (!status.fitted) return;
    const context = sharp.getContext('2d', {alpha: false});
    context.imageSmoothingEnabled = false;
    context.drawImage(screen, 0, 0, sharp.width, sharp.height);
    const out = view.getContext('2d', {alpha: false});
    out.imageSmoothingEnabled = true;
    out.imageSmoothingQuality = 'high';
    out.drawImage(sharp, 0, 0, view.width, view.height);
  }

  // The Enter button of touch screens wants a margin of its own: below the picture, or beside
  // it, narrower; with neither, the picture leaves room for it below.
  const ENTER_BELOW = 64;
  const ENTER_BESIDE = 96;
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const roomFor = (height) => Math.min(window.innerWidth * ratio / WIDTH, height * ratio / HEIGHT);
    let reserve = 0;
    if (touched) {
      const s = roomFor(window.innerHeight);
      const below = (window.innerHeight - HEIGHT * s / ratio) / 2;
      const beside = (window.innerWidth - WIDTH * s / ratio) / 2;
      if (below < ENTER_BELOW && beside < ENTER_BESIDE) reserve = ENTER_BELOW;
    }
    document.body.style.paddingBottom = reserve ? reserve + 'px' : '';
    const scale = roomFor(window.innerHeight - reserve);
    const whole = Math.floor(scale);
    // Whole multiples on ordinary screens; on dense ones (phones, tablets) the picture fills
    // the window, held by whichever of width and height is the tighter.
    status.fitted = whole < 2 || ratio >= 2;
    status.scale = status.fitted ? scale : whole;
    if (status.fitted) {
      fittedWidth = Math.max(1, Math.floor(WIDTH * scale));
      fittedHeight = Math.max(1, Math.round(fittedWidth * HEIGHT / WIDTH));
      const k = Math.max(1, Math.ceil(scale));
      if (sharp.width !== WIDTH * k) {
        sharp.width = WIDTH * k;
        sharp.height = HEIGHT * k;
      }
      if (view.width !== fittedWidth || view.height !== fittedHeight) {
        view.width = fittedWidth;
        view.height = fittedHeight;
      }
    } else {
      fittedWidth = WIDTH * whole;
      fittedHeight = HEIGHT * whole;
    }
    const shown = status.fitted ? view : screen;
    shown.style.width = (fittedWidth / ratio) + 'px';
    shown.style.height = (fittedHeight / ratio) + 'px';
    view.hidden = !status.fitted;
    screen.hidden = status.fitted;
    drawView();
    if (entryCursor) showCursor();
    // The save link only in a margin wide enough for it.
    const shownWidth = fittedWidth / ratio;
    const shownHeight = fittedHeight / ratio;
    const marginRight = (window.innerWidth - shownWidth) / 2;
    const marginBelow = (window.innerHeight - reserve - shownHeight) / 2 + reserve;
    // With the keys the page's, it shows anyway, for Tab to reach.
    save.hidden = !(marginBelow >= 28 || marginRight >= 100 || leftPicture);
    const pictureBottom = (window.innerHeight - reserve + shownHeight) / 2;
    // The Enter button just below the picture, or beside its lower right corner.
    if (marginBelow >= ENTER_BELOW || marginRight < ENTER_BESIDE) {
      enter.classList.remove('beside');
      enter.style.left = '';
      enter.style.width = '';
      enter.style.top = Math.min(pictureBottom + 8, window.innerHeight - 56) + 'px';
    } else {
      enter.classList.add('beside');
      enter.style.left = (window.innerWidth - marginRight + 6) + 'px';
      enter.style.width = (marginRight - 12) + 'px';
      enter.style.top = Math.max(0, pictureBottom - 72) + 'px';
    }
    // The help line in the margin above or below the picture, else in the left margin.
    if (marginBelow >= 24) {
      help.style.cssText = `left: 0; right: 0; top: ${pictureBottom + 4}px;`;
    } else {
      help.style.cssText = `left: 4px; width: ${Math.max(60, marginRight - 8)}px; bottom: 4px;`;
    }
  }
  // Fitted first in the first frame: the window's size, read any sooner, has the page laid
  // out there and then, ahead of the program's first picture (the frame lays it out anyway).
  requestAnimationFrame(fit);
  window.addEventListener('resize', fit);

  // --- Printing --------------------------------------------------------------------------

  const print = document.getElementById('print');
  const PRINT_SCALE = 4;
  // The picture as the window's F12 saves it: no pointer, no cursor (the program hands it over
  // at once); the canvas as it shows before the program has started.
  let pictureForPrint = false;
  function drawPrint() {
    // Large only while printing: 16 MB that a phone need not hold all along.
    print.width = WIDTH * PRINT_SCALE;
    print.height = HEIGHT * PRINT_SCALE;
    const context = print.getContext('2d', {alpha: false});
    context.imageSmoothingEnabled = false;
    context.drawImage(screen, 0, 0, print.width, print.height);
    if (Module._laborion_save_picture) {
      pictureForPrint = true;
      try {
        Module._laborion_save_picture();
      } finally {
        pictureForPrint = false;
      }
    }
  }
  function printPicture(image) {
    const picture = document.createElement('canvas');
    picture.width = WIDTH;
    picture.height = HEIGHT;
    picture.getContext('2d').putImageData(image, 0, 0);
    const context = print.getContext('2d', {alpha: false});
    context.imageSmoothingEnabled = false;
    context.drawImage(picture, 0, 0, print.width, print.height);
  }
  window.addEventListener('beforeprint', drawPrint);
  window.addEventListener('afterprint', () => {
    print.width = WIDTH;
    print.height = HEIGHT;
  });

  // --- Saving the picture ----------------------------------------------------------------

  // The program hands over the picture as the window's F12 saves it: no pointer, no cursor.
  function savePicture() {
    if (Module._laborion_save_picture) Module._laborion_save_picture();
  }
  function downloadPicture(image) {
    const picture = document.createElement('canvas');
    picture.width = WIDTH;
    picture.height = HEIGHT;
    picture.getContext('2d').putImageData(image, 0, 0);
    picture.toBlob((blob) => {
      if (!blob) return;
      // Local time, as the window's F12 names its pictures.
      const now = new Date();
      const two = (n) => String(n).padStart(2, '0');
      const stamp = `${now.getFullYear()}${two(now.getMonth() + 1)}${two(now.getDate())}-` +
                    `${two(now.getHours())}${two(now.getMinutes())}${two(now.getSeconds())}`;
      const link = document.createElement('a');
      link.href = URL.createObjectURL(blob);
      link.download = `laborion-${stamp}.png`;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    }, 'image/png');
  }
  save.addEventListener('click', (event) => {
    event.preventDefault();
    savePicture();
  });
  // Ctrl+S (Cmd+S) saves the picture rather than the page.
  window.addEventListener('keydown', (event) => {
    if ((event.ctrlKey || event.metaKey) && !event.altKey && (event.key === 's' || event.key === 'S')) {
      event.preventDefault();
      savePicture();
    }
  });

  // --- The code page 932 readings --------------------------------------------------------

  // What each JIS code (rows, then cells, 0x21-0x7E) reads as, 0 where nothing: the browser's
  // Shift_JIS decoder knows it, so the program leaves it out of its download and asks here when
  // it first reads beyond its own texts' glyphs (a kanji typed into an entry). All the codes as
  // Shift_JIS pairs in one decode, then its text walked a pair at a time: a pair that reads as
  // nothing gives U+FFFD, and with an ASCII trail byte that byte again in some decoders (no
  // code reads as ASCII). Null without a decoder, or when the walk does not come out even.
  function codePage932Readings() {
    let decoder;
    try {
      decoder = new TextDecoder('shift_jis');
    } catch (error) {
      console.error('This browser has no Shift_JIS decoder: kanji typed in are not read.');
      return null;
    }
    const pairs = new Uint8Array(94 * 94 * 2);
    for (let row = 0x21, at = 0; row <= 0x7e; ++row) {
      // Two JIS rows share a lead byte; the odd one has the lower trail bytes.
      const lead = ((row + 1) >> 1) + (row <= 0x5e ? 0x70 : 0xb0);
      for (let cell = 0x21; cell <= 0x7e; ++cell, at += 2) {
        pairs[at] = lead;
        pairs[at + 1] = row & 1 ? cell + (cell <= 0x5f ? 0x1f : 0x20) : cell + 0x7e;
      }
    }
    const text = decoder.decode(pairs);
    const readings = new Uint16Array(94 * 94);
    let at = 0;
    for (let code = 0; code < readings.length; ++code) {
      const unit = text.charCodeAt(at++);
      const trail = pairs[code * 2 + 1];
      if (unit !== 0xfffd) readings[code] = unit;
      else if (trail < 0x80 && text.charCodeAt(at) === trail) ++at;
    }
    if (at === text.length) return readings;
    console.error('The Shift_JIS decoder read the codes unevenly: kanji typed in are not read.');
    return null;
  }

  // --- The program -----------------------------------------------------------------------

  window.Module = {
    arguments: programArguments(),
    laborion: status,
    // The element that shows the picture, for the mapping of pointer positions.
    laborionPicture() {
      return status.fitted ? view : screen;
    },
    onRuntimeInitialized() {
      if (status.state === 'failed' && window.laborionFailure !== 'timeout') return;
      if (status.state === 'failed') {  // only slow: the watchdog spoke too soon
        notice.hidden = true;
        document.body.classList.remove('failed');
      }
      status.state = 'running';
      status.readyMillis = performance.now();
    },
    onLaborionDrawn: drawView,
    onLaborionEntry(active, row, column, rgb) {
      const changed = status.entry !== !!active;
      status.entry = !!active;
      entryCursor = {row, column, colour: '#' + rgb.toString(16).padStart(6, '0')};
      // A new entry, or a character typed into it, wakes the blink (typed text from an input
      // method comes without a key).
      lastInput = performance.now();
      showCursor();
      if (!changed) return;
      if (!status.entry) typedCount = 0;
      showEnter();
      if (!running()) return;
      if (status.entry) beginEntry();
      else endEntry();
    },
    onLaborionPicture(image) {
      if (pictureForPrint) printPicture(image);
      else downloadPicture(image);
    },
    onLaborionButtons(lines) {
      buttons = lines.split('\n').filter((line) => line !== '').map((line) => line.split(',').map(Number));
      // A new screen: the first button; the same screen again: the same one.
      if (buttonAt >= buttons.length) buttonAt = 0;
      if (pointerKeys && buttons.length) pointTo(buttonAt < 0 ? 0 : buttonAt);
    },
    onLaborionCopyText(text) {
      copyText = text;
    },
    onLaborionWords: showWords,
    laborionReadings: codePage932Readings,
    onLaborionClosed() {
      status.state = 'closed';
      endEntry();
      document.body.classList.add('closed');
      showNotice('終了しました。', '', true);
      // A key pressed to end the farewell must not start the program again: the button takes
      // the focus only once the notice has been seen a moment.
      setTimeout(() => {
        if (!notice.hidden && !restart.hidden) restart.focus({preventScroll: true});
      }, RESTART_FOCUS_MILLIS);
    },
    onLaborionStopped(code, message) {
      status.state = 'stopped';
      status.stopCode = code;
      status.message = message;
      endEntry();
      showNotice(message, '', true);
    },
    onAbort(reason) {
      stop(reason);
    },
    print(text) { console.log(text); },
    printErr(text) { console.warn(text); },
  };

  const RESTART_FOCUS_MILLIS = 1000;

  // Over HTTP(S): installable, and it works offline after the first visit. (Neither works
  // for a page opened from a folder.) Once the page has loaded: the manifest's and the
  // worker's requests and set-up would otherwise hold back the program's start.
  function installOffline() {
    const manifest = document.createElement('link');
    manifest.rel = 'manifest';
    manifest.href = 'manifest.webmanifest';
    document.head.appendChild(manifest);
    if ('serviceWorker' in navigator) {
      // A new build's worker takes over as soon as it holds the new files. The page goes on
      // with the version it runs (nothing under way is lost), says that a new one is ready,
      // and switches when asked, or by itself when the program has closed.
      const update = document.getElementById('update');
      const hadWorker = !!navigator.serviceWorker.controller;
      navigator.serviceWorker.addEventListener('controllerchange', () => {
        if (!hadWorker) return;  // the first visit's worker: this version
        status.updateReady = true;
        if (status.state === 'closed') {
          location.reload();
          return;
        }
        update.hidden = false;
      });
      document.getElementById('reload').addEventListener('click', () => location.reload());
      navigator.serviceWorker.register('sw.js', {updateViaCache: 'none'}).then((registration) => {
        // A tab left open for days looks again whenever it is shown.
        document.addEventListener('visibilitychange', () => {
          if (document.visibilityState === 'visible') registration.update().catch(() => {});
        });
      }).catch((error) => {
        console.warn('laborion: no offline copy: ' + error);
      });
    }
  }
  if (location.protocol === 'http:' || location.protocol === 'https:') {
    // A page opened on the card runs this file after its load (index.html).
    if (document.readyState === 'complete') setTimeout(installOffline, 0);
    else window.addEventListener('load', installOffline);
  }

  // For the watchdog: a script that ran whole and still did not start the program was cut.
  document.addEventListener('load', (event) => {
    const script = event.target;
    if (script.tagName === 'SCRIPT') status.loaded.push(script.src.replace(/^.*\//, ''));
  }, true);
  // The program's module uses the bulk memory instructions (every browser since 2021): a
  // browser without them would refuse it as if the file had been cut short. This smallest
  // module holding one memory.fill tells.
  const bulkMemory = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 4, 1, 96, 0, 0, 3, 2, 1, 0,
    5, 3, 1, 0, 0, 10, 13, 1, 11, 0, 65, 0, 65, 0, 65, 0, 252, 11, 0, 11]);
  if (typeof WebAssembly === 'undefined' || !WebAssembly.validate(bulkMemory)) {
    fail('wasm', '', typeof WebAssembly === 'undefined' ? 'no WebAssembly' : 'no bulk memory');
    return;
  }
  // Over HTTP(S) the module compiled as it downloaded (index.html). Opened from a folder,
  // browsers fetch no files, but they run the page's scripts: laborion-wasm.js holds it.
  const wasmFile = compiled ? 'laborion.wasm' : 'laborion-wasm.js';
  // Not found, or there but not WebAssembly (a copy cut short).
  const failWasm = (error) => {
    if (/HTTP/.test(String(error))) fail('missing', wasmFile, error);
    else if (error instanceof WebAssembly.CompileError) fail('incomplete', wasmFile, error);
    else fail('script', wasmFile, error);
  };
  const module = compiled || new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = wasmFile;
    script.addEventListener('error', () => fail('missing', wasmFile, wasmFile + ' did not load'));
    script.addEventListener('load', () => {
      try {
        const text = atob(self.laborionWasm || '');
        delete self.laborionWasm;
        const binary = new Uint8Array(text.length);
        for (let i = 0; i < text.length; ++i) binary[i] = text.charCodeAt(i);
        resolve(WebAssembly.compile(binary));
      } catch (error) {  // not base64: cut short
        reject(new WebAssembly.CompileError(String(error)));
      }
    });
    document.body.appendChild(script);
  });
  module.catch(failWasm);
  let moduleReady = null;
  module.then((compiledModule) => { moduleReady = compiledModule; }, () => {});
  // laborion.js itself comes right after this file (index.html): run as part of the page's
  // own parsing, the program is on the screen before the page's later tasks (the end of its
  // loading, a frame) come in between. It takes the WebAssembly from here: made at once when
  // the module has been compiled by then, so that the program starts within laborion.js
  // itself.
  //
  // A page opened on the card (#card) shows the card first: the machine, unseen behind it,
  // starts once the card's first figures are on the screen (the task after the frame that
  // shows them), or should the card never come.
  const cardFirst = window.laborionCardOpened;
  const afterCard = () => cardFirst.catch(() => {}).then(() => new Promise((done) => {
    // A page in the background draws no frame: it goes on after a while all the same.
    const fallback = setTimeout(done, 200);
    requestAnimationFrame(() => setTimeout(() => {
      clearTimeout(fallback);
      done();
    }, 0));
  }));
  window.Module.instantiateWasm = (imports, receive) => {
    if (cardFirst) {
      afterCard().then(() => module).then((compiledModule) => WebAssembly.instantiate(compiledModule, imports))
        .then((instance) => receive(instance), failWasm);
      return {};
    }
    if (moduleReady) {
      let instance = null;
      try {
        instance = new WebAssembly.Instance(moduleReady, imports);
      } catch (error) {
        // Refused on the main thread (some browsers): made in the background below.
      }
      if (instance) {
        receive(instance);
        return {};
      }
    }
    module.then((compiledModule) => WebAssembly.instantiate(compiledModule, imports))
      .then((instance) => receive(instance), failWasm);
    return {};
  };
})();
