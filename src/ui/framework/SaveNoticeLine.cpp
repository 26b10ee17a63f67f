// The save notice line: a panel with one label, shown on a notice and hidden after a while.
#include "ui/framework/SaveNoticeLine.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Palette.h"
#include "progress/SaveNotices.h"
#include "ui/framework/UiFactory.h"

namespace rr {

SaveNoticeLine& SaveNoticeLine::AddTo(SceneObject& canvas) {
  // Nothing here switches the line off; OnStart does, once it has subscribed.
  SceneObject& line = UiFactory::Node(canvas, "SaveNotice", {0.5f, 0.0f}, {0.0f, 120.0f}, {1400.0f, 90.0f});
  UiFactory::Panel(line, Color::Rgb(Palette::kStop, 0.9f));
  SceneObject& text = UiFactory::Fill(line, "Text", 12.0f);
  Text& label = UiFactory::Label(text, "", 40.0f, TextAlign::Center, true);
  auto& notice = line.AddComponent<SaveNoticeLine>();
  notice.label = Ref<Text>(label);
  return notice;
}

void SaveNoticeLine::OnStart() {
  SaveNotices& notices = SaveNotices::Of(GetWorld());
  Ref<SaveNoticeLine> self(*this);
  // The subscription may call back after the line is destroyed, so the callback goes through a
  // Ref.
  failures = notices.OnFailure([self](const std::string& message) {
    if (auto* line = self.Get()) line->Show(message);
  });
  // A countdown already running means Show was called before this point, so the line stays up and
  // its routine hides it.
  if (std::string readOnly = notices.TakeReadOnlyNotice(); !readOnly.empty()) Show(readOnly);
  else if (!hiding.IsRunning()) Object().SetActive(false);
}

void SaveNoticeLine::Show(const std::string& message) {
  GetWorld().log.Warning(message);
  if (auto* t = label.Get()) t->text = message;
  Object().SetActive(true);
  // Each message gets the full time: with 4 seconds, a second message 3 seconds after the first
  // stays until second 7, since the first countdown no longer hides it.
  hiding.Stop();
  hiding = StartRoutine(HideAfter(showSeconds));
}

std::string SaveNoticeLine::Shown() const {
  const Text* t = label.Get();
  // The label keeps its last text after hiding, so the object's active state decides.
  return Object().ActiveInHierarchy() && t ? t->text : std::string();
}

TimedRoutine SaveNoticeLine::HideAfter(float seconds) {
  co_await WaitRealSeconds(seconds);
  Object().SetActive(false);
}

}  // namespace rr
