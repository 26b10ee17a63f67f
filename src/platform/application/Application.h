// The app around the game: opening addresses, quitting, its identifier and platform, the target
// frame rate and quality level, and resources by path. Registered as a World service; this base is
// the headless one (it records what was asked), and the desktop replaces OpenUrl with the system's
// handler.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/GeneratedSprites.h"
#include "platform/render/QualityLevel.h"

namespace rr {

class World;

// Browser: the game in a web page (the browser build), which has no quitting of its own.
enum class PlatformKind { Headless, Desktop, Browser, Android, IPhone };

class Application {
 public:
  explicit Application(World* world = nullptr);
  virtual ~Application() = default;
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Hands a web or store address to the system (never through a shell). The headless app only
  // records it. False when the address could not be handed over.
  virtual bool OpenUrl(std::string_view url);
  // Asks the world to quit at the end of this frame.
  virtual void Quit();

  const std::vector<std::string>& OpenedUrls() const { return openedUrls; }
  bool QuitWasRequested() const { return quitRequested; }

  std::string identifier = "com.rigrun.game";
  PlatformKind platform = PlatformKind::Headless;
  // Frames a second the loop aims at; 0 or less means as fast as the display allows.
  int targetFrameRate = 60;
  // The game's quality levels (a project setting: content fills it in) and the index of the one in
  // use; the renderer reads it every frame (shadows, particles, resolution).
  std::vector<QualityLevel> qualityLevels{QualityLevel{}};
  int qualityLevel = 0;
  // The level whose expensive settings (multisampling, texture filtering) are in force: they
  // change only when a level is set with applyExpensiveChanges.
  int expensiveQualityLevel = 0;
  // The level the command line asks for (--quality); -1: the game's own choice.
  int qualityOverride = -1;
  // Clamped to the levels there are.
  void SetQualityLevel(int level, bool applyExpensiveChanges = true);
  const QualityLevel& Quality() const { return QualityAt(qualityLevel); }
  const QualityLevel& ExpensiveQuality() const { return QualityAt(expensiveQualityLevel); }
  const QualityLevel& QualityAt(int level) const;
  // Takes the quality levels, the level in use and the command line's choice from `other` (when
  // one backend's application replaces another's).
  void CopyQualityFrom(const Application& other);

  // The world is drawn on a screen: content builds trucks, trailers and cargo from their models
  // (a headless world keeps the truck files' boxes and reads no model).
  bool drawsModels = false;
  // The folder resources are read from: the repository's content/ unless set.
  std::string contentRoot;
  // The file of a resource path (no extension: ".png" is tried), or "" when there is none.
  std::string ResourceFile(std::string_view resource, std::string_view extension = ".png") const;
  // Pictures painted while the game runs, named "gen/..." and drawn as sprites (shared with the
  // application that replaces this one).
  std::shared_ptr<GeneratedSprites> generatedSprites = std::make_shared<GeneratedSprites>();
  // Pixel size of a sprite: built-in "ui/" shapes are 128 x 128; a PNG resource its own size; a
  // generated picture its own size (painted if it was not yet).
  virtual bool SpriteSize(std::string_view sprite, Vec2& size) const;

 protected:
  World* world = nullptr;
  std::vector<std::string> openedUrls;
  bool quitRequested = false;
};

}  // namespace rr
