// The player's data folder lives in the browser's IndexedDB: before the program starts, the folder
// is mounted and filled with what the last visit stored, so that the first frame reads it. Without
// IndexedDB (a private window, or node) the folder stays in memory and is never copied back, and a
// stored folder that could not be read is never overwritten by an empty one.
//
// Each tab copies its whole folder back, so only one tab of the page may write: the one that holds
// the lock "zentavo-data-folder" (Web Locks). A tab opened while another plays reads what is stored
// but never copies anything back, so that its copy, stale as soon as the other tab plays on, cannot
// overwrite the other's progress; it says so, and says when the other tab has let go. The page's
// script shows what `Module.zentavoStorageNotice(state)` reports: "refused", "another-tab" or
// "released".
Module["preRun"] = [].concat(Module["preRun"] || [], function mountDataFolder() {
  const folder = "/zentavo";
  const storage = (Module.zentavoStorage = {persistent: false, reason: ""});
  const notice = (state) => {
    if (typeof Module.zentavoStorageNotice === "function") Module.zentavoStorageNotice(state);
  };
  FS.mkdirTree(folder);
  if (typeof indexedDB === "undefined" || indexedDB === null) {
    storage.reason = "the browser has no IndexedDB";
    notice("refused");
    return;
  }
  FS.mount(IDBFS, {}, folder);
  addRunDependency("zentavo-data-folder");
  let writer = true;
  let settled = false;
  const settle = (error) => {
    if (settled) return;
    settled = true;
    storage.persistent = !error && writer;
    if (error) {
      storage.reason = String(error && error.message ? error.message : error);
      notice("refused");
    }
    removeRunDependency("zentavo-data-folder");
  };
  const load = () => {
    // An IndexedDB that never answers must not keep the game from starting.
    setTimeout(() => settle("IndexedDB did not answer"), 10000);
    try {
      FS.syncfs(true, settle);
    } catch (e) {
      settle(e);
    }
  };
  // A browser without Web Locks keeps the one-tab-at-a-time behaviour of before: every tab writes.
  if (typeof navigator === "undefined" || !navigator.locks) {
    load();
    return;
  }
  navigator.locks
    .request("zentavo-data-folder", {ifAvailable: true}, (lock) => {
      if (lock === null) {
        writer = false;
        storage.reason = "the game is open in another tab";
        notice("another-tab");
        // Told, not taken over: this tab's copy is already behind the stored one.
        navigator.locks.request("zentavo-data-folder", () => notice("released"));
      }
      load();
      // Held for as long as the page lives.
      return lock === null ? undefined : new Promise(() => {});
    })
    .catch(load);
});
