// The page around the web build: saved data in IndexedDB (in memory where a browser has none),
// the canvas at the window's size, full screen and sound on the first touch, the download bar,
// the hint to turn a phone sideways, and the service worker that keeps the game for offline play.
'use strict';
(function () {
  var SAVES = '/saves';
  var canvas = document.getElementById('canvas');
  var status = document.getElementById('status');
  var statusText = document.getElementById('status-text');
  var bar = document.querySelector('#bar div');
  var params = new URLSearchParams(location.search);
  var started = performance.now();

  // The canvas draws at the device's pixel density, so text is sharp on a phone, but never with
  // more pixels than a 1920x1080 screen: every pixel is the game's to fill each frame.
  var PIXEL_BUDGET = 1920 * 1080;
  function pixelRatio() {
    var device = window.devicePixelRatio || 1;
    var css = Math.max(1, innerWidth * innerHeight);
    return Math.max(1, Math.min(device, Math.sqrt(PIXEL_BUDGET / css)));
  }

  // The command line the desktop takes, from the address: ?scene=Level_1&seed=3&pref=KEY=VALUE
  function gameArguments() {
    var args = ['--data-dir', SAVES, '--size', innerWidth + 'x' + innerHeight];
    if (params.get('scene')) args.push('--scene', params.get('scene'));
    if (params.get('seed')) args.push('--seed', params.get('seed'));
    params.getAll('pref').forEach(function (p) { args.push('--pref', p); });
    if (params.has('verbose')) args.push('--verbose');
    return args;
  }

  // The game writes its store crash-safely into memory; each save is then copied to IndexedDB.
  // Saves that come while a copy runs are folded into one more copy after it.
  var copying = false, again = false;
  function persist() {
    if (Module.egMemoryOnly) return;
    if (copying) { again = true; return; }
    copying = true;
    FS.syncfs(false, function (err) {
      copying = false;
      if (err) console.warn('earthguard: saving to IndexedDB failed:', err);
      else Module.egSaves += 1;
      showLanguage(storedLanguage());
      if (again) { again = false; persist(); }
    });
  }

  function storedLanguage() {
    try {
      var prefs = JSON.parse(FS.readFile(SAVES + '/prefs.json', { encoding: 'utf8' }));
      return prefs.GameLanguage || '';
    } catch (e) {
      return '';
    }
  }

  function showLanguage(language) {
    if (!language) return;   // before the first choice both lines show
    document.documentElement.lang = language === 'Russian' ? 'ru' : 'en';
    document.querySelectorAll('#turn [data-lang], #status [data-lang]').forEach(function (line) {
      line.style.display = (line.dataset.lang === 'Russian') === (language === 'Russian') ? '' : 'none';
    });
  }

  // Some embedded browsers and privacy modes have no IndexedDB at all: the saves then stay in
  // memory for this visit, and the player is told once that they will not be kept.
  function hasIndexedDB() {
    try { return typeof indexedDB !== 'undefined' && !!indexedDB; } catch (e) { return false; }
  }
  var notices = {
    English: 'This browser lets the page keep no data: your progress will be lost when you leave.',
    Russian: 'Этот браузер не даёт странице хранить данные: прогресс пропадёт, когда вы уйдёте.',
  };
  function tellOnce(text) {
    if (Module.egNotice) return;
    Module.egNotice = text;
    var box = document.getElementById('notice');
    box.textContent = text;
    box.classList.add('shown');
    var hide = function () { box.classList.remove('shown'); };
    box.addEventListener('click', hide);
    setTimeout(hide, 12000);
  }
  function browserLanguage() {
    return /^ru\b/i.test(navigator.language || '') ? 'Russian' : 'English';
  }

  function mountSaves() {
    FS.mkdir(SAVES);
    if (!hasIndexedDB()) {
      Module.egMemoryOnly = true;
      console.warn('earthguard: this browser has no IndexedDB; saved data stays in memory');
      return;
    }
    FS.mount(IDBFS, {}, SAVES);
    addRunDependency('saves');
    FS.syncfs(true, function (err) {
      if (err) console.warn('earthguard: cannot read saved data from IndexedDB:', err);
      showLanguage(storedLanguage());
      removeRunDependency('saves');
    });
  }

  // The game's files kept for offline play, once it runs: the worker's first fill then only
  // revalidates what this visit has just downloaded, and a new build found meanwhile may take
  // over, since this page needs no more files.
  function keepForOffline() {
    if (!('serviceWorker' in navigator) || !self.isSecureContext) return;
    var takeOver = function (worker) {
      if (worker && worker.state === 'installed') worker.postMessage('take-over');
    };
    navigator.serviceWorker.register('sw.js', { updateViaCache: 'all' }).then(function (reg) {
      takeOver(reg.waiting);
      reg.addEventListener('updatefound', function () {
        var worker = reg.installing;
        if (worker) worker.addEventListener('statechange', function () { takeOver(worker); });
      });
    }).catch(function (e) {
      console.warn('earthguard: the game cannot be kept for offline play:', e);
    });
  }

  // Browsers start sound and full screen only from a gesture; Android may suspend sound again.
  function onGesture() {
    var sdl = Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state !== 'running') sdl.audioContext.resume();
    if (!onGesture.asked) {
      onGesture.asked = true;
      var root = document.documentElement;
      var ask = root.requestFullscreen || root.webkitRequestFullscreen;
      if (ask && matchMedia('(pointer: coarse)').matches) {
        Promise.resolve(ask.call(root, { navigationUI: 'hide' })).then(function () {
          if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
        }).catch(function () {});
      }
    }
  }
  ['pointerup', 'touchend', 'keydown'].forEach(function (type) {
    addEventListener(type, onGesture, true);
  });
  // A hidden page gets no frames, so its looping sounds would play on alone.
  document.addEventListener('visibilitychange', function () {
    var sdl = Module.SDL2;
    if (!sdl || !sdl.audioContext) return;
    if (document.hidden) sdl.audioContext.suspend();
    else if (onGesture.asked) sdl.audioContext.resume();
  });

  // A phone's notch and rounded corners: the page's safe-area insets, handed to the game in its
  // own screen pixels whenever the window changes, so the picture stays clear of them.
  var insets = document.createElement('div');
  insets.style.cssText = 'position:fixed;left:0;top:0;visibility:hidden;pointer-events:none;' +
    'padding:env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) ' +
    'env(safe-area-inset-left)';
  document.body.appendChild(insets);
  // The game's functions answer once its runtime is up: ccall exists as soon as the script has
  // loaded, but calling it before then throws (a resize while the page loads).
  var runtimeUp = false;
  function sendSafeInsets() {
    if (!runtimeUp) return;   // the first frame sends them
    var probe = JSON.parse(Module.ccall('eg_web_probe', 'string', ['string'], ['']));
    if (!probe.running || !canvas.clientWidth) return;
    var s = getComputedStyle(insets), k = probe.width / canvas.clientWidth;
    var px = function (v) { return Math.round((parseFloat(v) || 0) * k); };
    Module.ccall('eg_web_safe_insets', null, ['number', 'number', 'number', 'number'],
      [px(s.paddingLeft), px(s.paddingTop), px(s.paddingRight), px(s.paddingBottom)]);
  }
  // The game takes its new size on its next frame: the insets follow a frame later.
  addEventListener('resize', function () { requestAnimationFrame(sendSafeInsets); });

  // The first drawn frame takes the cover away.
  function watchFirstFrame() {
    var probe = JSON.parse(Module.ccall('eg_web_probe', 'string', ['string'], ['']));
    if (probe.running && probe.frames > 0) {
      Module.egFirstFrameMs = Math.round(performance.now() - started);
      Module.egFirstFrameSinceNavigation = Math.round(performance.now());
      status.classList.add('gone');
      document.body.classList.add('playing');
      sendSafeInsets();
      if (Module.egMemoryOnly) tellOnce(notices[browserLanguage()]);
      keepForOffline();
      console.log('earthguard: first frame after ' + Module.egFirstFrameMs + ' ms');
      return;
    }
    requestAnimationFrame(watchFirstFrame);
  }

  // The game quit (its power button): a tap starts it again.
  function ended(code) {
    statusText.textContent = 'Earthguard';
    bar.parentNode.style.display = 'none';
    var again = document.createElement('div');
    again.textContent = '\u21bb';
    again.style.fontSize = '48px';
    status.appendChild(again);
    status.classList.remove('gone');
    status.addEventListener('click', function () { location.reload(); });
    if (code) console.warn('earthguard: the game ended with code ' + code);
  }

  window.Module = {
    canvas: canvas,
    arguments: gameArguments(),
    preRun: [mountSaves],
    egPersist: persist,
    egPixelRatio: pixelRatio,
    egEnded: ended,
    egSaves: 0,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
      if (m) bar.style.width = (100 * Number(m[1]) / Number(m[2])) + '%';
    },
    onRuntimeInitialized: function () {
      Module.egRuntimeAt = Math.round(performance.now());
      runtimeUp = true;
      requestAnimationFrame(watchFirstFrame);
    },
    onAbort: function (what) { statusText.textContent = 'Earthguard stopped: ' + what; },
  };
  if (!self.crossOriginIsolated) {
    statusText.textContent = 'This page needs the Cross-Origin-Opener-Policy and ' +
      'Cross-Origin-Embedder-Policy headers (see the README).';
  }
})();
