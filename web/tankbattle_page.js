// The page's side of the browser build: the loading bar, the saved-data folder in IndexedDB,
// audio that starts on the first touch, and the module's start-up arguments.
(function () {
  'use strict';
  const dataDir = '/data';
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const fill = document.getElementById('fill');
  const statusLine = document.getElementById('status');

  function show(text, fraction) {
    statusLine.textContent = text;
    if (fraction !== undefined) fill.style.width = Math.round(Math.max(0, Math.min(1, fraction)) * 100) + '%';
  }
  function fail(text) {
    loading.classList.remove('done');
    show(text);
    window.tbFailure = text;
  }

  const probe = document.createElement('canvas');
  if (!probe.getContext('webgl2')) {
    fail('This browser has no WebGL 2, which the game needs.');
    return;
  }

  // Browsers start audio suspended until the player touches the page (and may suspend it again):
  // keep every audio context the game makes and resume the suspended ones on a touch, click or key.
  const audioContexts = [];
  const NativeAudioContext = window.AudioContext || window.webkitAudioContext;
  if (NativeAudioContext) {
    const Tracked = class extends NativeAudioContext {
      constructor(...args) { super(...args); audioContexts.push(this); }
    };
    window.AudioContext = Tracked;
    window.webkitAudioContext = Tracked;
  }
  function resumeAudio() {
    for (const c of audioContexts) if (c.state === 'suspended') c.resume().catch(() => {});
  }
  window.tbAudioContexts = audioContexts;  // for the browser test
  for (const type of ['pointerdown', 'touchstart', 'keydown'])
    window.addEventListener(type, resumeAudio, { capture: true, passive: true });
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());

  // Start-up choices from the address, each one checked and turned into a known flag only.
  const query = new URLSearchParams(location.search);
  const args = ['--data-dir', dataDir];
  const mission = query.get('mission');
  if (mission !== null && /^[0-9]{1,2}$/.test(mission)) args.push('--mission', mission);
  if (query.get('autoplay') === '1') args.push('--autoplay');
  const seed = query.get('seed');
  if (seed !== null && /^[0-9]{1,10}$/.test(seed)) args.push('--seed', seed);

  // One copy to IndexedDB at a time; a request during a copy queues exactly one more.
  let syncing = false;
  let again = false;
  function persist() {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, (err) => {
      syncing = false;
      if (err) console.error('tankbattle: could not save to the browser storage:', err);
      else Module.tbSaves = (Module.tbSaves || 0) + 1;
      if (again) { again = false; persist(); }
    });
  }

  // The notch and rounded corners, as CSS knows them, in the canvas's drawable pixels.
  const safeProbe = document.createElement('div');
  safeProbe.style.cssText = 'position:fixed;visibility:hidden;pointer-events:none;inset:0;' +
    'padding:env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) env(safe-area-inset-left)';
  document.body.appendChild(safeProbe);
  function passSafeArea() {
    const s = getComputedStyle(safeProbe);
    const k = canvas.clientWidth > 0 ? canvas.width / canvas.clientWidth : 1;
    const px = (v) => (parseFloat(v) || 0) * k;
    Module._tb_set_safe_area(px(s.paddingLeft), px(s.paddingRight), px(s.paddingTop), px(s.paddingBottom));
  }

  window.Module = {
    canvas: canvas,
    arguments: args,
    tbSaves: 0,
    tbPersist: persist,
    tbIdle: () => !syncing && !again,
    preRun: [function () {
      FS.mkdir(dataDir);
      FS.mount(IDBFS, {}, dataDir);
      Module.addRunDependency('tankbattle-saves');
      FS.syncfs(true, (err) => {
        if (err) console.error('tankbattle: could not read the saved data, starting without it:', err);
        Module.removeRunDependency('tankbattle-saves');
      });
    }],
    onRuntimeInitialized: function () {
      show('Starting…', 1);
    },
    postRun: [function () {
      loading.classList.add('done');
      canvas.focus();
      passSafeArea();
      window.addEventListener('resize', passSafeArea);
      // A phone may end a hidden page without warning: save what is unsaved when it is hidden.
      document.addEventListener('visibilitychange', () => {
        if (document.visibilityState === 'hidden') Module._tb_flush_saves();
      });
      window.addEventListener('pagehide', () => Module._tb_flush_saves());
      if (query.get('uncapped') === '1') Module._tb_loop_uncapped(1);  // the bench's frame-rate ceiling
    }],
    setStatus: function (text) {
      // emscripten reports downloads as "Downloading data... (loaded/total)"
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) show('Loading…', Number(m[1]) / Number(m[2]));
      else if (text) show(text);
    },
    monitorRunDependencies: function (left) {
      if (left === 0) show('Starting…', 1);
    },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onAbort: (what) => fail('The game stopped: ' + what),
  };

  const script = document.createElement('script');
  script.src = 'tankbattle.js';
  script.onerror = () => fail('Could not load the game (tankbattle.js).');
  document.body.appendChild(script);
})();
