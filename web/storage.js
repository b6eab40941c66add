// Runs inside the game's module before main (linked with --pre-js): the game's folders, and the
// save folder kept in the browser's IndexedDB.
//
// /persist holds the save (and the baked fonts) in memory while the game runs; it is filled from
// IndexedDB before main starts and copied back right after every commit that wrote to the save
// (Module.persistSave, called by the game), never on a timer: a purchase is in the browser's
// storage a moment after it was made. Copies never overlap: one asked for while another runs
// follows it. Storage the browser refuses (private mode, no quota) leaves the game playing without
// saving; the page says so once (Module.onStorageRefused), and a failing copy is one console line.
(function () {
  var folder = '/persist';
  var storage = { available: true, copying: false, again: false, failing: false, copies: 0, lastStamp: 0 };
  Module.storage = storage;

  function refuse(why) {
    if (!storage.available) return;
    storage.available = false;
    console.warn('sinkhole: the browser refuses its storage (' + why + '); playing without saving');
    if (Module.onStorageRefused) Module.onStorageRefused(why);
  }

  // The browser's storage tells changed files by their times: give every file a time later than
  // the last copy's, so two commits within one millisecond are never taken as one.
  function stampFiles(dir) {
    var now = Math.max(Date.now(), storage.lastStamp + 1);
    storage.lastStamp = now;
    FS.readdir(dir).forEach(function (name) {
      if (name === '.' || name === '..') return;
      var path = dir + '/' + name;
      if (!FS.isDir(FS.stat(path).mode)) FS.utime(path, now, now);
    });
  }

  Module.persistSave = function () {
    if (!storage.available) return;
    if (storage.copying) {
      storage.again = true;
      return;
    }
    storage.copying = true;
    try {
      stampFiles(folder + '/sinkhole');
    } catch (e) {
      // no save folder yet: nothing to stamp
    }
    FS.syncfs(false, function (error) {
      storage.copying = false;
      if (error) {
        if (!storage.failing) console.warn('sinkhole: the save could not be copied to the browser storage (' + error + '); play goes on');
        storage.failing = true;
      } else {
        if (storage.failing) console.log('sinkhole: the save is copied to the browser storage again');
        storage.failing = false;
        storage.copies++;
      }
      if (storage.again) {
        storage.again = false;
        Module.persistSave();
      }
    });
  };

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    ENV.XDG_DATA_HOME = folder;
    ENV.XDG_CACHE_HOME = folder + '/cache';
    ENV.SINKHOLE_DATA = '/data';
    ENV.SINKHOLE_FONT_DIR = '/fonts';
    FS.mkdir(folder);
    try {
      if (typeof indexedDB === 'undefined' || !indexedDB) throw new Error('no IndexedDB');
      FS.mount(IDBFS, {}, folder);
    } catch (e) {
      refuse(String(e && e.message || e));
      return;
    }
    addRunDependency('sinkhole-save');
    FS.syncfs(true, function (error) {
      if (error) refuse(String(error && error.message || error));
      removeRunDependency('sinkhole-save');
    });
  });
})();
