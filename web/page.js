// The page around the program: loading it, whole-multiple scaling of the canvas, the input
// field that input methods type into, and the closed and stopped states. The program
// (laborion.js) reads its arguments from the Module object set up here.
//
// Address options: ?speed=S (1 as intended, 2 half as fast, 0 instant) and ?nomouse (a
// machine without a mouse driver, which ends in the error report).
'use strict';

(function () {
  const screen = document.getElementById('screen');
  const typing = document.getElementById('typing');
  const notice = document.getElementById('notice');
  const noticeText = document.getElementById('notice-text');

  // What the program is doing, for tests and curious readers (the program updates it).
  const status = {state: 'loading', waiting: '', idle: false, polls: 0, pendingKeys: 0,
                  modelMillis: 0,
                  firstPollMillis: null, readyMillis: null, stopCode: 0, message: ''};
  window.laborion = status;

  function programArguments() {
    const query = new URLSearchParams(location.search);
    const args = [];
    const speed = query.get('speed');
    if (speed !== null && speed !== '' && !isNaN(Number(speed))) args.push('--speed', speed);
    if (query.has('nomouse')) args.push('--no-mouse');
    return args;
  }

  function showNotice(text) {
    noticeText.textContent = text;
    notice.hidden = false;
  }

  window.Module = {
    arguments: programArguments(),
    laborion: status,
    onRuntimeInitialized() {
      status.state = 'running';
      status.readyMillis = performance.now();
    },
    onLaborionClosed() {
      status.state = 'closed';
      document.body.classList.add('closed');
      showNotice('終了しました。');
      document.getElementById('restart').focus();
    },
    onLaborionStopped(code, message) {
      status.state = 'stopped';
      status.stopCode = code;
      status.message = message;
      showNotice(message);
    },
    onAbort() {
      status.state = 'failed';
      showNotice('プログラムを読み込めませんでした。');
    },
    print(text) { console.log(text); },
    printErr(text) { console.warn(text); },
  };

  // The largest whole multiple of 640 x 400 in device pixels that fits the window.
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const scale = Math.max(1, Math.floor(Math.min(window.innerWidth * ratio / 640,
                                                  window.innerHeight * ratio / 400)));
    screen.style.width = (640 * scale / ratio) + 'px';
    screen.style.height = (400 * scale / ratio) + 'px';
  }
  fit();
  window.addEventListener('resize', fit);

  // Keys reach the program from key presses on the whole page; the field only gathers what
  // input methods (and pasting) type, so that full-width digits count as digits.
  function keepTyping() {
    const open = status.state === 'loading' || status.state === 'running';
    if (open && document.activeElement !== typing) typing.focus({preventScroll: true});
  }
  function hand(text) {
    typing.value = '';
    if (text && status.state === 'running' && Module._laborion_type_text) {
      Module.ccall('laborion_type_text', null, ['string'], [text]);
    }
  }
  typing.addEventListener('input', (event) => {
    if (event.isComposing || event.inputType === 'insertCompositionText') return;
    // Some browsers put the composed text in after compositionend: it was handed over then.
    if (event.inputType === 'insertFromComposition') typing.value = '';
    else hand(typing.value);
  });
  typing.addEventListener('compositionend', (event) => hand(event.data));
  // A press anywhere on the page must not take the focus away from the field.
  window.addEventListener('mousedown', (event) => {
    if (status.state !== 'running') return;
    event.preventDefault();
    keepTyping();
  }, true);
  screen.addEventListener('contextmenu', (event) => event.preventDefault());
  window.addEventListener('focus', keepTyping);
  keepTyping();

  document.getElementById('restart').addEventListener('click', () => location.reload());

  const program = document.createElement('script');
  program.src = 'laborion.js';
  program.async = true;
  program.addEventListener('error', () => Module.onAbort());
  document.body.appendChild(program);
})();
