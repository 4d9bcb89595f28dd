// The page's side of the browser build (put before the game's script with --pre-js):
// the game's arguments, the data folder kept in IndexedDB, one tab playing at a time, the
// start-up progress bar, the late asset packs, the safe area, the phone's keyboard, sound
// after the first touch, the offline cache, a word to the grown-up when the window keeps
// nothing, and the screen probe the browser tests ask through.
(function () {
  var status = (window.vexlaStatus = { started: performance.now(), saved: 0, storage: 'pending', latePacks: [] });
  var el = function (id) { return document.getElementById(id); };

  Module.vexlaLatePacks = Module.vexlaLatePacks || ['stickers', 'speech'];
  Module.arguments = ['--assets', '/assets', '--data-dir', '/data'];
  // The console gets warnings and errors; "?verbose" after the address gets every line.
  if (/(^|[?&])verbose($|[=&])/.test(location.search.slice(1))) Module.arguments.push('--verbose');
  Module.canvas = el('canvas');
  Module.print = function (text) { console.log(text); };
  Module.printErr = function (text) { console.warn(text); };

  // ---- Progress bar: the data packs report "Downloading data... (done/total)".
  var fill = document.querySelector('#loading .fill');
  Module.setStatus = function (text) {
    var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
    if (m && fill && +m[2] > 0) fill.style.width = Math.round((100 * m[1]) / m[2]) + '%';
  };

  // ---- A message the page shows once (storage refused).
  var notify = function (text) {
    var box = el('notice');
    if (!box) return;
    box.querySelector('.text').textContent = text;
    box.style.display = 'block';
    box.querySelector('button').onclick = function () { box.style.display = 'none'; };
  };

  // ---- One tab plays at a time. Every tab of the game shares IndexedDB and localStorage,
  // and each writes its whole /data back: a tab left open with older data would write it
  // over the progress made in another. So a tab plays only while it holds the Web Lock
  // "vexla-tables-data"; a tab that finds it taken says the game is open elsewhere and
  // offers to play here. "Play here" asks the playing tab (over a BroadcastChannel) to
  // write what it has, stop and let go; the new tab then reads /data from IndexedDB and
  // starts. A tab that let go stops its frames and writes nothing more; its own "Play here"
  // reloads it, taking over again from what is stored. The playing tab's id is also kept
  // in localStorage and looked at before every write, so a tab that was frozen while
  // another took over (and took the lock from it) never writes when it wakes. Without Web
  // Locks the tabs ask each other over the channel instead.
  var oneTab = (function () {
    var lockName = 'vexla-tables-data';
    var ownerKey = 'vexla-playing-tab';
    var takeOverKey = 'vexla-take-over';
    var id = Date.now().toString(36) + '-' + Math.random().toString(36).slice(2);
    var locks = navigator.locks && navigator.locks.request ? navigator.locks : null;
    var channel = null;
    try { channel = new BroadcastChannel('vexla-tables'); } catch (e) { /* none: locks alone */ }
    // 'waiting' (not started), 'playing', 'leaving' (writing before it lets go), 'elsewhere'.
    var state = 'waiting';
    var onPlay = null, letGo = null, queued = null, stealTimer = 0, offerTimer = 0, asked = false, answered = false;
    var setState = function (s) { state = s; status.tab = s; };
    setState('waiting');

    var panel = el('elsewhere');
    var show = function (text, note, button) {
      if (!panel) return;
      panel.querySelector('.text').textContent = text;
      panel.querySelector('.note').textContent = note || '';
      panel.querySelector('button').style.display = button ? '' : 'none';
      panel.style.display = 'flex';
    };
    var hide = function () { if (panel) panel.style.display = 'none'; };
    var offer = function () {
      if (state === 'waiting') show('The game is open in another tab or window.', 'You can play here instead: the game there stops, and nothing is lost.', true);
    };

    var owner = function () { try { return localStorage.getItem(ownerKey); } catch (e) { return null; } };
    var claim = function () { try { localStorage.setItem(ownerKey, id); } catch (e) { /* refused: the lock alone */ } };
    var post = function (type) { if (channel) channel.postMessage({ type: type, from: id }); };

    var play = function () {
      if (state !== 'waiting') return;
      clearTimeout(stealTimer);
      clearTimeout(offerTimer);
      setState('playing');
      claim();
      hide();
      var go = onPlay;
      onPlay = null;
      if (go) go();
    };
    // The game stops here: no frames, no sound, no writes.
    var stop = function () {
      if (Module.pauseMainLoop && Module.calledRun) Module.pauseMainLoop();
      var ctx = Module.SDL2 && Module.SDL2.audioContext;
      if (ctx && ctx.state === 'running') ctx.suspend();
      var field = el('text-field');
      if (field) field.blur();
    };
    var stopped = function () {
      setState('elsewhere');
      show('The game is now open in another tab or window.', 'To play here again, press Play here.', true);
    };
    var release = function () {
      if (letGo) letGo();
      letGo = null;
      post('released');
    };
    // Another tab plays now and this one was not asked (its lock was taken while it was
    // frozen, or it has no locks): stop at once, writing nothing.
    var overruled = function () {
      if (state !== 'playing' && state !== 'leaving') return;
      stop();
      stopped();
      release();
    };

    var request = function (steal) {
      var options = {};
      if (steal) options.steal = true;
      else if (typeof AbortController === 'function') {
        queued = new AbortController();
        options.signal = queued.signal;
      }
      var refused = function (e) {
        if (e && e.name === 'AbortError') {
          if (state === 'playing' || state === 'leaving') overruled(); // taken by a tab that could not wait
        } else if (state === 'waiting') {
          play(); // locks refused here after all: play as if alone
        }
      };
      try {
        locks.request(lockName, options, function () {
          if (state !== 'waiting') return undefined;
          play();
          return new Promise(function (resolve) { letGo = resolve; });
        }).catch(refused);
      } catch (e) {
        refused(e);
      }
    };

    // "Play here" in a tab that has not started: the playing tab is asked to let go; one
    // that does not answer (frozen in the background) is overruled after a while.
    var takeOver = function () {
      if (state !== 'waiting') return;
      asked = true;
      clearTimeout(offerTimer);
      show('Opening the game here\u2026', '', false);
      post('let-go');
      clearTimeout(stealTimer);
      stealTimer = setTimeout(function () {
        if (state !== 'waiting') return;
        status.tookOver = 'without an answer';
        if (locks) {
          if (queued) queued.abort();
          request(true);
        } else {
          play();
        }
      }, 5000);
    };

    if (panel) panel.querySelector('button').onclick = function () {
      if (state === 'waiting') takeOver();
      else if (state === 'elsewhere') {
        try { sessionStorage.setItem(takeOverKey, '1'); } catch (e) { /* the reload offers it again */ }
        location.reload();
      }
    };

    if (channel) channel.onmessage = function (event) {
      var m = event.data || {};
      if (m.from === id) return;
      if (m.type === 'who-plays' && state === 'playing') post('playing');
      else if (m.type === 'playing' && state === 'waiting') {
        answered = true;
        if (!asked) offer();
      }
      else if (m.type === 'let-go' && state === 'playing') leave();
      else if (m.type === 'released' && state === 'waiting') {
        if (!locks) { if (asked) play(); return; }
        // Another waiting tab may have got the lock first: offer again if this one did not.
        clearTimeout(stealTimer);
        if (asked) offerTimer = setTimeout(function () { asked = false; offer(); }, 1500);
      }
    };

    // Asked to let go: stop, write what the game has to IndexedDB, then let go.
    var leave = function () {
      if (owner() && owner() !== id) return overruled();
      setState('leaving');
      stop();
      show('The game is now open in another tab or window.', 'Saving here first\u2026', false);
      hooks.flush(function () {
        stopped();
        release();
      });
    };
    var hooks = { flush: function (done) { done(); } };

    return {
      hooks: hooks,
      // Runs start() once this tab may play.
      acquire: function (start) {
        onPlay = start;
        var again = false;
        try {
          again = sessionStorage.getItem(takeOverKey) === '1';
          sessionStorage.removeItem(takeOverKey);
        } catch (e) { /* refused */ }
        if (locks) {
          // Granted at once when no tab plays (a reloaded page's lock goes a moment later).
          request(false);
          if (again) takeOver();
          else offerTimer = setTimeout(offer, 800);
        } else if (channel) {
          post('who-plays');
          if (again) takeOver();
          else offerTimer = setTimeout(function () { if (!answered) play(); }, 400);
        } else {
          play();
        }
      },
      // Whether this tab may write /data and the quick copy now.
      mayWrite: function () {
        if (state !== 'playing' && state !== 'leaving') return false;
        var o = owner();
        if (o && o !== id) {
          overruled();
          return false;
        }
        return true;
      },
      playing: function () { return state === 'playing'; },
    };
  })();

  // ---- A private window keeps IndexedDB only while it is open (Chromium's incognito
  // works, in memory). The page cannot ask; it tells the grown-up once (per browsing
  // session: the mark is kept in localStorage, which such a window forgets too) when two
  // signs agree: the storage quota is of the size a private window gets, and the browser
  // refuses to keep the data (persist()). Chromium gives an incognito window a quota made
  // from the device's memory (a third of 15 to 20 % of it), an ordinary one a share of the
  // disk; so the quota is taken as private when it is under a sixth of the memory that
  // navigator.deviceMemory reports (a lower bound of it, rounded down). Browsers that report
  // the same quota to both (newer Chromium reports usage + 10 GiB everywhere), or no
  // deviceMemory (Firefox, Safari), cannot be told apart: nothing is said there.
  var privateWindow = {
    toldKey: 'vexla-private-window-told',
    check: function () {
      var storage = navigator.storage;
      var memory = navigator.deviceMemory;
      if (!storage || !storage.estimate || !(memory > 0)) {
        status.privateWindow = 'unknown: ' + (!storage || !storage.estimate ? 'no storage estimate' : 'no device memory');
        return;
      }
      (storage.persisted ? storage.persisted() : Promise.resolve(false)).then(function (persisted) {
        if (persisted) return 'no: the data is kept';
        return storage.estimate().then(function (estimate) {
          var quota = estimate.quota || 0;
          status.quota = quota;
          if (!(quota > 0) || quota >= memory * 1073741824 / 6) return 'no: a quota of ' + quota + ' bytes';
          return (storage.persist ? storage.persist() : Promise.resolve(false)).then(function (granted) {
            return granted ? 'no: the browser keeps the data' : 'likely: a quota of ' + quota + ' bytes and no persistence';
          });
        });
      }).then(function (verdict) {
        status.privateWindow = verdict;
        if (verdict.indexOf('likely') !== 0) return;
        var told = false;
        try { told = localStorage.getItem(privateWindow.toldKey) === '1'; localStorage.setItem(privateWindow.toldKey, '1'); } catch (e) { /* said each time */ }
        if (!told) notify('This looks like a private window: stickers and progress will be gone when it closes. To keep them, play in an ordinary browser window.');
      }, function (e) {
        status.privateWindow = 'unknown: ' + e;
      });
    },
  };

  // ---- A quick copy of the preference database in localStorage. Writing /data to
  // IndexedDB takes a few hundred milliseconds, and a reload or a closed tab drops a write
  // still running (the data of the write before it stays); localStorage is written at once,
  // in the same task as the frame whose commit changed the data. Each write-back of /data
  // gets the next generation number, kept in /data (so in IndexedDB) and with the copy. At
  // start the copy replaces the database read from IndexedDB only when it is newer and a
  // whole SQLite file: a damaged or partial copy never replaces a good database.
  var quickCopy = (function () {
    var key = 'vexla-prefs-copy';
    var database = '/data/prefs.sqlite3';
    var generationFile = '/data/vexla-generation';
    var generation = 0;
    var warned = false;
    var sum = function (bytes) {
      var h = 0x811c9dc5;
      for (var i = 0; i < bytes.length; ++i) h = Math.imul(h ^ bytes[i], 0x01000193);
      return h >>> 0;
    };
    var toBase64 = function (bytes) {
      var text = '';
      for (var i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      return btoa(text);
    };
    var fromBase64 = function (text) {
      var binary = atob(text), bytes = new Uint8Array(binary.length);
      for (var i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
      return bytes;
    };
    var word = function (b, at) { return ((b[at] << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3]) >>> 0; };
    // Why `copy` is not a whole SQLite file; '' when it is.
    var fault = function (copy, bytes) {
      if (bytes.length !== copy.size) return 'its size is ' + bytes.length + ' bytes, not ' + copy.size;
      if (sum(bytes) !== copy.sum) return 'its checksum does not match';
      var magic = 'SQLite format 3\0';
      if (bytes.length < 100) return 'it is too short for a database';
      for (var i = 0; i < magic.length; ++i) if (bytes[i] !== magic.charCodeAt(i)) return 'it has no SQLite header';
      var page = (bytes[16] << 8) | bytes[17];
      if (page === 1) page = 65536;
      if (page < 512 || (page & (page - 1)) !== 0) return 'its page size ' + page + ' is not one SQLite uses';
      if (bytes.length % page !== 0) return 'its size is not a whole number of ' + page + '-byte pages';
      // The header's page count holds when its "valid for" number is the change counter.
      var pages = word(bytes, 28);
      if (pages && word(bytes, 92) === word(bytes, 24) && pages * page !== bytes.length) return 'its header counts ' + pages + ' pages';
      return '';
    };
    var setGeneration = function (g) {
      generation = g;
      FS.writeFile(generationFile, String(g));
    };

    // The analytics outbox can reach megabytes, so only its tail appended since the last
    // IndexedDB write that completed goes to localStorage: `settled` is the outbox as that
    // write found it when it started (its size, and its file node, which a rotation
    // replaces), `writing` the same for the write running now.
    var tailKey = 'vexla-outbox-tail';
    var outboxName = 'analytics.jsonl';
    var outbox = '/data/' + outboxName;
    var maxTailBytes = 256 * 1024;
    var tailWarned = '';
    var outboxNow = function () {
      try {
        var s = FS.stat(outbox);
        return { size: s.size, ino: s.ino };
      } catch (e) {
        return { size: 0, ino: 0 };
      }
    };
    var settled = { size: 0, ino: 0 }, running = null;
    // Why the tail of `copy` must not be appended to an outbox of `size` bytes; '' when it may.
    var tailFault = function (copy, size) {
      if (copy.name !== outboxName) return 'it is for ' + copy.name + ', not ' + outboxName;
      if (copy.skipped) return String(copy.skipped);
      if (size !== copy.base) return 'IndexedDB\'s outbox has ' + size + ' bytes, not the ' + copy.base + ' it grew from';
      var bytes = fromBase64(String(copy.data));
      if (bytes.length !== copy.size) return 'its size is ' + bytes.length + ' bytes, not ' + copy.size;
      if (sum(bytes) !== copy.sum) return 'its checksum does not match';
      if (!bytes.length || bytes[bytes.length - 1] !== 10) return 'it does not end with a whole line';
      return bytes;
    };
    var restoreTail = function (saved) {
      var text = null;
      try { text = localStorage.getItem(tailKey); } catch (e) { return; }
      if (!text) return;
      var size = outboxNow().size, result;
      try {
        var copy = JSON.parse(text);
        if (!(copy.generation > saved)) return; // IndexedDB has these lines
        result = tailFault(copy, size);
      } catch (e) {
        result = 'it cannot be read (' + e + ')';
      }
      if (typeof result === 'string') {
        status.tailRejected = result;
        console.warn('The new analytics lines are not restored: ' + result);
        return;
      }
      var stream = FS.open(outbox, 'a');
      try { FS.write(stream, result, 0, result.length); } finally { FS.close(stream); }
      status.tailRestored = result.length;
      console.log('Restored ' + result.length + ' bytes of analytics lines from the quick copy');
    };
    var keepTail = function () {
      var now = outboxNow(), record = { generation: generation, name: outboxName, base: settled.size };
      if (settled.ino && now.ino !== settled.ino) record.skipped = 'the outbox was rotated since IndexedDB\'s last write';
      else if (now.size < settled.size) record.skipped = 'the outbox is shorter than IndexedDB\'s';
      else if (now.size - settled.size > maxTailBytes) record.skipped = 'its ' + (now.size - settled.size) + ' bytes are over the ' + maxTailBytes + ' kept';
      else {
        // Only the tail is read: the outbox itself may be megabytes.
        var bytes = new Uint8Array(now.size - settled.size);
        if (bytes.length) {
          var stream = FS.open(outbox, 'r');
          try { FS.read(stream, bytes, 0, bytes.length, settled.size); } finally { FS.close(stream); }
        }
        record.size = bytes.length;
        record.sum = sum(bytes);
        record.data = toBase64(bytes);
      }
      status.tail = { generation: generation, bytes: record.size, skipped: record.skipped };
      if (record.skipped && tailWarned !== record.skipped) console.warn('The new analytics lines are not kept in the quick copy: ' + record.skipped);
      tailWarned = record.skipped || '';
      try {
        localStorage.setItem(tailKey, JSON.stringify(record));
      } catch (e) {
        // An older tail must not outlive the write it belongs to.
        try { localStorage.removeItem(tailKey); } catch (e2) { /* refused */ }
      }
    };
    return {
      // At start, after /data was read from IndexedDB.
      restore: function () {
        var saved = 0;
        try { saved = parseInt(FS.readFile(generationFile, { encoding: 'utf8' }), 10) || 0; } catch (e) { /* none yet */ }
        generation = saved;
        // IndexedDB's outbox is the settled one until a write of this page completes.
        settled = outboxNow();
        restoreTail(saved);
        var text = null;
        try { text = localStorage.getItem(key); } catch (e) { return; }
        if (!text) return;
        var copy = null, bytes = null, problem;
        try {
          copy = JSON.parse(text);
          if (!(copy.generation > saved)) return; // IndexedDB has this write or a newer one
          bytes = fromBase64(String(copy.data));
          problem = fault(copy, bytes);
        } catch (e) {
          problem = 'it cannot be read (' + e + ')';
        }
        if (problem) {
          status.copyRejected = problem;
          console.warn('The quick copy of the preferences is not used: ' + problem);
          return;
        }
        // The log and its index belong to the older database: the image has them folded in.
        [database + '-wal', database + '-shm'].forEach(function (f) { try { FS.unlink(f); } catch (e) { /* not there */ } });
        FS.writeFile(database, bytes);
        setGeneration(copy.generation);
        status.copyRestored = copy.generation;
        console.log('Preferences of write ' + copy.generation + ' taken from the quick copy (IndexedDB had write ' + saved + ')');
      },
      // Before each write-back of /data: the next generation, in /data and in the copy.
      keep: function () {
        setGeneration(generation + 1);
        keepTail();
        var started = performance.now();
        var size = Module.ccall('vexla_database_image', 'number', ['string'], [database]);
        if (size < 0) return;
        var at = Module._vexla_database_image_bytes();
        var bytes = HEAPU8.subarray(at, at + size);
        try {
          localStorage.setItem(key, JSON.stringify({ generation: generation, size: size, sum: sum(bytes), data: toBase64(bytes) }));
          status.copy = { generation: generation, bytes: size, ms: performance.now() - started };
        } catch (e) {
          // Refused or full: the copy stays at an older generation, which IndexedDB's passes.
          status.copyError = String(e);
          if (!warned) console.warn('The quick copy of the preferences could not be kept: ' + e);
          warned = true;
        }
      },
      // As a write-back of /data starts, and as it ends (ok: false when it failed).
      writeStarted: function () { running = outboxNow(); },
      writeEnded: function (ok) {
        if (ok && running) settled = running;
        running = null;
      },
    };
  })();

  // ---- The data folder: /data in IndexedDB, read in before the game starts, written back
  // after a frame whose tick changed a file in it (one write at a time, and one more when a
  // change came during it), and when the page is hidden or left.
  var stamp = function () {
    try {
      return FS.readdir('/data').filter(function (n) { return n !== '.' && n !== '..'; }).sort().map(function (n) {
        var s = FS.stat('/data/' + n);
        return n + ':' + s.mtime.getTime() + ':' + s.size;
      }).join(',');
    } catch (e) {
      return '';
    }
  };
  var seen = '', writing = false, again = false, whenSaved = [];
  var write = function () {
    if (status.storage !== 'indexeddb') return;
    if (writing) { again = true; return; }
    writing = true;
    quickCopy.writeStarted();
    FS.syncfs(false, function (err) {
      writing = false;
      quickCopy.writeEnded(!err);
      if (err) { status.saveError = String(err); console.warn('Saving to IndexedDB failed: ' + err); }
      else status.saved++;
      if (again && oneTab.mayWrite()) { again = false; write(); return; }
      again = false;
      whenSaved.splice(0).forEach(function (done) { done(); });
    });
  };
  var writeIfChanged = function () {
    if (!oneTab.mayWrite()) return;
    var now = stamp();
    if (now === seen) return;
    if (status.storage === 'indexeddb') {
      quickCopy.keep();
      now = stamp();
    }
    seen = now;
    write();
  };
  // True once every change to the data folder is in IndexedDB (for the tests).
  status.saveSettled = function () { return !writing && !again && stamp() === seen; };
  // Before this tab lets another play: what changed goes to IndexedDB, then done().
  oneTab.hooks.flush = function (done) {
    writeIfChanged();
    if (writing) whenSaved.push(done);
    else done();
  };
  document.addEventListener('visibilitychange', function () { if (document.visibilityState === 'hidden') writeIfChanged(); });
  window.addEventListener('pagehide', writeIfChanged);

  Module.preRun = (Module.preRun || []).concat(function () {
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    addRunDependency('vexla-data');
    var started = function (err) {
      if (!oneTab.playing()) return; // another tab took over before the data came in
      if (err) {
        // Private browsing and some settings refuse storage: the game runs from memory.
        status.storage = 'memory';
        status.loadError = String(err);
        console.warn('IndexedDB refused (' + err + '): progress is kept only until the page closes');
        notify('This browser is not letting the game save. You can play, but stickers and progress will be gone when this page closes.');
      } else {
        status.storage = 'indexeddb';
        quickCopy.restore();
        privateWindow.check();
      }
      status.dataFilesAtStart = FS.readdir('/data').filter(function (n) { return n[0] !== '.'; });
      seen = stamp();
      removeRunDependency('vexla-data');
    };
    // /data is read only once this tab may play: after the tab that played has written.
    oneTab.acquire(function () {
      try {
        FS.syncfs(true, started);
      } catch (e) {
        started(e);
      }
    });
  });

  // ---- The page's services for the game (platform/sdl/web/WebPage.cpp).
  var probe = el('safe-area-probe');
  var field = el('text-field');
  Module.vexlaPage = {
    firstFrameShown: function () {
      status.firstFrameMs = performance.now();
      var loading = el('loading');
      if (loading) loading.remove();
      // Pictures and speech come after the title: one pack after the other.
      var packs = (Module.vexlaLatePacks || []).slice();
      var next = function () {
        var name = packs.shift();
        if (!name) return;
        var script = document.createElement('script');
        script.src = name + '-data.js';
        script.onload = function () { status.latePacks.push(name); next(); };
        script.onerror = function () { console.warn('Could not load the ' + name + ' pack'); next(); };
        document.body.appendChild(script);
      };
      next();
    },
    frameDone: function (busyMs) {
      // The last 600 frames' times, for measuring (window.vexlaStatus.frameMs).
      var times = status.frameMs || (status.frameMs = []);
      times.push(busyMs);
      if (times.length > 600) times.shift();
      writeIfChanged();
    },
    safeAreaInsets: function () {
      var s = getComputedStyle(probe);
      return [s.paddingTop, s.paddingRight, s.paddingBottom, s.paddingLeft].map(function (v) { return parseFloat(v) || 0; });
    },
    keyboard: function (show) {
      wantText = !!show;
      if (show) {
        field.value = '';
        field.focus({ preventScroll: true });
        status.keyboardShownInTouch = inTouch;
      } else {
        field.blur();
      }
    },
  };

  // A tap that opens the game's text input must focus the field while the browser still
  // handles the touch, or a phone shows no keyboard: as a touch starts and ends (after SDL
  // has queued it) the game runs a frame at once, and at its end a field the game wants
  // typed into is focused again (some browsers count only a touch's end as the user's).
  var inTouch = false;
  var wantText = false;
  var frameInTouch = function (event) {
    if (!Module.calledRun || !oneTab.playing()) return;
    inTouch = true;
    try {
      Module._vexla_frame_now();
      if (event.type === 'touchend' && wantText) {
        field.blur();
        field.focus({ preventScroll: true });
        status.keyboardShownInTouch = true;
      }
    } finally {
      inTouch = false;
    }
  };
  window.addEventListener('touchstart', frameInTouch, { passive: true });
  window.addEventListener('touchend', frameInTouch, { passive: true });

  // The phone's keyboard types into the hidden field; what it types goes to the game. (A
  // desktop keyboard's keys reach the game through SDL and never fill the field.)
  field.addEventListener('input', function (event) {
    var type = event.inputType || '';
    if (type.indexOf('delete') === 0) Module._vexla_press_key(8);
    else if (field.value) Module.ccall('vexla_type_text', null, ['string'], [field.value]);
    field.value = '';
  });
  field.addEventListener('keydown', function (event) {
    if (event.key === 'Enter' && event.keyCode === 229) Module._vexla_press_key(13);
  });

  // ---- Sound: browsers start audio only from a touch's end, a click or a key, and SDL
  // listens for touchstart only. Each such event tries again until the sound runs; the
  // event itself goes on to the game untouched.
  var unlock = function () {
    if (!oneTab.playing()) return;
    var ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state === 'suspended') ctx.resume();
    status.audio = ctx ? ctx.state : 'none';
  };
  ['touchend', 'pointerup', 'click', 'keydown'].forEach(function (type) {
    window.addEventListener(type, unlock, { capture: true, passive: true });
  });

  // ---- Offline: the service worker keeps every file of the build.
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('sw.js').then(
        function () { status.serviceWorker = 'registered'; },
        function (err) { status.serviceWorker = 'failed: ' + err; });
    });
  }

  // ---- The probe: where a UI element is, in CSS pixels from the page's top left.
  window.vexla = {
    probe: function (query) { return Module.ccall('vexla_probe', 'string', ['string'], [query]); },
    toPage: function (x, y) {
      var rect = Module.canvas.getBoundingClientRect();
      var sx = rect.width / Module.canvas.width, sy = rect.height / Module.canvas.height;
      return [rect.left + x * sx, rect.top + (Module.canvas.height - y) * sy];
    },
    rect: function (id) {
      var v = window.vexla.probe('rect ' + id).split(' ').map(Number);
      if (v.length !== 4) return null;
      var a = window.vexla.toPage(v[0], v[1] + v[3]), b = window.vexla.toPage(v[0] + v[2], v[1]);
      return { x: a[0], y: a[1], width: b[0] - a[0], height: b[1] - a[1] };
    },
    points: function (query) {
      return window.vexla.probe(query).split('\n').filter(Boolean).map(function (line) {
        var v = line.split(' ').map(Number);
        return window.vexla.toPage(v[0], v[1]);
      });
    },
    rightKeys: function () { return window.vexla.points('keys right'); },
    touches: function () { return window.vexla.points('touches'); },
  };
})();
