#include "app/Game.h"

#include <chrono>
#include <cstdio>
#include <future>
#include <iostream>
#include <utility>

#include "ads/ZorAdsManager.h"
#include "app/CalendarDriveCommand.h"
#include "app/DriveProtocol.h"
#include "app/LevelMapFile.h"
#include "content/ModelChecker.h"
#include "content/GameContent.h"
#include "content/LevelChecker.h"
#include "content/LevelListing.h"
#include "desktop/DesktopHost.h"
#include "desktop/system/PageCommands.h"
#include "desktop/system/PageSave.h"
#include "platform/PlatformSetup.h"
#include "platform/ads_sdk/HouseAdsSdk.h"
#include "platform/application/Application.h"
#include "platform/core/Workers.h"
#include "platform/core/World.h"
#include "platform/store/SavePath.h"
#include "progress/SaveNotices.h"
#include "platform/store/SqliteKeyValueStore.h"
#include "progress/AppDataManager.h"
#include "progress/LevelsManager.h"
#include "run/Autopilot.h"
#include "run/GameManager.h"
#include "run/RunReporter.h"
#include "scenes/GamePlayScene.h"
#include "scenes/GameScenes.h"
#include "scenes/MainMenuScene.h"
#include "ui/framework/GUIManager.h"
#include "ui/framework/ZorScreenName.h"
#include "ui/screens/Screen_GameplayHUD.h"

namespace rr {

Game::Game(AppOptions o) : options(std::move(o)) {}

std::filesystem::path Game::ContentRoot() const {
  return options.contentRoot.empty() ? GameContent::DefaultRoot() : std::filesystem::path(options.contentRoot);
}
Game::~Game() {
  if (world) world->NotifyQuit();
  world.reset();  // objects before the content their templates came from
}

bool Game::Prepare() {
  if (prepared) return true;
  content = std::make_unique<GameContent>(ContentRoot());
  if (!content->Load()) {
    std::fprintf(stderr, "rigrun: bad content: %s\n", content->Error().c_str());
    prepareError = "bad content";
    return false;
  }
  if (!world) world = std::make_unique<World>();
  // Log lines go to standard error, except while standard output speaks the line protocol.
  world->log.SetEcho(!options.drive);
  const auto path = SavePath::Prepare(options.dataDir, world->log);
  // A second copy on the same save would show a fresh profile or lose its own progress: it stops.
  if (std::string why; !path.empty() && dataDirLock.Acquire(path.parent_path(), why) == DataDirLock::Result::HeldByAnother) {
    prepareError = "the game is already running with the save in '" + path.parent_path().string() + "'";
    std::fprintf(stderr, "rigrun: %s\n", prepareError.c_str());
    return false;
  }
  if (options.seed) world->random.Seed(options.seed);
  else world->random.Seed(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));

  auto store = std::make_shared<SqliteKeyValueStore>(path, world->log);
  const bool readOnly = store->IsReadOnly();
  PlatformSetup::InstallHeadless(*world, store);
  // The menu says so once.
  if (readOnly) SaveNotices::Of(*world).NoteReadOnly();
  if (auto* app = world->GetService<Application>()) {
    if (!content->qualityLevels.empty()) app->qualityLevels = content->qualityLevels;
    app->qualityOverride = options.quality;
  }
  // Sprites and textures come from the same content as the levels.
  world->GetService<Application>()->contentRoot = (content->Root() / "content").string();
  GameManager::developerMode = options.developerMode;
  // The house-ads SDK answers from its own worker thread: on the OS clock in a window, on the
  // game's clock when the run is headless (driven or not), so such a run repeats.
  HouseAdsConfig ads = content->ads.houseSdk;
  if (options.seed) ads.seed = options.seed;
  if (options.drive || options.headless) HouseAdsSdk::InstallOnWorldClock(*world, std::move(ads));
  else HouseAdsSdk::Install(*world, std::move(ads));
  ZorAdsManager::developerMode = options.developerMode;
  GameScenes::Register(*world, *content);
  prepared = true;
  return true;
}

std::unique_ptr<DesktopHost> Game::OpenDesktop(const DesktopOptions& desktop, std::string& error) {
  if (!world) world = std::make_unique<World>();
  DesktopOptions d = desktop;
  // Linked shader programs are kept beside the save.
  const auto save = options.dataDir.empty() ? SavePath::Default() : SavePath::InDirectory(options.dataDir);
  if (d.programCacheDir.empty() && !save.empty()) d.programCacheDir = (save.parent_path() / "gl-programs").string();
  auto app = std::make_unique<DesktopHost>(*world, d);
  // Opening the window loads the GL driver, the longest step of the start; it needs nothing of
  // the game, and content and save need no window, so they load meanwhile on a worker thread.
  // The world is the worker's alone until it is done. (Without threads, the browser's case, they
  // load after the window.)
  auto ready = Workers::Start([this] {
    const double t0 = FrameProfiler::MsSinceProcessStart();
    const bool ok = Prepare();
    return std::make_pair(ok, FrameProfiler::MsSinceProcessStart() - t0);
  });
  const bool opened = app->OpenWindow(error);
  const auto [ok, ms] = ready.get();
  if (!ok) {
    error = prepareError;  // the details are printed already
    return nullptr;
  }
  if (!opened) return nullptr;
  app->NoteBesideWindow("content and save", ms);
  if (!app->Start(error)) return nullptr;
  return app;
}

bool Game::StartLevel() {
  const std::string name = options.level.empty() ? "easy:1" : options.level;
  LevelRef level = content->FindLevel(name);
  if (!level) {
    std::fprintf(stderr, "rigrun: no level \"%s\" (try --list-levels)\n", name.c_str());
    return false;
  }
  // The managers are built with the scene; the level controller reads the selection when the
  // scene's first frame starts it.
  world->LoadScene(GamePlayScene::Name);
  if (auto* levels = LevelsManager::Instance.Get()) levels->currentSelectedLevel = level;
  // The mode being played follows the level, so Next on the win screen stays in it.
  if (auto* data = AppDataManager::Instance.Get()) data->currentGameMode = level->type;
  return true;
}

bool Game::StartFirstScene() {
  // The menu, unless a level is asked for (the autopilot needs one: it drives easy:1 by default).
  if (options.level.empty() && !options.autopilot) return world->LoadScene(MainMenuScene::Name);
  return StartLevel();
}

void Game::AddRunTools() {
  SceneObject& tools = world->CreateObject("RunTools");
  tools.SurviveSceneLoads();  // the reporter and the autopilot go on after a Restart or a Next
  auto& reporter = tools.AddComponent<RunReporter>();
  // Standard output belongs to the line protocol when it runs; the events then go to standard error.
  FILE* out = options.drive ? stderr : stdout;
  reporter.sink = [out](const std::string& line) {
    std::fprintf(out, "%s\n", line.c_str());
    std::fflush(out);
  };
  if (options.autopilot) tools.AddComponent<Autopilot>().pace = static_cast<float>(options.pace);
}

int Game::Run() {
  if (!options.mapFile.empty()) return LevelMapFile::Write(ContentRoot().string(), options.mapFile, options.mapOut);
  if (options.listLevels || options.validateContent) {
    GameContent c(ContentRoot());
    if (!c.Load()) {
      std::fprintf(stderr, "rigrun: bad content: %s\n", c.Error().c_str());
      return 1;
    }
    if (options.listLevels) {
      // "easy:1", then the level's name and description when its file gives them, tab-separated.
      const auto listing = GuardedLoad(std::string(CatalogueLoader::LevelsFile),
                                       [&] { return LevelListing::Read(c.Root(), c.levelLooks); });
      if (!listing) {
        std::fprintf(stderr, "rigrun: bad content: %s\n", listing.error->Line().c_str());
        return 1;
      }
      for (const auto& e : listing.value) std::printf("%s\n", LevelListing::Line(e).c_str());
      return 0;
    }
    // Well-formed levels can still be bad to play: each finding on a line of its own.
    const auto findings = GuardedLoad(std::string(CatalogueLoader::LevelsFile),
                                      [&] { return LevelChecker::CheckAll(c.Root(), c.levelLooks); });
    if (!findings) {
      std::fprintf(stderr, "rigrun: bad content: %s\n", findings.error->Line().c_str());
      return 1;
    }
    for (const auto& f : findings.value) std::fprintf(stderr, "rigrun: bad level: %s\n", f.Line().c_str());
    // The models against the truck files: wheels where the wheels are, the collider around the body.
    const auto models = GuardedLoad(std::string(CatalogueLoader::VehiclesFile), [&] { return ModelChecker::CheckAll(c.Root()); });
    if (!models) {
      std::fprintf(stderr, "rigrun: bad content: %s\n", models.error->Line().c_str());
      return 1;
    }
    for (const auto& f : models.value) std::fprintf(stderr, "rigrun: bad model: %s\n", f.Line().c_str());
    if (!findings.value.empty() || !models.value.empty()) return 1;
    std::printf("content ok: %d levels, %d trucks\n", static_cast<int>(c.LevelNames().size()),
                  c.vehicles.vehicleList.Count());
    return 0;
  }
  if (!options.drive && !options.headless) return RunDesktop();  // prepares beside the window
  if (!Prepare()) return 1;
  if (options.drive) return RunDriven();
  return RunHeadless();
}

int Game::RunHeadless() {
  if (!StartFirstScene()) return 1;
  AddRunTools();
  auto* reporter = world->FindComponent<RunReporter>();
  // Without a frame limit a headless run ends with the level (or after an hour of game time).
  const int limit = options.frames > 0 ? options.frames : 60 * 3600;
  int endAt = limit;
  for (int i = 0; i < endAt && !world->QuitRequested(); ++i) {
    world->Frame(1.0f / 60.0f);
    // Once the run is decided, two more seconds let the result screen take it (the reward lands).
    if (options.frames == 0 && reporter && reporter->Finished() && endAt == limit) endAt = i + 120;
  }
  if (reporter && options.autopilot) return reporter->Won() ? 0 : 2;
  return 0;
}

int Game::RunDriven() {
  if (!StartFirstScene()) return 1;
  AddRunTools();
  DriveProtocol protocol(*world);
  CalendarDriveCommand::AddTo(protocol);
  std::string line;
  while (!protocol.QuitAsked() && std::getline(std::cin, line)) {
    if (line.empty()) continue;
    std::cout << protocol.Handle(line) << std::endl;
  }
  return 0;
}

void Game::PauseForLostFocus() { Screen_GameplayHUD::PauseForLostFocus(); }

int Game::RunDesktop() {
  DesktopOptions d;
  d.width = options.width;
  d.height = options.height;
  d.fullscreen = options.fullscreen;
  d.screenshotPath = options.screenshot;
  d.frames = options.frames;
  d.profile = options.profile;
  std::string error;
  std::unique_ptr<DesktopHost> app = OpenDesktop(d, error);
  if (!app) {
    if (!prepared) return 1;  // bad content, said already
    std::fprintf(stderr, "rigrun: %s\n", error.c_str());
    return 1;
  }
  app->onFocusLost = [] { PauseForLostFocus(); };
  // The menu says so once.
  if (PageSave::Refused()) SaveNotices::Of(*world).NoteNotKept();
  // A page has no standard input: the line protocol's requests come from its script instead.
  if (PageCommands::Available()) {
    auto protocol = std::make_shared<DriveProtocol>(*world);
    CalendarDriveCommand::AddTo(*protocol);
    PageCommands::Serve([protocol](const std::string& line) { return protocol->Handle(line); });
  }
  if (!StartFirstScene()) return 1;
  // The page's commands read the run's events (and may turn the autopilot on).
  if (options.autopilot || PageCommands::Available()) AddRunTools();
  return app->Run();
}

}  // namespace rr
