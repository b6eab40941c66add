// The page around the game: checks for WebGL 2, shows the loading bar, passes the address's
// query as the game's arguments, starts sound on the first touch, pauses the game while the
// page is hidden, and shows the few messages the game has for the player here.
//
// Arguments: "?autoplay&seed=3&frames=600" runs the game as "--autoplay --seed 3 --frames 600"
// (only the flags in addressFlags below).
(function () {
  'use strict';
  var canvas = document.getElementById('canvas');
  var loading = document.getElementById('loading');
  var bar = document.querySelector('#bar div');
  var message = document.getElementById('message');

  function show(text, blocking) {
    message.textContent = text;
    message.className = blocking ? 'blocking' : '';
    message.style.display = 'block';
    if (!blocking) setTimeout(function () { message.style.display = 'none'; }, 6000);
  }

  // The flags an address may pass on: what plays and measures. Nothing that touches the save
  // (a link with ?reset-save must not wipe a player's progress) or where the game reads from.
  var addressFlags = { autoplay: false, headless: false, seed: true, frames: true, seconds: true, fps: true,
                       'state-out': true, record: true };
  function gameArguments() {
    var args = [];
    new URLSearchParams(window.location.search).forEach(function (value, key) {
      if (!Object.prototype.hasOwnProperty.call(addressFlags, key)) {
        console.warn('sinkhole: the address asks for --' + key.slice(0, 40) + ', which the page does not pass on');
        return;
      }
      args.push('--' + key);
      if (addressFlags[key]) args.push(value);
    });
    return args;
  }

  // What the checks read: the game's state while it runs, and how its run ended.
  var page = (window.sinkhole = { started: false, firstFrameMs: null, exitCode: null, storageRefused: false });
  page.state = function () {
    if (!page.started) return null;
    return JSON.parse(Module.UTF8ToString(Module._sinkhole_state()));
  };
  page.nextButton = function () {
    if (!page.started) return null;
    return JSON.parse(Module.UTF8ToString(Module._sinkhole_next_button()));
  };
  page.readFile = function (path) {
    try { return Module.FS.readFile(path, { encoding: 'utf8' }); } catch (e) { return null; }
  };

  var probe = document.createElement('canvas');
  if (!probe.getContext('webgl2')) {
    loading.style.display = 'none';
    show('Sinkhole needs WebGL 2, which this browser does not offer. Try a current Chrome, Firefox or Safari.', true);
    return;
  }

  // Loading: the game's code and its data file download side by side.
  var progress = { code: 0, data: 0 };
  function drawProgress() {
    bar.style.width = Math.round(50 * progress.code + 50 * progress.data) + '%';
  }

  var Module = (window.Module = {
    canvas: canvas,
    arguments: gameArguments(),
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) progress.data = Math.min(1, Number(m[1]) / Math.max(1, Number(m[2])));
      else if (!text) progress.data = 1;
      drawProgress();
    },
    // The code is fetched here so the bar can follow it; compiled as it arrives where the
    // browser can.
    instantiateWasm: function (imports, done) {
      fetch('sinkhole.wasm').then(function (response) {
        if (!response.ok) throw new Error('sinkhole.wasm: ' + response.status);
        var expected = Number(response.headers.get('Content-Length')) || 0;
        var reader = response.body.getReader();
        var chunks = [];
        var received = 0;
        function pump() {
          return reader.read().then(function (step) {
            if (step.done) return;
            chunks.push(step.value);
            received += step.value.length;
            if (expected) progress.code = Math.min(0.99, received / expected);
            drawProgress();
            return pump();
          });
        }
        return pump().then(function () {
          var bytes = new Uint8Array(received);
          var at = 0;
          chunks.forEach(function (c) { bytes.set(c, at); at += c.length; });
          progress.code = 1;
          drawProgress();
          return WebAssembly.instantiate(bytes, imports);
        });
      }).then(function (result) {
        done(result.instance, result.module);
      }).catch(function (error) {
        show('The game could not be loaded (' + error.message + '). Reload the page to try again.', true);
      });
      return {};
    },
    onGameStarted: function () {
      page.started = true;
      loading.style.opacity = '0';
      setTimeout(function () { loading.style.display = 'none'; }, 300);
    },
    onFirstFrameDrawn: function () {
      page.firstFrameMs = performance.now();
    },
    onGameEnded: function (code) {
      page.exitCode = code;
      if (code !== 0) show('The game stopped (' + code + '). Reload the page to play on.', true);
    },
    onStorageRefused: function () {
      page.storageRefused = true;
      show('This browser does not let the game keep your progress (private mode or no space): playing without saving.');
    },
    onAbort: function (what) {
      show('The game stopped: ' + what + '. Reload the page to play on.', true);
    },
  });

  // Sound may only start after a gesture: the first touch (or key) wakes the game's audio.
  function wakeAudio() {
    var sdl = Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
  }
  ['touchend', 'pointerup', 'mousedown', 'keydown'].forEach(function (kind) {
    window.addEventListener(kind, wakeAudio, { capture: true, passive: true });
  });

  // Nothing runs while the page is hidden; the save is copied out as it goes.
  document.addEventListener('visibilitychange', function () {
    if (!page.started) return;
    Module._sinkhole_page_visible(document.hidden ? 0 : 1);
    if (document.hidden && Module.persistSave) Module.persistSave();
  });

  // No page scrolling, zooming or text selection under the finger.
  ['touchmove', 'gesturestart'].forEach(function (kind) {
    document.addEventListener(kind, function (e) { e.preventDefault(); }, { passive: false });
  });

  var script = document.createElement('script');
  script.src = 'sinkhole.js';
  script.async = true;
  document.body.appendChild(script);
})();
