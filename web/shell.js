// Runs before the program: mounts the browser's IndexedDB at the save folder and loads it (the
// program starts once it is in), makes the screenshot folder, and gives the program the way to
// store the save folder back (Module.vedevuzStoreSave, called after a save changed it).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/vedevuz-save');
  FS.mount(IDBFS, {}, '/vedevuz-save');
  FS.mkdir('/vedevuz-shots');
  addRunDependency('vedevuz-save');
  FS.syncfs(true, function (error) {
    if (error) console.error('vedevuz: the saved progress cannot be read from the browser storage: ' + error);
    removeRunDependency('vedevuz-save');
  });
});

// One store at a time; a save made while one runs is stored after it.
Module.vedevuzStores = 0;       // stores finished
Module.vedevuzStoring = false;
Module.vedevuzStoreAgain = false;
Module.vedevuzStoreSave = function () {
  if (Module.vedevuzStoring) { Module.vedevuzStoreAgain = true; return; }
  Module.vedevuzStoring = true;
  FS.syncfs(false, function (error) {
    Module.vedevuzStoring = false;
    if (error) console.error('vedevuz: the progress cannot be stored in the browser storage: ' + error);
    else Module.vedevuzStores += 1;
    if (Module.vedevuzStoreAgain) { Module.vedevuzStoreAgain = false; Module.vedevuzStoreSave(); }
  });
};
// True while a save is not yet in the browser storage.
Module.vedevuzStorePending = function () { return Module.vedevuzStoring || Module.vedevuzStoreAgain; };
