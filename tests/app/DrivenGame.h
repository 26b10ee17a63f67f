// A headless game driven through the line protocol, with a save folder of its own per test (CTest
// runs the tests of a fixture side by side). A fixture sets the options it needs, then starts.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/CalendarDriveCommand.h"
#include "app/DriveProtocol.h"
#include "app/Game.h"

namespace rr {

class DrivenGame : public ::testing::Test {
 protected:
  using json = nlohmann::json;

  // `level` empty: the game's first scene (the menu), as a player starts it.
  void StartGame(const std::string& folder, AppOptions options, bool runTools) {
    const std::string dir = std::string(RIGRUN_TEST_BINARY_DIR "/") + folder + "-" +
                            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(dir);
    options.headless = options.drive = true;
    options.dataDir = dir;
    game = std::make_unique<Game>(options);
    ASSERT_TRUE(game->Prepare());
    ASSERT_TRUE(options.level.empty() ? game->StartFirstScene() : game->StartLevel());
    if (runTools) game->AddRunTools();
    protocol = std::make_unique<DriveProtocol>(game->GetWorld());
    CalendarDriveCommand::AddTo(*protocol);
  }
  json Send(const json& line) { return json::parse(protocol->Handle(line.dump())); }

  std::unique_ptr<Game> game;
  std::unique_ptr<DriveProtocol> protocol;
};

}  // namespace rr
