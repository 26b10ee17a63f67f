// The game's colours, as 0xRRGGBB for Color::Rgb: dark translucent panels over the 3D view, white
// text, one accent, go and stop. Here, below every layer that draws, so the screens, the ad
// player and the scene transition all paint from the same list.
#pragma once

namespace rr {

class Palette {
 public:
  // Panels and the screens' text.
  static constexpr unsigned kPanel = 0x14202c;
  static constexpr float kPanelAlpha = 0.72f;
  static constexpr unsigned kWhite = 0xffffff;
  static constexpr unsigned kBlack = 0x000000;
  // The chosen, the lit, the rewarded.
  static constexpr unsigned kAccent = 0xffb300;
  static constexpr unsigned kGo = 0x34c759;
  static constexpr unsigned kStop = 0xff3b30;
  // Buttons beside the main action: the menus', and the calendar's days still to come.
  static constexpr unsigned kSecondary = 0x2b3a4a;
  // The in-level screens' buttons beside the main action, a shade less blue than the menus'.
  static constexpr unsigned kSecondaryInLevel = 0x2b3a48;
  // The in-level screens' captions over their values, and their coins.
  static constexpr unsigned kCaption = 0xaab4be;
  static constexpr unsigned kCoin = 0xffc940;
  // The dark behind a page of cards and under a tile's mark.
  static constexpr unsigned kShade = 0x0d1620;
  // The roads the transition and the ad player draw: tarmac, verges, edge lines and dashes.
  static constexpr unsigned kTarmac = 0x1b2127;
  static constexpr unsigned kAsphalt = 0x2b3440;
  static constexpr unsigned kVerge = 0x2f5d34;
  static constexpr unsigned kRoadEdge = 0xe8e8e8;
  static constexpr unsigned kLaneDash = 0xf2f2f2;
};

}  // namespace rr
