// The game put together: the world and its platform services, the save file, the content, the
// scenes, and the way this run goes (window, headless, autopilot, line protocol).
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "platform/store/DataDirLock.h"

namespace rr {

class DesktopHost;
class GameContent;
class World;
struct DesktopOptions;

class Game {
 public:
  explicit Game(AppOptions options);
  ~Game();

  // The whole run; returns the process exit code.
  int Run();

  // Steps of Run, public for tests.
  // Makes the world, opens the store, loads and checks content. False with an error line printed.
  bool Prepare();
  // Picks the level of --level (or the first easy level) and loads the gameplay scene.
  bool StartLevel();
  // The window and its renderer, with Prepare run on a worker thread while the window opens, and
  // the shader programs kept in gl-programs/ beside the save (unless `desktop` names a folder).
  // Null (with `error`) when either fails; after bad content, Prepared() is false.
  std::unique_ptr<DesktopHost> OpenDesktop(const DesktopOptions& desktop, std::string& error);
  bool Prepared() const { return prepared; }
  // The menu scene, or with --level (or --autopilot) the level as StartLevel does.
  bool StartFirstScene();
  // Losing the window's focus pauses a running level as the HUD's pause button does; anything
  // else (the countdown, a result screen, a pause already) is left as it is.
  static void PauseForLostFocus();
  World& GetWorld() { return *world; }
  GameContent& Content() { return *content; }
  // The run reporter (its lines on standard output, or standard error under --drive) and, with
  // --autopilot, the autopilot, on one object kept through scene loads.
  void AddRunTools();

 private:
  int RunHeadless();
  int RunDriven();
  int RunDesktop();
  // The folder holding content/: --content-root, else the source tree.
  std::filesystem::path ContentRoot() const;

  AppOptions options;
  // Held from Prepare until the world (and its store) is gone: declared before the world.
  DataDirLock dataDirLock;
  std::unique_ptr<World> world;
  std::unique_ptr<GameContent> content;
  bool prepared = false;
  // Why Prepare failed, in a line for the player ("bad content", the save in use elsewhere).
  std::string prepareError;
};

}  // namespace rr
