// Building blocks of the screens built in code.
#include "ui/framework/UiFactory.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace rr {

SceneObject& UiFactory::Node(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size) {
  SceneObject& o = parent.CreateChild(std::move(name));
  // The layout is added here, so callers add only widgets to the returned object and no second
  // RectTransform.
  o.AddComponent<RectTransform>().Place(anchor, position, size);
  return o;
}

SceneObject& UiFactory::Fill(SceneObject& parent, std::string name, float margin) {
  SceneObject& o = parent.CreateChild(std::move(name));
  o.AddComponent<RectTransform>().Stretch(margin, margin, margin, margin);
  return o;
}

// Adds the image to the given object itself; callers can still adjust the returned image, for
// example its corner radius.
Image& UiFactory::Panel(SceneObject& object, Color color) {
  Image& img = object.AddComponent<Image>(color, "ui/rounded");
  img.raycastTarget = false;
  img.cornerRadius = 28.0f;
  return img;
}

Text& UiFactory::Label(SceneObject& object, std::string text, float fontSize, TextAlign align, bool bold) {
  Text& t = object.AddComponent<Text>(std::move(text), fontSize);
  t.alignment = align;
  t.bold = bold;
  // Makes fontSize the upper limit: a longer text is drawn smaller to fit its rectangle.
  t.shrinkToFit = true;
  // Readable over a bright sky as well as over asphalt.
  t.outlineColor = Color{0.0f, 0.0f, 0.0f, 0.55f};
  t.outlineWidth = 2.0f;
  return t;
}

Button& UiFactory::IconButton(SceneObject& object, Color background, std::string icon) {
  // Unlike in Panel, raycastTarget is not switched off, since the background is what the pointer
  // has to hit.
  Image& bg = object.AddComponent<Image>(background, "ui/rounded");
  bg.cornerRadius = 36.0f;
  Button& b = object.AddComponent<Button>();
  // With no icon the object gets no child, which leaves room for a label of the caller's.
  if (!icon.empty()) {
    SceneObject& i = object.CreateChild("Icon");
    auto& rt = i.AddComponent<RectTransform>();
    // With a zero sizeDelta the anchors alone set the size: on a button 100 units wide the icon
    // spans 20 to 80, and it follows the button when that is resized.
    rt.anchorMin = Vec2(0.2f);
    rt.anchorMax = Vec2(0.8f);
    rt.sizeDelta = Vec2(0.0f);
    Image& img = i.AddComponent<Image>(Color{}, std::move(icon));
    img.preserveAspect = true;
    // The press goes to the button, not to its picture.
    img.raycastTarget = false;
  }
  return b;
}

Image& UiFactory::Picture(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
                          std::string sprite, Color color) {
  // The image sits on a new child, so moving or hiding the returned image's object leaves the
  // parent alone.
  Image& img = Node(parent, std::move(name), anchor, position, size).AddComponent<Image>(color, std::move(sprite));
  img.preserveAspect = true;
  img.raycastTarget = false;
  return img;
}

}  // namespace rr
