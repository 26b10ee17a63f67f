/*
 * Turns the states a backend reports into levels that last and edges that hold for one frame.
 * BeginFrame wipes the edges, so what a setter records after it counts for the frame it opens.
 */
#include "platform/core/Input.h"

#include <algorithm>

namespace rr {

void Input::BeginFrame() {
  wentDown.fill(false);
  wentUp.fill(false);
  buttonDown.fill(false);
  pointerDown = pointerUp = false;
  wheel = Vec2(0.0f);
  // Ended touches must go before the phases are reset, or a lifted finger would turn Stationary
  // and stay listed.
  touches.erase(std::remove_if(touches.begin(), touches.end(), [](const Touch& t) { return t.phase == Touch::Phase::Ended; }),
                touches.end());
  for (auto& t : touches) t.phase = Touch::Phase::Stationary;
}

void Input::SetKey(Key key, bool down) {
  const size_t i = Index(key);
  // A repeated report of the same state makes no new edge.
  if (held[i] == down) return;
  held[i] = down;
  (down ? wentDown : wentUp)[i] = true;
}

void Input::SetButton(GamepadButton button, bool down) {
  const size_t i = static_cast<size_t>(button);
  if (button == GamepadButton::None || buttonHeld[i] == down) return;
  buttonHeld[i] = down;
  if (down) buttonDown[i] = true;
}

void Input::SetPointer(Vec2 position, bool down) {
  pointer = position;
  if (down && !pointerHeld) pointerDown = true;
  if (!down && pointerHeld) pointerUp = true;
  pointerHeld = down;
}

void Input::SetTouch(int id, Vec2 position, bool down) {
  auto it = std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.id == id; });
  if (it == touches.end()) {
    if (down) touches.push_back({id, position, Touch::Phase::Began});
    return;
  }
  it->position = position;
  // A finger that lands and moves within one frame stays Began, so AnyPress still sees the press.
  it->phase = down ? (it->phase == Touch::Phase::Began ? Touch::Phase::Began : Touch::Phase::Moved) : Touch::Phase::Ended;
}

bool Input::AnyPress() const {
  auto any = [](const auto& edges) { return std::find(edges.begin(), edges.end(), true) != edges.end(); };
  if (pointerDown || any(wentDown) || any(buttonDown)) return true;
  return std::any_of(touches.begin(), touches.end(), [](const Touch& t) { return t.phase == Touch::Phase::Began; });
}

}  // namespace rr
