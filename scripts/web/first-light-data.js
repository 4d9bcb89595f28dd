// The first-light page's data folder: /data lives in IndexedDB. It is read in before main()
// runs (a run dependency holds the start), and written back whenever a frame leaves the
// preference database's files changed: one write at a time, and one more when a change
// came during it. (Included with --pre-js; FS and IDBFS are in scope when preRun runs.)
window.firstLight = { saved: 0 };
Module.preRun = (Module.preRun || []).concat(function () {
  var files = ['prefs.sqlite3', 'prefs.sqlite3-wal', 'prefs.sqlite3-journal'];
  var stamp = function () {
    return files.map(function (name) {
      try {
        var s = FS.stat('/data/' + name);
        return s.mtime.getTime() + ':' + s.size;
      } catch (e) {
        return '-';
      }
    }).join(',');
  };
  var seen = '';
  var writing = false;
  var again = false;
  var write = function () {
    writing = true;
    FS.syncfs(false, function (err) {
      writing = false;
      if (err) window.firstLight.saveError = String(err);
      else window.firstLight.saved++;
      if (again) {
        again = false;
        write();
      }
    });
  };
  Module.vexlaWriteBack = function () {
    var now = stamp();
    if (now === seen) return;
    seen = now;
    if (writing) again = true;
    else write();
  };

  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('vexla-data');
  FS.syncfs(true, function (err) {
    window.firstLight.loadError = err ? String(err) : null;
    window.firstLight.dataFilesAtStart = FS.readdir('/data').filter(function (n) { return n[0] !== '.'; });
    seen = stamp();
    removeRunDependency('vexla-data');
  });
});
