// Whether a frame is drawn at all, and whether its 3D view is drawn afresh or the last one is
// shown again. A still screen costs a software renderer (and a phone's battery) as much as a
// moving one, so a frame in which nothing on screen changed draws nothing and the window keeps
// the picture it shows. The frame's logic runs whatever this says; only the drawing is left out.
//
// Each frame asks twice: SceneDue() before the 3D view would be drawn (what moved in the scene is
// known then), Present() once the UI is laid out (what changed in it is known then). Anything
// that changes what shows draws in the frame it happens: input, a changed UI tile, a moved mesh,
// camera or particle. Behind a UI that covers most of the window the 3D view, when it moves,
// is drawn only every `kCoveredPeriod`th frame (the last picture is shown meanwhile); the UI over
// it still shows each of its changes at once.
#pragma once

namespace rr {

class RedrawGate {
 public:
  // Past this share of the window under the UI, a moving 3D view is drawn at the lower rate.
  static constexpr float kMostlyCovered = 0.75f;
  static constexpr int kCoveredPeriod = 15;  // 4 pictures a second at 60 frames

  struct Scene {
    bool forced = false;    // the picture must be drawn afresh: first frame, new size, exposed, capture
    bool changed = false;   // something the 3D view shows is not what it showed when last drawn
    float covered = 0.0f;   // share of the window under the UI (of the last frame shown)
  };
  // Whether the 3D view is to be drawn this frame. A change left for later is drawn at the next
  // slot even if nothing moves by then.
  bool SceneDue(const Scene& scene);
  // Whether the frame is to be drawn and shown: a new 3D view, a changed UI, an input event.
  // Called after SceneDue of the same frame.
  bool Present(bool uiChanged, bool inputEvent) const { return sceneDrawn || uiChanged || inputEvent; }

 private:
  bool sceneDrawn = false;
  bool pending = false;  // a change not yet drawn (covered view)
  int sinceDrawn = 0;    // frames since the 3D view was last drawn
};

}  // namespace rr
