// What the player must be told about saving: a change that could not be saved (the screen shows
// "Could not save: the disk is full"), and a save that is read but cannot be written (the menu
// says once that progress will not be saved). A service of the world, made on first use.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "progress/Subscription.h"

namespace rr {

class World;

class SaveNotices {
 public:
  static SaveNotices& Of(World& world);

  // A change could not be saved for `reason` ("the disk is full"): each listener hears
  // "Could not save: " + reason.
  void ReportFailure(const std::string& reason);
  using Listener = std::function<void(const std::string& message)>;
  [[nodiscard]] Subscription OnFailure(Listener listener);
  int Failures() const { return failures; }

  // The save file is read but cannot be written.
  void NoteReadOnly() { readOnly = true; }
  // The save lives in memory only (a browser that gives the page no storage): the same once-told
  // line, in its own words.
  void NoteNotKept() {
    readOnly = true;
    notKept = true;
  }
  bool ReadOnly() const { return readOnly; }
  // The read-only line, the first time it is asked for; empty afterwards and on a writable save.
  std::string TakeReadOnlyNotice();

 private:
  struct Entry {
    int id;
    Listener fn;
  };
  struct List {
    std::vector<Entry> entries;
    int nextId = 1;
  };
  std::shared_ptr<List> listeners = std::make_shared<List>();
  int failures = 0;
  std::string lastFailure;
  bool readOnly = false;
  bool readOnlyTold = false;
  bool notKept = false;
};

}  // namespace rr
