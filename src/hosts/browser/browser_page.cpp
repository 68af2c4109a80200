#include "hosts/browser/browser_page.h"

#include <emscripten.h>

// clang-format off
EM_JS(int, laborion_open_canvas, (), {
  const canvas = document.getElementById('screen');
  if (!canvas || !canvas.getContext) return 0;
  const context = canvas.getContext('2d', {alpha: false});
  if (!context) return 0;
  Module.laborionCanvas = {canvas: canvas, context: context};
  return 1;
});

EM_JS(void, laborion_canvas_place, (double* out), {
  const shown = Module.laborionPicture ? Module.laborionPicture() : Module.laborionCanvas.canvas;
  const box = shown.getBoundingClientRect();
  HEAPF64[out >> 3] = box.left;
  HEAPF64[(out >> 3) + 1] = box.top;
  HEAPF64[(out >> 3) + 2] = box.width;
  HEAPF64[(out >> 3) + 3] = box.height;
});

EM_JS(void, laborion_draw_canvas, (const void* rgba, int first, int count), {
  // The rows straight from the program's memory: an image over them, not a copy.
  if (count > 0) {
    const rows = new Uint8ClampedArray(HEAPU8.buffer, rgba + first * 640 * 4, count * 640 * 4);
    Module.laborionCanvas.context.putImageData(new ImageData(rows, 640, count), 0, first);
  }
  if (Module.onLaborionDrawn) Module.onLaborionDrawn();
});

EM_JS(void, laborion_offer_picture, (const void* rgba), {
  const image = new ImageData(640, 400);
  image.data.set(HEAPU8.subarray(rgba, rgba + 640 * 400 * 4));
  if (Module.onLaborionPicture) Module.onLaborionPicture(image);
});

EM_JS(void, laborion_listen_pointer, (int on), {
  const listening = Module.laborionPointer;
  if (listening) {
    listening.forEach((item) => window.removeEventListener(item.type, item.listener, true));
    Module.laborionPointer = null;
  }
  if (!on) return;
  const canvas = Module.laborionCanvas.canvas;
  const shown = () => (Module.laborionPicture ? Module.laborionPicture() : canvas);
  // Over the page's own controls (the Enter button, the save link) the pointer stays where it
  // was: a tap there is no move of the machine's mouse, only a release is told.
  let last = {x: 0, y: 0};
  const send = (event, buttons, press) => {
    if (!event.isPrimary) return;  // a second finger is not a second mouse
    const onControl = event.target instanceof Element && event.target.closest('button, a');
    if (onControl && buttons !== 0) return;
    if (!onControl) last = {x: event.clientX, y: event.clientY};
    const touch = event.pointerType === 'touch' || event.pointerType === 'pen';
    _laborion_pointer(last.x, last.y, buttons & 3, press ? 1 : 0, touch ? 1 : 0);
  };
  const listeners = [
    {type: 'pointerdown', listener: (event) => {
      if (event.target !== shown()) return;
      event.preventDefault();
      send(event, event.buttons, true);
    }},
    {type: 'pointermove', listener: (event) => send(event, event.buttons, false)},
    {type: 'pointerup', listener: (event) => send(event, event.buttons, false)},
    {type: 'pointercancel', listener: (event) => send(event, 0, false)},
  ];
  listeners.forEach((item) => window.addEventListener(item.type, item.listener, true));
  Module.laborionPointer = listeners;
});

EM_JS(int, laborion_read_code_page_932, (std::uint16_t* readings, int count), {
  const read = Module.laborionReadings ? Module.laborionReadings() : null;
  if (!read || read.length !== count) return 0;
  HEAPU16.set(read, readings >> 1);
  return 1;
});

EM_JS(void, laborion_publish_words, (const char* utf8), {
  if (Module.onLaborionWords) Module.onLaborionWords(UTF8ToString(utf8));
});

EM_JS(void, laborion_publish_buttons, (const char* lines), {
  if (Module.onLaborionButtons) Module.onLaborionButtons(UTF8ToString(lines));
});

EM_JS(void, laborion_publish_copy_text, (const char* utf8), {
  if (Module.onLaborionCopyText) Module.onLaborionCopyText(UTF8ToString(utf8));
});

EM_JS(void, laborion_publish_entry, (int active, int row, int column, int rgb), {
  if (Module.onLaborionEntry) Module.onLaborionEntry(active !== 0, row, column, rgb);
});

EM_JS(void, laborion_install_beeper, (int volume), {
  // The audio context runs only while there is something to play: it is suspended a moment
  // after the last tone has ended, so that the browser's audio service rests with the page,
  // and resumed by the next key press, click or tone. A tone that finds it suspended starts
  // once it runs again, whole.
  // `played` counts the tones asked for, `sounded` those started.
  const beeper = Module.laborionBeeper = {context: null, gain: null, tone: null, muted: false,
                                          level: 0.5 * volume / 100, played: 0, sounded: 0,
                                          rest: null, resting: false};
  const RESTING_AFTER_MILLIS = 1500;
  beeper.wake = () => {
    if (beeper.rest !== null) {
      clearTimeout(beeper.rest);
      beeper.rest = null;
    }
    const context = beeper.context;
    if (!context || context.state === 'running' || context.state === 'closed') {
      return Promise.resolve();
    }
    beeper.resting = false;
    return context.resume();
  };
  beeper.restLater = (millis) => {
    if (beeper.rest !== null) clearTimeout(beeper.rest);
    beeper.rest = setTimeout(() => {
      beeper.rest = null;
      if (beeper.tone || !beeper.context || beeper.context.state !== 'running') return;
      beeper.resting = true;
      beeper.context.suspend();
    }, millis + RESTING_AFTER_MILLIS);
  };
  const start = () => {
    try {
      if (!beeper.context) {
        const Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return;
        beeper.context = new Context();
        beeper.gain = beeper.context.createGain();
        beeper.gain.gain.value = beeper.muted ? 0 : beeper.level;
        beeper.gain.connect(beeper.context.destination);
      }
      // A key or a click is often followed by a tone: the context is running by then.
      beeper.wake().catch(() => {});
      if (!beeper.tone) beeper.restLater(0);
    } catch (e) {
      // No sound on this page; the program goes on silently.
    }
  };
  for (const type of ['pointerdown', 'mousedown', 'keydown', 'touchend']) {
    window.addEventListener(type, start, true);
  }
});

EM_JS(void, laborion_play_beeper, (int frequency, double seconds), {
  const beeper = Module.laborionBeeper;
  if (!beeper) return;
  if (beeper.tone) {
    const old = beeper.tone;
    beeper.tone = null;
    try { old.stop(); } catch (e) { old.disconnect(); }  // one that never started
  }
  const context = beeper.context;
  if (!context || context.state === 'closed') return;
  if (frequency <= 0 || !(seconds > 0)) {
    beeper.restLater(0);
    return;
  }
  // Suspended only by the rest above (or not yet allowed to run): the tone waits for the
  // resume and then sounds for its whole length.
  const tone = context.createOscillator();
  tone.type = 'square';
  tone.frequency.value = Math.min(frequency, context.sampleRate / 2);
  tone.connect(beeper.gain);
  tone.onended = () => {
    tone.disconnect();
    if (beeper.tone === tone) {
      beeper.tone = null;
      beeper.restLater(0);
    }
  };
  beeper.tone = tone;
  ++beeper.played;
  const sound = () => {
    if (beeper.tone !== tone) return;
    const now = context.currentTime;
    tone.start(now);
    tone.stop(now + seconds);
    ++beeper.sounded;
  };
  if (context.state === 'running') {
    if (beeper.rest !== null) clearTimeout(beeper.rest);
    beeper.rest = null;
    sound();
  } else {
    beeper.wake().then(sound, () => {});
  }
});

EM_JS(void, laborion_mute_beeper, (int muted), {
  const beeper = Module.laborionBeeper;
  if (!beeper) return;
  beeper.muted = !!muted;
  if (beeper.gain) beeper.gain.gain.value = beeper.muted ? 0 : beeper.level;
});

// `untilFrame`: the wait ends as well once the browser has drawn its next frame.
EM_ASYNC_JS(void, laborion_wait, (double millis, int untilFrame), {
  await new Promise((resolve) => {
    if (millis === 0) {
      // A message task is not held back like a nested zero timeout.
      const channel = new MessageChannel();
      channel.port1.onmessage = () => resolve();
      channel.port2.postMessage(0);
      return;
    }
    let timer = null;
    const finish = () => {
      if (Module.laborionEndWait !== finish) return;
      Module.laborionEndWait = null;
      if (timer !== null) clearTimeout(timer);
      resolve();
    };
    Module.laborionEndWait = finish;
    if (millis > 0) timer = setTimeout(finish, millis);
    if (untilFrame) {
      // A frame's callbacks run before it is drawn; a message sent from one comes after.
      requestAnimationFrame(() => {
        const channel = new MessageChannel();
        channel.port1.onmessage = finish;
        channel.port2.postMessage(0);
      });
    }
  });
});

// Never resolved: Asyncify unwinds the program's stack once more and it is never wound back.
EM_ASYNC_JS(void, laborion_end_program, (), {
  await new Promise(() => {});
});

EM_JS(void, laborion_page_closed, (), {
  if (Module.onLaborionClosed) Module.onLaborionClosed();
});

EM_JS(void, laborion_page_stopped, (int code, const char* message), {
  if (Module.onLaborionStopped) Module.onLaborionStopped(code, UTF8ToString(message));
});

// The program resumes after the event handler that called this has returned.
EM_JS(void, laborion_end_wait, (), {
  if (Module.laborion) Module.laborion.idle = false;
  if (Module.laborionEndWait) Module.laborionEndWait();
});

EM_JS(void, laborion_status, (int waitCode, int idle, double polls, int pendingKeys,
                              double modelMillis), {
  const status = Module.laborion || (Module.laborion = {});
  status.waiting = ['busy', 'mouse', 'key', 'timed'][waitCode] || 'busy';
  status.idle = !!idle;
  status.polls = polls;
  status.pendingKeys = pendingKeys;
  status.modelMillis = modelMillis;
});

EM_JS(void, laborion_pending_keys, (int pendingKeys), {
  const status = Module.laborion || (Module.laborion = {});
  status.pendingKeys = pendingKeys;
});

EM_JS(void, laborion_mark_first_poll, (), {
  const status = Module.laborion || (Module.laborion = {});
  if (typeof performance === 'undefined') return;
  performance.mark('laborion-first-poll');
  status.firstPollMillis = performance.now();
  console.log('laborion: first mouse read ' + status.firstPollMillis.toFixed(0) +
              ' ms after the page started loading');
});
// clang-format on

namespace hosts::page {

bool OpenCanvas() { return laborion_open_canvas() != 0; }

CanvasRect CanvasPlace() {
  double place[4] = {};
  laborion_canvas_place(place);
  return {place[0], place[1], place[2], place[3]};
}

void DrawCanvas(const std::uint32_t* rgba, int firstRow, int rows) {
  laborion_draw_canvas(rgba, firstRow, rows);
}

void OfferPicture(const std::uint32_t* rgba) { laborion_offer_picture(rgba); }

void ListenPointer(bool on) { laborion_listen_pointer(on ? 1 : 0); }

bool ReadCodePage932(std::uint16_t* readings, std::size_t count) {
  return laborion_read_code_page_932(readings, static_cast<int>(count)) != 0;
}

void PublishWords(const char* utf8) { laborion_publish_words(utf8); }

void PublishButtons(const char* lines) { laborion_publish_buttons(lines); }

void PublishCopyText(const char* utf8) { laborion_publish_copy_text(utf8); }

void PublishEntry(bool active, int row, int column, int rgb) {
  laborion_publish_entry(active ? 1 : 0, row, column, rgb);
}

void InstallBeeper(int volume) { laborion_install_beeper(volume); }

void PlayBeeper(int frequency, double seconds) { laborion_play_beeper(frequency, seconds); }

void MuteBeeper(bool muted) { laborion_mute_beeper(muted ? 1 : 0); }

void Wait(double millis) { laborion_wait(millis, 0); }

void EndWait() { laborion_end_wait(); }

void WaitForFrame(double millis) { laborion_wait(millis, 1); }

void EndProgram() { laborion_end_program(); }

void TellClosed() { laborion_page_closed(); }

void TellStopped(int code, const char* utf8Message) { laborion_page_stopped(code, utf8Message); }

void Status(int waitCode, bool idle, long polls, int pendingKeys, double modelMillis) {
  laborion_status(waitCode, idle ? 1 : 0, static_cast<double>(polls), pendingKeys, modelMillis);
}

void PendingKeys(int pendingKeys) { laborion_pending_keys(pendingKeys); }

void MarkFirstPoll() { laborion_mark_first_poll(); }

std::int64_t NowMicros() { return static_cast<std::int64_t>(emscripten_get_now() * 1000.0); }

}  // namespace hosts::page
