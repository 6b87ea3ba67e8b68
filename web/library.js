// JavaScript helpers SDL's sound code calls by name (the resume of the page's sound on the first
// tap or key, which browsers require, and the call back into the program); brought into the page
// through this entry, which the link includes by name.
mergeInto(LibraryManager.library, {
  vedevuz_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  vedevuz_sdl_helpers: function () {},
});
