/*
 * Registers read-only commands that let a driver follow a run by polling. Each handler captures
 * nothing: it looks up its source through the request's world, or through the screen manager's
 * instance, and writes the answer into r.out. The growing records share one scheme, in which the
 * driver passes the last "next" back as "since" and so gets just the entries added in between.
 */
#include "app/RunDriveCommands.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/DriveProtocol.h"
#include "platform/application/Application.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/World.h"
#include "run/RunReporter.h"
#include "ui/framework/GUIManager.h"

namespace rr {

namespace {

using json = nlohmann::json;
using Request = DriveProtocol::Request;
using DriveError = DriveProtocol::DriveError;

}  // namespace

void RunDriveCommands::AddTo(DriveProtocol& protocol) {
  protocol.Add("screens", [](Request& r) {
    json stack = json::array();
    // With no screen manager the answer is an empty stack, not an error; panel references that no
    // longer resolve are skipped.
    if (auto* gui = GUIManager::Instance.Get())
      for (auto& p : gui->NavPanel())
        if (auto* o = p.Get()) stack.push_back(o->name);
    r.out["stack"] = stack;
  });
  protocol.Add("events", [](Request& r) {
    auto* reporter = r.world.FindComponent<RunReporter>(true);
    if (!reporter) throw DriveError("no run reporter");
    const auto& lines = reporter->Lines();
    const auto since = static_cast<size_t>(r.Number("since", 0.0, 1e15, 0.0));
    r.out["lines"] = since < lines.size() ? json(std::vector<std::string>(lines.begin() + since, lines.end())) : json::array();
    r.out["next"] = lines.size();
    r.out["finished"] = reporter->Finished();
    r.out["won"] = reporter->Won();
  });
  protocol.Add("log", [](Request& r) {
    const auto& lines = r.world.log.Lines();
    const auto since = static_cast<size_t>(r.Number("since", 0.0, 1e15, 0.0));
    json text = json::array();
    for (size_t i = since; i < lines.size(); ++i) text.push_back(lines[i].text);
    r.out["lines"] = text;
    r.out["next"] = lines.size();
  });
  protocol.Add("sounds", [](Request& r) {
    // The cast fails both when there is no audio device and when it is of another class, so one
    // error covers the two cases.
    auto* device = dynamic_cast<NullAudioDevice*>(r.world.GetService<AudioDevice>());
    if (!device) throw DriveError("sounds are recorded by the headless audio device only");
    const auto& history = device->History();
    const auto since = static_cast<size_t>(r.Number("since", 0.0, 1e15, 0.0));
    json sounds = json::array();
    for (size_t i = since; i < history.size(); ++i)
      sounds.push_back({{"clip", history[i].clip},
                        {"volume", history[i].settings.volume},
                        {"pitch", history[i].settings.pitch},
                        {"loop", history[i].settings.loop}});
    r.out["sounds"] = sounds;
    r.out["next"] = history.size();
  });
  protocol.Add("app", [](Request& r) {
    auto* app = r.world.GetService<Application>();
    r.out["urls"] = app ? app->OpenedUrls() : std::vector<std::string>{};
    // Quitting can be asked of the world or of the application service, so either one counts.
    r.out["quit"] = r.world.QuitRequested() || (app && app->QuitWasRequested());
  });
}

}  // namespace rr
