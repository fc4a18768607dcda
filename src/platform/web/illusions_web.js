// The page's side of the web platform module (linked with --js-library): the canvas and its WebGL
// context, the page's input as a queue the frame loop drains, the browser's storage, Web Audio, the
// screen wake lock, the history entry behind the Back key, and the state the page reads on
// globalThis.illusions (docs/web.md).

mergeInto(LibraryManager.library, {
  $IW: {
    events: [],      // [kind, source, x, y]: kinds as WebEvents.h numbers them
    audio: null,     // { context, buffers: {clipId: AudioBuffer or 'decoding' or 'failed'}, voices: {} }
    wakeLock: null,  // the held sentinel, or a pending request
    wantWake: false,
    started: false,

    // A client point to canvas pixels from the top-left (the drawing buffer's, not CSS pixels).
    toCanvas: function(canvas, clientX, clientY) {
      var r = canvas.getBoundingClientRect();
      var sx = r.width > 0 ? canvas.width / r.width : 1, sy = r.height > 0 ? canvas.height / r.height : 1;
      return [(clientX - r.left) * sx, (clientY - r.top) * sy];
    },
    push: function(kind, source, x, y) { IW.events.push([kind, source, x || 0, y || 0]); },

    // A voice plays its clip from `offset` seconds on a new source node (nodes play once).
    startVoice: function(voice, offset) {
      var a = IW.audio, node = a.context.createBufferSource();
      node.buffer = a.buffers[voice.clip];
      node.loop = voice.loop;
      node.connect(voice.gain);
      node.onended = function() {
        if (voice.node === node) { voice.node = null; voice.state = 'stopped'; }
      };
      node.start(0, offset);
      voice.node = node;
      voice.state = 'playing';
      voice.startedAt = a.context.currentTime - offset;
    },
    stopVoice: function(voice) {
      if (voice.node) {
        var node = voice.node;
        voice.node = null;
        node.onended = null;
        node.stop();
      }
      voice.state = 'stopped';
    },
  },

  web_start__deps: ['$IW', 'web_set_wake_lock'],
  web_start: function() {
    if (IW.started) return;
    IW.started = true;
    var canvas = Module['canvas'];
    canvas.style.touchAction = 'none';  // no scrolling or zooming by the browser over the app
    var pointer = function(kind) {
      return function(e) {
        if (e.pointerType === 'mouse' && kind !== 1 && e.button !== 0) return;  // the left button only
        if (kind === 1 && e.pointerType === 'mouse' && !(e.buttons & 1)) return;  // no hover
        if (kind === 0 && canvas.setPointerCapture) canvas.setPointerCapture(e.pointerId);
        var p = IW.toCanvas(canvas, e.clientX, e.clientY);
        IW.push(kind, e.pointerId, p[0], p[1]);
        e.preventDefault();
      };
    };
    canvas.addEventListener('pointerdown', pointer(0));
    canvas.addEventListener('pointermove', pointer(1));
    canvas.addEventListener('pointerup', pointer(2));
    canvas.addEventListener('pointercancel', function(e) { IW.push(3, e.pointerId); });
    canvas.addEventListener('contextmenu', function(e) { e.preventDefault(); });
    window.addEventListener('keydown', function(e) {
      if (e.key === 'Escape') { IW.push(4, e.repeat ? 1 : 0); e.preventDefault(); }
    });
    window.addEventListener('keyup', function(e) { if (e.key === 'Escape') IW.push(5, 0); });
    // The phone's Back is the history's: one entry of our own above the page's, taken back by Back
    // and put again at once.
    history.pushState({illusions: true}, '');
    window.addEventListener('popstate', function() {
      IW.push(4, 0);
      IW.push(5, 0);
      history.pushState({illusions: true}, '');
    });
    document.addEventListener('visibilitychange', function() {
      IW.push(document.visibilityState === 'visible' ? 7 : 6, 0);
      if (document.visibilityState === 'visible' && IW.wantWake) _web_set_wake_lock(1);
    });
    // Browsers start sound only from a user's gesture: the first one resumes the audio context.
    var unlock = function() {
      if (IW.audio && IW.audio.context.state !== 'running') IW.audio.context.resume();
    };
    ['pointerdown', 'pointerup', 'keydown', 'touchend'].forEach(function(type) {
      window.addEventListener(type, unlock, true);
    });
  },

  web_take_events__deps: ['$IW'],
  web_take_events: function(buffer, max) {
    var n = Math.min(max, IW.events.length);
    for (var i = 0; i < n; ++i) {
      var e = IW.events[i];
      for (var k = 0; k < 4; ++k) HEAPF64[(buffer >> 3) + i * 4 + k] = e[k];
    }
    IW.events.splice(0, n);
    return n;
  },

  // The canvas's drawing buffer: its CSS box at the device pixel ratio when `follow`, else the given
  // size; written back in pixels.
  web_canvas_size: function(follow, width, height) {
    var canvas = Module['canvas'];
    var w = HEAP32[width >> 2], h = HEAP32[height >> 2];
    if (follow) {
      var r = canvas.getBoundingClientRect(), dpr = window.devicePixelRatio || 1;
      w = Math.max(1, Math.round(r.width * dpr));
      h = Math.max(1, Math.round(r.height * dpr));
    }
    if (canvas.width !== w) canvas.width = w;
    if (canvas.height !== h) canvas.height = h;
    HEAP32[width >> 2] = w;
    HEAP32[height >> 2] = h;
  },

  web_create_context__deps: ['$GL'],
  web_create_context: function() {
    var canvas = Module['canvas'];
    if (!canvas) return 0;
    var handle = GL.createContext(canvas, {
      majorVersion: 1, minorVersion: 0, alpha: false, depth: false, stencil: false, antialias: false,
      premultipliedAlpha: false, preserveDrawingBuffer: false, powerPreference: 'default',
      failIfMajorPerformanceCaveat: false, enableExtensionsByDefault: 1
    });
    if (handle) GL.makeContextCurrent(handle);
    return handle;
  },

  web_frame_drawn: function() {
    var s = globalThis.illusions;
    s.frames++;
    if (s.frames === 1) {
      s.firstFrameTime = performance.now();
      window.dispatchEvent(new CustomEvent('illusions:first-frame'));
    }
  },

  // The program ended with `code`; a run of the app (not a script's) leaves the page's history
  // entries, as Back on a phone's start screen leaves the app.
  web_exited: function(code) {
    var s = globalThis.illusions;
    s.exitCode = code;
    if (s.script) {
      s.script.status = code === 0 ? 'passed' : 'failed';
      s.script.failure = code === 0 ? '' : (s.lastError || 'the script failed');
      s.script.screenshots = FS.readdir('/shots').filter(function(n) { return /\.png$/.test(n); })
          .map(function(n) { return '/shots/' + n; });
      window.dispatchEvent(new CustomEvent('illusions:script-end', {detail: s.script}));
    } else if (code === 0 && IW.started) {
      history.go(-2);
    }
    window.dispatchEvent(new CustomEvent('illusions:exit', {detail: {code: code}}));
  },

  web_language: function(buffer, size) {
    stringToUTF8(navigator.language || '', buffer, size);
  },

  web_open_url: function(url) {
    var address = UTF8ToString(url);
    // A store address has no meaning in a browser: the store's own web page stands in for it.
    if (address.indexOf('market://') === 0) address = 'https://play.google.com/store/' + address.slice(9);
    window.open(address, '_blank', 'noopener');  // null with noopener even when it opened
  },

  web_set_wake_lock__deps: ['$IW'],
  web_set_wake_lock: function(on) {
    IW.wantWake = !!on;
    if (!('wakeLock' in navigator)) return;
    if (on && !IW.wakeLock) {
      IW.wakeLock = navigator.wakeLock.request('screen').then(function(sentinel) {
        if (!IW.wantWake) { sentinel.release(); IW.wakeLock = null; return; }
        IW.wakeLock = sentinel;
        sentinel.addEventListener('release', function() { IW.wakeLock = null; });
      }, function(err) {
        IW.wakeLock = null;
        console.log('[info] screen wake lock not granted: ' + err.name);
      });
    } else if (!on && IW.wakeLock && IW.wakeLock.release) {
      IW.wakeLock.release();
      IW.wakeLock = null;
    }
  },

  // The browser's storage: a text by name, or 0. The caller frees the copy.
  web_storage_read: function(name) {
    var text = null;
    try { text = window.localStorage.getItem(UTF8ToString(name)); } catch (e) { text = null; }
    return text === null ? 0 : allocateUTF8(text);
  },

  web_storage_write: function(name, text, error, size) {
    try {
      window.localStorage.setItem(UTF8ToString(name), UTF8ToString(text));
      return 1;
    } catch (e) {
      stringToUTF8(e.name + ': ' + e.message, error, size);
      return 0;
    }
  },

  web_storage_describe: function(buffer, size) {
    stringToUTF8("the browser's storage of " + location.origin, buffer, size);
  },

  // Web Audio: voices are a source node into a gain node, made at each play.
  web_audio_open__deps: ['$IW'],
  web_audio_open: function() {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    IW.audio = {context: new Context(), buffers: {}, voices: {}};
    return 1;
  },

  web_audio_decode__deps: ['$IW'],
  web_audio_decode: function(clip, bytes, length) {
    var a = IW.audio;
    if (a.buffers[clip]) return;
    a.buffers[clip] = 'decoding';
    var copy = HEAPU8.slice(bytes, bytes + length).buffer;
    a.context.decodeAudioData(copy, function(buffer) {
      a.buffers[clip] = buffer;
      for (var v in a.voices) {
        var voice = a.voices[v];
        if (voice.clip === clip && voice.state === 'waiting') IW.startVoice(voice, 0);
      }
    }, function() {
      a.buffers[clip] = 'failed';
      console.warn('[warning] audio: cannot decode a clip');
    });
  },

  web_audio_play__deps: ['$IW'],
  web_audio_play: function(id, clip, loop, gain) {
    var a = IW.audio;
    var voice = a.voices[id] || (a.voices[id] = {gain: a.context.createGain()});
    voice.gain.connect(a.context.destination);
    IW.stopVoice(voice);
    voice.clip = clip;
    voice.loop = !!loop;
    voice.gain.gain.value = gain;
    if (a.buffers[clip] === 'failed') return 0;
    voice.state = 'waiting';
    if (a.buffers[clip] && a.buffers[clip] !== 'decoding') IW.startVoice(voice, 0);
    return 1;
  },

  web_audio_stop__deps: ['$IW'],
  web_audio_stop: function(id) {
    var voice = IW.audio.voices[id];
    if (voice) IW.stopVoice(voice);
  },

  web_audio_pause__deps: ['$IW'],
  web_audio_pause: function(id) {
    var voice = IW.audio.voices[id];
    if (!voice || voice.state !== 'playing') return;
    var length = voice.node.buffer.duration;
    voice.offset = (IW.audio.context.currentTime - voice.startedAt) % length;
    IW.stopVoice(voice);
    voice.state = 'paused';
  },

  web_audio_resume__deps: ['$IW'],
  web_audio_resume: function(id) {
    var voice = IW.audio.voices[id];
    if (voice && voice.state === 'paused') IW.startVoice(voice, voice.offset || 0);
  },

  web_audio_gain__deps: ['$IW'],
  web_audio_gain: function(id, gain) {
    var voice = IW.audio.voices[id];
    if (voice) voice.gain.gain.value = gain;
  },

  // 0 stopped, 1 playing (or about to, while its clip decodes), 2 paused.
  web_audio_state__deps: ['$IW'],
  web_audio_state: function(id) {
    var voice = IW.audio.voices[id];
    if (!voice) return 0;
    return voice.state === 'playing' || voice.state === 'waiting' ? 1 : voice.state === 'paused' ? 2 : 0;
  },
});
