// Building blocks of the screens built in code.
#include "ui/framework/UiFactory.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/framework/ZorScreen.h"

namespace rr {

SceneObject& UiFactory::Node(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size) {
  SceneObject& o = parent.CreateChild(std::move(name));
  // With anchor {1, 0}, position {-40, 30} and width 130 in a parent 1920 wide, the right edge
  // lies at 1880, the left at 1750 and the top at 30.
  o.AddComponent<RectTransform>().Place(anchor, position, size);
  return o;
}

SceneObject& UiFactory::Fill(SceneObject& parent, std::string name, float margin) {
  SceneObject& o = parent.CreateChild(std::move(name));
  // No size is stored, only the four margins, so the child follows its parent's size.
  o.AddComponent<RectTransform>().Stretch(margin, margin, margin, margin);
  return o;
}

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
  // This makes fontSize an upper limit: a text too long for its object is drawn smaller.
  t.shrinkToFit = true;
  // Readable over a bright sky as well as over asphalt.
  t.outlineColor = Color{0.0f, 0.0f, 0.0f, 0.55f};
  t.outlineWidth = 2.0f;
  return t;
}

Text& UiFactory::Caption(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size, std::string text,
                         float fontSize, TextAlign align, bool bold) {
  // The text gets a node of its own, so the caller can reach that object through the returned
  // Text.
  return Label(Node(parent, std::move(name), anchor, position, size), std::move(text), fontSize, align, bold);
}

Button& UiFactory::IconButton(SceneObject& object, Color background, std::string icon) {
  // Unlike Panel, this leaves raycastTarget as it is, because the background is the area that
  // takes the press.
  Image& bg = object.AddComponent<Image>(background, "ui/rounded");
  bg.cornerRadius = 36.0f;
  Button& b = object.AddComponent<Button>();
  if (!icon.empty()) {
    SceneObject& i = object.CreateChild("Icon");
    auto& rt = i.AddComponent<RectTransform>();
    // Anchors at 20% and 80% with no extra size keep the icon at 60% of the button whatever its
    // size: 78 units on a button of 130.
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

Button& UiFactory::LabelledButton(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
                                  Color background, const char* icon, const char* label, float fontSize,
                                  const ButtonLook& look) {
  SceneObject& o = Node(parent, std::move(name), anchor, position, size);
  // Called without an icon, as IconButton would centre it over the label; the picture is placed at
  // the left below.
  Button& b = IconButton(o, background);
  // The icon is sized by height alone. On a button 100 high the menu look gives 55, so the label
  // starts at 55 + 24 + 0 = 79; the in-level look gives 60 and starts it at 60 + 24 + 6 = 90.
  const float iconSide = size.y * look.iconShare;
  if (icon) Picture(o, "Icon", {0.0f, 0.5f}, {24, 0}, Vec2(iconSide), icon);
  // Null means no label object at all, while an empty string still creates one that can be filled
  // later.
  if (label) {
    SceneObject& l = Fill(o, "Label");
    if (icon)
      l.GetComponent<RectTransform>()->Stretch(iconSide + 24 + look.labelGap, 0, 16, 0);
    else
      l.GetComponent<RectTransform>()->Stretch(look.plainMargin, 0, look.plainMargin, 0);
    Label(l, label, fontSize, icon ? look.besideIcon : TextAlign::Center, true);
  }
  return b;
}

Button& UiFactory::SquareButton(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, float size,
                                const char* icon, Color background) {
  // A null icon becomes an empty string, since a std::string must not be built from a null
  // pointer; IconButton then adds no picture.
  return IconButton(Node(parent, std::move(name), anchor, position, Vec2(size)), background, icon ? icon : "");
}

SceneObject& UiFactory::Highlight(SceneObject& parent) {
  SceneObject& h = Fill(parent, "Highlight");
  Image& img = h.AddComponent<Image>(Color::Rgb(Palette::kAccent, 0.35f), "ui/rounded");
  img.cornerRadius = 36.0f;
  // The wash covers the whole option, so it has to let presses through to what lies under it. The
  // disc and its icon do the same.
  img.raycastTarget = false;
  // On the corner, half outside: it stays clear of the option's label however long that is.
  SceneObject& check = Node(h, "Check", {1.0f, 0.0f}, {20, -20}, {52, 52});
  check.AddComponent<Image>(Color::Rgb(Palette::kAccent), "ui/circle").raycastTarget = false;
  Node(check, "Icon", {0.5f, 0.5f}, {0, 0}, {34, 34})
      .AddComponent<Image>(Color::Rgb(Palette::kPanel), "ui/check")
      .raycastTarget = false;
  // Hiding the parent hides the check mark with it, so a caller switches just the returned object.
  h.SetActive(false);
  return h;
}

SceneObject& UiFactory::Screen(SceneObject& canvas, std::string name, ZorScreenName id, bool fullScreen, bool first) {
  SceneObject& s = canvas.CreateChild(std::move(name));
  // Must come before ZorScreen is added: on an active object the component's hooks could run while
  // the screen is still being built.
  s.SetActive(false);
  s.AddComponent<RectTransform>().Stretch();
  s.AddComponent<ZorScreen>(id, fullScreen, first);
  return s;
}

Image& UiFactory::Picture(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
                          std::string sprite, Color color) {
  Image& img = Node(parent, std::move(name), anchor, position, size).AddComponent<Image>(color, std::move(sprite));
  // The size is therefore a box the picture is fitted into, not the exact size it is drawn at.
  img.preserveAspect = true;
  img.raycastTarget = false;
  return img;
}

}  // namespace rr
