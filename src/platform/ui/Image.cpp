// Fill clamping and native sizing of images.
#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/application/Application.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"

namespace rr {

void Image::SetFillAmount(float amount) { fillAmount = std::clamp(amount, 0.0f, 1.0f); }

void Image::SetNativeSize() {
  auto* rt = Object().GetComponent<RectTransform>();
  if (!rt) return;
  // Used when the world has no Application service, so the sprite lookup can still run; being
  // static, it is built once and shared by all later calls.
  static const Application fallback;
  const Application* app = GetWorld().GetService<Application>();
  Vec2 size{0.0f};
  if ((app ? app : &fallback)->SpriteSize(sprite, size)) rt->sizeDelta = size;
}

}  // namespace rr
