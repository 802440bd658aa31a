// The player's data folder lives in the browser's IndexedDB: before the program starts, the folder
// is mounted and filled with what the last visit stored, so that the first frame reads it. Without
// IndexedDB (a private window, or node) the folder stays in memory and is never copied back, and a
// stored folder that could not be read is never overwritten by an empty one.
Module["preRun"] = [].concat(Module["preRun"] || [], function mountDataFolder() {
  const folder = "/zentavo";
  const storage = (Module.zentavoStorage = {persistent: false, reason: ""});
  FS.mkdirTree(folder);
  if (typeof indexedDB === "undefined") {
    storage.reason = "the browser has no IndexedDB";
    return;
  }
  FS.mount(IDBFS, {}, folder);
  addRunDependency("zentavo-data-folder");
  let settled = false;
  const settle = (error) => {
    if (settled) return;
    settled = true;
    storage.persistent = !error;
    if (error) storage.reason = String(error && error.message ? error.message : error);
    removeRunDependency("zentavo-data-folder");
  };
  // An IndexedDB that never answers must not keep the game from starting.
  setTimeout(() => settle("IndexedDB did not answer"), 10000);
  try {
    FS.syncfs(true, settle);
  } catch (e) {
    settle(e);
  }
});
