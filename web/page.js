'use strict';
// The page around the app's module: it checks that the browser has what the app needs, downloads
// the module's files behind a progress bar, starts the module on the canvas (the module reads its
// arguments from the query string), says in words what went wrong, and registers the service
// worker that keeps the app on the device for offline starts. The contract is docs/web.md.
const illusionsPage = (() => {
  const TEXTS = {
    en: {
      loading: 'Loading…',
      noWasm: ['This browser cannot run the app', 'Illusions needs WebAssembly. Open it in a current Chrome, Firefox, Safari or Edge.'],
      noWebGl: ['This browser cannot draw the app', 'Illusions needs WebGL, which is missing or turned off here. Turn on hardware acceleration or open it in another browser.'],
      offline: ['The app could not load', 'A file of the app did not arrive (%s). Check the connection and reload.'],
      failed: ['The app stopped', '%s'],
      update: 'A new version is ready.',
      reload: 'Reload',
    },
    ru: {
      loading: 'Загрузка…',
      noWasm: ['Этот браузер не может запустить приложение', 'Приложению нужен WebAssembly. Откройте его в свежей версии Chrome, Firefox, Safari или Edge.'],
      noWebGl: ['Этот браузер не может показать приложение', 'Приложению нужен WebGL, а он здесь отсутствует или выключен. Включите аппаратное ускорение или откройте приложение в другом браузере.'],
      offline: ['Приложение не загрузилось', 'Не пришёл файл приложения (%s). Проверьте соединение и обновите страницу.'],
      failed: ['Приложение остановилось', '%s'],
      update: 'Готова новая версия.',
      reload: 'Обновить',
    },
  };
  const lang = (navigator.language || 'en').toLowerCase().startsWith('ru') ? 'ru' : 'en';
  const text = TEXTS[lang];
  document.documentElement.lang = lang;

  // What the page itself knows (the module's own state is globalThis.illusions, docs/web.md).
  const state = { status: 'loading', error: null, progress: 0 };

  const $ = (id) => document.getElementById(id);
  const canvas = $('canvas');
  $('percent').textContent = text.loading;
  $('update-text').textContent = text.update;
  $('update-reload').textContent = text.reload;

  function problem([title, body], detail) {
    $('loading').hidden = true;
    $('problem-title').textContent = title;
    $('problem-text').textContent = body.replace('%s', detail ?? '');
    $('problem').hidden = false;
  }

  function failed(what) {
    if (state.status === 'failed') return;
    state.status = 'failed';
    state.error = String(what);
    console.error(`illusions: ${state.error}`);
    problem(text.offline, what);
  }

  // Download progress over both files, so the bar moves once across the whole download.
  const parts = new Map();
  function progress(name, loaded, total) {
    parts.set(name, { loaded, total });
    let sumLoaded = 0, sumTotal = 0;
    for (const p of parts.values()) { sumLoaded += Math.min(p.loaded, p.total || p.loaded); sumTotal += p.total || p.loaded; }
    state.progress = Math.max(state.progress, sumTotal > 0 ? sumLoaded / sumTotal : 0);
    const percent = Math.round(state.progress * 100);
    $('fill').style.width = `${percent}%`;
    $('loading').setAttribute('aria-valuenow', String(percent));
    $('percent').textContent = `${text.loading} ${percent}%`;
  }

  // The body of `url` as a stream that moves the bar as it arrives. A compressed response reports
  // its compressed length, so `progress` clamps the share, never past the file.
  async function download(url) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(`${url}: HTTP ${response.status}`);
    const total = Number(response.headers.get('Content-Length')) || 0;
    let loaded = 0;
    return response.body.pipeThrough(new TransformStream({
      transform(chunk, out) {
        loaded += chunk.byteLength;
        progress(url, loaded, total);
        out.enqueue(chunk);
      },
      flush() { progress(url, loaded, loaded); },
    }));
  }

  function hasWebGl() {
    try {
      const probe = document.createElement('canvas');
      return !!(window.WebGLRenderingContext && (probe.getContext('webgl') || probe.getContext('experimental-webgl')));
    } catch {
      return false;
    }
  }

  // Both files download at once; the program compiles while it streams in, and the packed assets
  // are handed over whole, so the module fetches nothing itself.
  async function start() {
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') return problem(text.noWasm);
    if (!hasWebGl()) return problem(text.noWebGl);
    if (typeof createIllusions !== 'function') return failed('illusions.js');
    let program, data;
    try {
      [program, data] = await Promise.all([
        // The type is set here, so a host that serves .wasm under another type still works.
        download('illusions.wasm').then((body) => WebAssembly.compileStreaming(
          new Response(body, { headers: { 'Content-Type': 'application/wasm' } }))),
        download('illusions.data').then((body) => new Response(body).arrayBuffer()),
      ]);
    } catch (error) {
      return failed(error.message);
    }
    window.addEventListener('illusions:first-frame', () => { $('loading').hidden = true; }, { once: true });
    window.addEventListener('illusions:exit', (event) => {
      state.status = 'ended';
      if (event.detail?.code !== 0 && $('loading').hidden === false) problem(text.failed, `exit ${event.detail?.code}`);
    }, { once: true });
    state.status = 'running';
    try {
      await createIllusions({
        canvas,
        instantiateWasm(imports, receive) {
          WebAssembly.instantiate(program, imports).then((instance) => receive(instance, program), (error) => failed(error.message));
          return {};
        },
        getPreloadedPackage: () => data,
      });
    } catch (error) {
      failed(error?.message || String(error));
    }
  }

  // The service worker keeps the whole app for offline starts. A newer build, once cached, takes
  // over at once and says so; the running app keeps its files and offers a reload.
  function registerServiceWorker() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.addEventListener('message', (event) => {
      if (event.data?.type === 'illusions:updated') $('update').hidden = false;
    });
    $('update-reload').addEventListener('click', () => location.reload());
    // Every start asks for the served build's sw.js, so a new build is found at once.
    const installed = !!navigator.serviceWorker.controller;
    navigator.serviceWorker.register('sw.js')
      .then((registration) => installed && registration.update())
      .catch((error) => console.warn(`service worker: ${error.message}`));
  }

  // A long press must not open the browser's menu over the app.
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());
  registerServiceWorker();
  return { start, failed, state };
})();
