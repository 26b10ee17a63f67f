// Killing the game (SIGKILL) in the middle of a burst of saves loses nothing it acknowledged: the
// game runs as a separate process, driven over its line protocol, and is killed at random moments
// while lines are still arriving; the save file is then read back and every acknowledged value
// checked.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>

#include "platform/core/Log.h"
#include "platform/store/SqliteKeyValueStore.h"

namespace rr {
namespace {

struct GameProcess {
  pid_t pid = -1;
  int in = -1;     // the game's standard input
  FILE* out = nullptr;  // its standard output
};

GameProcess Spawn(const std::string& dataDir) {
  int toGame[2], fromGame[2];
  if (pipe(toGame) != 0 || pipe(fromGame) != 0) return {};
  GameProcess p;
  p.pid = fork();
  if (p.pid == 0) {
    dup2(toGame[0], STDIN_FILENO);
    dup2(fromGame[1], STDOUT_FILENO);
    close(toGame[0]), close(toGame[1]), close(fromGame[0]), close(fromGame[1]);
    execl(RIGRUN_GAME_BINARY, RIGRUN_GAME_BINARY, "--drive", "--data-dir", dataDir.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(toGame[0]);
  close(fromGame[1]);
  p.in = toGame[1];
  p.out = fdopen(fromGame[0], "r");
  return p;
}

// Line i of a burst: mostly new keys, every fourth an overwrite of one key with a rising number.
std::string Line(int kill, int i, std::string& key, int& value) {
  value = kill * 100000 + i;
  key = i % 4 == 3 ? "LAST" : "K" + std::to_string(kill) + "_" + std::to_string(i);
  return nlohmann::json{{"cmd", "store-set"}, {"key", key}, {"value", value}}.dump() + "\n";
}

TEST(SaveKill, EveryAcknowledgedValueSurvivesAKillDuringASaveBurst) {
  signal(SIGPIPE, SIG_IGN);
  const std::string dir = RIGRUN_TEST_BINARY_DIR "/save-kill";
  std::filesystem::remove_all(dir);
  std::mt19937 random(15);
  std::map<std::string, int> acknowledged;
  int lastAcknowledged = -1, kills = 0, checks = 0;

  for (int kill = 0; kill < 30; ++kill) {
    GameProcess game = Spawn(dir);
    ASSERT_GT(game.pid, 0);
    ASSERT_NE(game.out, nullptr);
    std::atomic<bool> stop{false};
    // Lines keep arriving while the game is killed.
    std::thread writer([&, kill] {
      std::string key;
      int value;
      for (int i = 0; !stop; ++i) {
        const std::string line = Line(kill, i, key, value);
        if (write(game.in, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return;
      }
    });
    const int killAfter = std::uniform_int_distribution<int>(1, 400)(random);
    char buffer[256];
    for (int i = 0; i < killAfter; ++i) {
      ASSERT_NE(fgets(buffer, sizeof buffer, game.out), nullptr) << "the game ended after " << i << " answers";
      ASSERT_EQ(std::string(buffer), "{\"ok\":true}\n") << "answer " << i;
      std::string key;
      int value;
      Line(kill, i, key, value);
      acknowledged[key] = value;
      if (key == "LAST") lastAcknowledged = value;
    }
    ::kill(game.pid, SIGKILL);
    int status = 0;
    waitpid(game.pid, &status, 0);
    stop = true;
    close(game.in);
    writer.join();
    fclose(game.out);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    ++kills;

    Log log;
    SqliteKeyValueStore saved(std::filesystem::path(dir) / "save.db", log);
    ASSERT_TRUE(saved.IsPersistent());
    ASSERT_TRUE(saved.SetAsidePath().empty()) << "the save was set aside after kill " << kill;
    for (const auto& [key, value] : acknowledged) {
      if (key == "LAST") {
        // A later write may have landed before the kill, never an older one.
        EXPECT_GE(saved.GetInt(key, -1), lastAcknowledged) << "after kill " << kill;
      } else {
        EXPECT_EQ(saved.GetInt(key, -1), value) << key << " after kill " << kill;
      }
      ++checks;
    }
  }
  std::printf("%d kills, %d acknowledged values checked, %zu keys\n", kills, checks, acknowledged.size());
}

}  // namespace
}  // namespace rr
