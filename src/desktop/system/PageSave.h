// The web page's side of the save (web/shell.html): the save folder is on IndexedDB, read back
// before the game starts and written out when the page syncs it. On the desktop there is no page:
// the save is on disk and nothing here does anything.
#pragma once

namespace rr {

class PageSave {
 public:
  // Whether the save needs the page's sync to last (the browser).
  static bool NeedsSync();
  // Asks the page to write the save folder out (finished later, in the background).
  static void Sync();
  // The browser refused the page its storage (a private window): the save lives in memory.
  static bool Refused();
};

}  // namespace rr
