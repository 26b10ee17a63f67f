// The line protocol on a running headless level: any line gets one answer that is valid JSON and
// never ends the game. An input is up to 16 lines; the game runs on from one input to the next.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "app/CalendarDriveCommand.h"
#include "app/DriveProtocol.h"
#include "content/GameContent.h"
#include "platform/PlatformSetup.h"
#include "platform/core/World.h"
#include "progress/LevelsManager.h"
#include "run/RunReporter.h"
#include "scenes/GamePlayScene.h"
#include "scenes/GameScenes.h"

namespace {

struct Session {
  Session() : content(rr::fuzz::ContentRoot()) {
    if (!content.Load()) std::abort();
    world = std::make_unique<rr::World>();
    rr::PlatformSetup::InstallHeadless(*world);
    rr::GameScenes::Register(*world, content);
    world->LoadScene(rr::GamePlayScene::Name);
    if (auto* levels = rr::LevelsManager::Instance.Get()) levels->currentSelectedLevel = content.FindLevel("easy:1");
    rr::SceneObject& tools = world->CreateObject("RunTools");
    tools.SurviveSceneLoads();
    tools.AddComponent<rr::RunReporter>();
    protocol = std::make_unique<rr::DriveProtocol>(*world);
    rr::CalendarDriveCommand::AddTo(*protocol);
  }
  rr::GameContent content;
  std::unique_ptr<rr::World> world;
  std::unique_ptr<rr::DriveProtocol> protocol;
};

// Lines that would run the game for long are left out: they are slow, not wrong.
bool Slow(const std::string& line) {
  const auto in = nlohmann::json::parse(line, nullptr, false);
  if (!in.is_object()) return false;
  auto over = [&](const char* field, double limit) {
    auto it = in.find(field);
    return it != in.end() && it->is_number() && !(it->get<double>() <= limit);
  };
  const auto cmd = in.find("cmd");
  const bool waitsLong = cmd != in.end() && *cmd == "ad-wait" && !in.contains("seconds");  // 30 s by default
  return waitsLong || over("seconds", 0.5) || over("count", 30);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Session session;
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  for (int i = 0; i < 16 && !rest.empty(); ++i) {
    const size_t end = rest.find('\n');
    const std::string line(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (Slow(line)) continue;
    const std::string answer = session.protocol->Handle(line);
    const auto parsed = nlohmann::json::parse(answer, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object() || !parsed.contains("ok")) std::abort();
  }
  return 0;
}
