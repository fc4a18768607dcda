// Runs before the program's module starts (linked with --pre-js): the program's arguments from the
// page's query string, its log lines to the console by level, the screenshots' folder, and the
// state the page reads (docs/web.md).

(function() {
  // ?script=tours/main.txt&lang=ru&test-mode -> --script /assets/tours/main.txt --lang ru --test-mode
  if (!Module['arguments'] && typeof location !== 'undefined') {
    var args = [];
    new URLSearchParams(location.search).forEach(function(value, key) {
      args.push('--' + key);
      if (value === '') return;
      if ((key === 'script' || key === 'ads') && value.charAt(0) !== '/' && /\.\w+$/.test(value))
        value = '/assets/' + value;
      args.push(value);
    });
    Module['arguments'] = args;
  }
  var scripted = Module['arguments'].indexOf('--script') >= 0;
  globalThis.illusions = {
    frames: 0,
    firstFrameTime: null,
    script: scripted ? {status: 'running', failure: '', screenshots: []} : null,
    exitCode: null,
    module: Module,
    lastError: '',
  };

  // "[info] ..." to console.log, "[warning] ..." to console.warn, "[error] ..." and the program's
  // own error lines ("illusions: ...") to console.error; the rest of its output to console.log.
  Module['print'] = function(line) { console.log(line); };
  Module['printErr'] = function(line) {
    if (line.indexOf('[info] ') === 0) return console.log(line);
    if (line.indexOf('[warning] ') === 0) return console.warn(line);
    if (line.indexOf('[error] ') === 0 || line.indexOf('illusions: ') === 0) {
      if (line.indexOf('illusions: ') === 0) globalThis.illusions.lastError = line.slice(11);
      return console.error(line);
    }
    console.log(line);
  };

  // Relative paths (a script's screenshots) land in /shots.
  Module['preRun'] = [].concat(Module['preRun'] || [], function() {
    FS.mkdir('/shots');
    FS.chdir('/shots');
  });
})();
