// The driving HUD's widget tree. Reference resolution 1920 x 1080, y down; touch targets are at
// least 130 units (about 9 mm on a 6" phone).
#include "ui/screens/GameplayHudLayout.h"

#include "platform/audio/AudioSource.h"
#include "platform/camera/CameraDragArea.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ShapeList.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/GearToggle.h"
#include "run/BrakeController.h"
#include "run/GameManager.h"
#include "ui/framework/CameraDragSurface.h"
#include "ui/framework/HoldButton.h"
#include "ui/framework/JoystickControl.h"
#include "ui/framework/SteeringWheelControl.h"
#include "ui/framework/UiFactory.h"
#include "ui/framework/WheelSpokes.h"
#include "ui/framework/ZorScreen.h"
#include "ui/screens/HudDriveReadout.h"
#include "ui/screens/HudDrivingControls.h"
#include "ui/screens/HudRouteGuide.h"
#include "ui/screens/Screen_GameplayHUD.h"
#include "ui/screens/TimerAlertSound.h"

namespace rr {

namespace {

using F = UiFactory;

// Anchors are fractions of the parent, with y growing downwards. The offsets in this layout are
// worked out for a rect hung by the same point of itself, so at the right and bottom edges a
// negative offset pulls a widget inwards.
const Vec2 kTopLeft{0.0f, 0.0f}, kTop{0.5f, 0.0f}, kTopRight{1.0f, 0.0f};
const Vec2 kCenter{0.5f, 0.5f};
const Vec2 kBottomLeft{0.0f, 1.0f}, kBottom{0.5f, 1.0f}, kBottomRight{1.0f, 1.0f};

Color Panel() { return Color::Rgb(Palette::kPanel, Palette::kPanelAlpha); }

// A held control with a picture and a caption under the picture.
HoldButton& Pedal(SceneObject& parent, const char* name, Vec2 pos, Vec2 size, Color tint, const char* caption) {
  SceneObject& o = F::Node(parent, name, kBottomRight, pos, size);
  Image& bg = o.AddComponent<Image>(tint, "ui/rounded");
  bg.cornerRadius = 40.0f;
  // The icon is a square of 0.6 times the pedal's width, so 200 gives 120, and it sits above the
  // middle to leave room for the caption. It ignores touches, which leaves them to the background
  // behind it.
  SceneObject& icon = F::Node(o, "Icon", Vec2(0.5f, 0.4f), Vec2(0.0f), Vec2(size.x * 0.6f));
  icon.AddComponent<Image>(Color{}, "ui/pedal").raycastTarget = false;
  SceneObject& label = F::Node(o, "Label", Vec2(0.5f, 1.0f), Vec2(0.0f, -14.0f), Vec2(size.x, 50.0f));
  F::Label(label, caption, 34.0f, TextAlign::Center, true);
  return o.AddComponent<HoldButton>();
}

HoldButton& ArrowButton(SceneObject& parent, const char* name, Vec2 pos, const char* icon) {
  SceneObject& o = F::Node(parent, name, kBottomLeft, pos, Vec2(210.0f));
  Image& bg = o.AddComponent<Image>(Panel(), "ui/rounded");
  // Half of the 210 side, which turns the rounded square into a circle.
  bg.cornerRadius = 105.0f;
  SceneObject& i = F::Node(o, "Icon", kCenter, Vec2(0.0f), Vec2(120.0f));
  i.AddComponent<Image>(Color{}, icon).raycastTarget = false;
  return o.AddComponent<HoldButton>();
}

// A group covering the screen, so each control inside anchors to the screen's corners.
SceneObject& Group(SceneObject& parent, const char* name) { return F::Fill(parent, name); }

// A group of touch controls that fades out while the keys drive.
void FadesForKeys(HudDrivingControls& controls, SceneObject& group) {
  // The CanvasGroup goes on the group's own object, so one alpha covers all its children. A
  // control left out of this list does not fade; the horn and the gear toggle are passed in as
  // well as the pedals and the steering groups.
  controls.touchControls.push_back(Ref<CanvasGroup>(group.AddComponent<CanvasGroup>()));
}

}  // namespace

// Widgets are built from the back to the front of the screen, and each logic component is handed
// the widgets it drives as they appear. The returned Parts holds plain pointers to objects the
// scene keeps, so they are good for as long as this HUD exists and no longer.
GameplayHudLayout::Parts GameplayHudLayout::Build(SceneObject& canvas) {
  Parts parts;
  SceneObject& screen = F::Fill(canvas, "GameplayHUD");
  screen.AddComponent<ZorScreen>(ZorScreenName::Hud, true, false);
  parts.screen = &screen;

  // Behind everything: the empty part of the screen orbits the camera.
  SceneObject& drag = F::Fill(screen, "CameraDrag");
  // Held here until HudDrivingControls exists further down, which then receives it as dragArea.
  auto& dragArea = drag.AddComponent<CameraDragArea>();
  drag.AddComponent<CameraDragSurface>();

  // --- top row: level, time, pause ---
  SceneObject& levelPill = F::Node(screen, "Level", kTopLeft, Vec2(40.0f, 36.0f), Vec2(290.0f, 120.0f));
  F::Panel(levelPill);
  SceneObject& levelCaption = F::Node(levelPill, "Caption", kTop, Vec2(0.0f, 10.0f), Vec2(250.0f, 34.0f));
  F::Label(levelCaption, "LEVEL", 28.0f).color = Color::Rgb(Palette::kAccent);
  // The number starts where the caption ends, 10 + 34 = 44, and ends at 110 of the pill's 120
  // units. The timer pill uses the same split, so the two line up across the top row.
  SceneObject& levelNumber = F::Node(levelPill, "Number", kTop, Vec2(0.0f, 44.0f), Vec2(260.0f, 66.0f));
  Text& levelText = F::Label(levelNumber, "01", 60.0f, TextAlign::Center, true);

  SceneObject& timerPill = F::Node(screen, "Timer", kTop, Vec2(0.0f, 36.0f), Vec2(440.0f, 120.0f));
  F::Panel(timerPill);
  SceneObject& timerCaption = F::Node(timerPill, "Caption", kTop, Vec2(0.0f, 10.0f), Vec2(400.0f, 34.0f));
  F::Label(timerCaption, "TIME LEFT", 28.0f).color = Color::Rgb(Palette::kAccent);
  SceneObject& timerText = F::Node(timerPill, "Time", kTop, Vec2(0.0f, 44.0f), Vec2(400.0f, 66.0f));
  Text& timer = F::Label(timerText, "00:00:00", 62.0f, TextAlign::Center, true);
  // The alert sound of the last seconds plays from the timer text.
  AudioSource& timerAlert = timerText.AddComponent<AudioSource>();
  // Looping means the clip goes on until something stops it. The source sits on the timer text,
  // while TimerAlertSound, which is given it, sits on the screen object.
  timerAlert.loop = true;
  screen.AddComponent<TimerAlertSound>().source = timerAlert;

  SceneObject& pause = F::Node(screen, "Pause", kTopRight, Vec2(-40.0f, 36.0f), Vec2(140.0f));
  // Its listener is attached near the end of Build, because the Screen_GameplayHUD it calls does
  // not exist yet.
  Button& pauseButton = F::IconButton(pause, Panel(), "ui/pause");

  // --- the route's instruction line and the parking bar under it ---
  // Top left, under the level: clear of the road ahead, where the next marker comes into view.
  SceneObject& instruction = F::Node(screen, "Instruction", kTopLeft, Vec2(40.0f, 180.0f), Vec2(640.0f, 130.0f));
  F::Panel(instruction);
  SceneObject& instructionLine = F::Fill(instruction, "Text", 16.0f);
  Text& instructionText = F::Label(instructionLine, "", 40.0f);
  // The text is set while driving and may be longer than one line of the 640 unit panel.
  instructionText.wrap = true;

  // --- guidance: the pointer to the next point under the timer, the map in the top right ---
  SceneObject& pointerPill = F::Node(screen, "Pointer", kTop, Vec2(0.0f, 170.0f), Vec2(150.0f, 190.0f));
  F::Panel(pointerPill);
  SceneObject& arrow = F::Node(pointerPill, "Arrow", kTop, Vec2(0.0f, 10.0f), Vec2(130.0f));
  auto& arrowShapes = arrow.AddComponent<ShapeList>();
  // Shapes may reach past the node's 130 unit square without being cut off at its edge.
  arrowShapes.clip = false;
  SceneObject& distance = F::Node(pointerPill, "Distance", kBottom, Vec2(0.0f, -8.0f), Vec2(150.0f, 44.0f));
  Text& distanceText = F::Label(distance, "", 36.0f, TextAlign::Center, true);
  // Starts 14 units under the pause button, which ends at 36 + 140 = 176, and shares its right
  // margin of 40.
  SceneObject& mapNode = F::Node(screen, "MiniMap", kTopRight, Vec2(-40.0f, 190.0f), Vec2(300.0f));
  auto& mapShapes = mapNode.AddComponent<ShapeList>();
  auto& guide = screen.AddComponent<HudRouteGuide>();
  guide.pointer = arrowShapes;
  guide.pointerDistance = distanceText;
  // Beside the pointer, in its orange: what the orange means.
  SceneObject& legend = F::Node(screen, "PointerWord", kTop, Vec2(250.0f, 240.0f), Vec2(320.0f, 64.0f));
  F::Panel(legend).cornerRadius = 32.0f;
  // The guide gets the whole pill as well as its word, so it can show or hide both together. The
  // pill's left edge is at 250 - 160 = 90 from the centre line, 15 units clear of the pointer's
  // edge at 75.
  guide.pointerLegend = legend;
  guide.pointerWord = F::Label(F::Fill(legend, "Text", 6.0f), "", 38.0f, TextAlign::Center, true);
  guide.pointerWord->color = Color::Rgb(0xff9a2e);
  legend.SetActive(false);
  guide.map = mapShapes;
  // The guide and, through Parts, the GameManager are both given this one instruction text. Text
  // set by either shows in the same line, so a change to the widget or to who writes it concerns
  // both.
  guide.banner = instruction;
  guide.bannerText = instructionText;

  SceneObject& parking = F::Node(screen, "ParkingBar", kTop, Vec2(0.0f, 430.0f), Vec2(640.0f, 44.0f));
  Image& fill = parking.AddComponent<Image>(Color::Rgb(Palette::kGo), "ui/rounded");
  // The bar is drawn from one side by its fill amount and starts empty. Its Image leaves Build as
  // pickFillBar, so progress is shown by changing the amount and not the width of the node.
  fill.fillMethod = FillMethod::Horizontal;
  fill.SetFillAmount(0.0f);
  fill.cornerRadius = 22.0f;
  fill.raycastTarget = false;
  // The parking controller shows the bar while the truck stands on a zone.
  parking.SetActive(false);
  // Over it, what the bay of the next point wants, from the moment the rig comes near it.
  auto& readout = screen.AddComponent<HudDriveReadout>();
  SceneObject& hint = F::Node(screen, "ParkingHint", kTop, Vec2(0.0f, 364.0f), Vec2(640.0f, 58.0f));
  F::Panel(hint).cornerRadius = 29.0f;
  readout.parkingHint = hint;
  readout.parkingHintText = F::Label(F::Fill(hint, "Text", 6.0f), "", 38.0f, TextAlign::Center, true);
  hint.SetActive(false);
  // Under the bar, a hazard near the rig: the hazard red and white, nothing else on the HUD has it.
  SceneObject& hazard = F::Node(screen, "HazardWarning", kTop, Vec2(0.0f, 500.0f), Vec2(560.0f, 64.0f));
  F::Panel(hazard, Color::Rgb(0xd81e28, 0.92f)).cornerRadius = 32.0f;
  readout.hazardWarning = hazard;
  readout.hazardWarningText = F::Label(F::Fill(hazard, "Text", 6.0f), "", 38.0f, TextAlign::Center, true);
  hazard.SetActive(false);

  // --- fuel: the station's gauge and the delivery panel, both shown by the level controller ---
  SceneObject& fuel = F::Node(screen, "FuelPanel", kCenter, Vec2(0.0f, -25.0f), Vec2(640.0f, 190.0f));
  F::Panel(fuel);
  SceneObject& fuelTitle = F::Node(fuel, "Title", kTop, Vec2(0.0f, 16.0f), Vec2(560.0f, 44.0f));
  F::Label(fuelTitle, "REFUELLING", 36.0f, TextAlign::Center, true).color = Color::Rgb(Palette::kAccent);
  SceneObject& gaugeTrack = F::Node(fuel, "Track", kTop, Vec2(0.0f, 76.0f), Vec2(560.0f, 40.0f));
  F::Panel(gaugeTrack, Color{1.0f, 1.0f, 1.0f, 0.18f}).cornerRadius = 20.0f;
  // A child that fills the track, with the same corner radius of 20, half the track's height. The
  // pale track stays visible behind the part that is not yet filled.
  SceneObject& gauge = F::Fill(gaugeTrack, "Gauge");
  Image& gaugeFill = gauge.AddComponent<Image>(Color::Rgb(Palette::kAccent), "ui/rounded");
  gaugeFill.fillMethod = FillMethod::Horizontal;
  gaugeFill.SetFillAmount(0.0f);
  gaugeFill.cornerRadius = 20.0f;
  gaugeFill.raycastTarget = false;
  SceneObject& fuelPercent = F::Node(fuel, "Percent", kTop, Vec2(0.0f, 126.0f), Vec2(560.0f, 50.0f));
  Text& fuelText = F::Label(fuelPercent, "0.00%", 40.0f, TextAlign::Center, true);
  fuel.SetActive(false);

  SceneObject& tank = F::Node(screen, "FuelTankPanel", kCenter, Vec2(0.0f, -25.0f), Vec2(640.0f, 130.0f));
  // The Image is kept because Parts passes the tank panel on as an Image, whereas the fuel panel
  // goes out as its SceneObject.
  Image& tankPanel = F::Panel(tank);
  SceneObject& tankIcon = F::Node(tank, "Icon", Vec2(0.0f, 0.5f), Vec2(30.0f, 0.0f), Vec2(90.0f));
  tankIcon.AddComponent<Image>(Color::Rgb(Palette::kAccent), "ui/fuel").raycastTarget = false;
  SceneObject& tankText = F::Node(tank, "Text", Vec2(1.0f, 0.5f), Vec2(-30.0f, 0.0f), Vec2(470.0f, 60.0f));
  F::Label(tankText, "Delivering fuel...", 40.0f, TextAlign::Left, true);
  tank.SetActive(false);

  // --- the drag hint, until the player's first drag ---
  SceneObject& hand = F::Node(screen, "DragHand", kCenter, Vec2(-480.0f, -60.0f), Vec2(150.0f));
  Image& handImage = hand.AddComponent<Image>(Color{1.0f, 1.0f, 1.0f, 0.9f}, "ui/hand");
  handImage.raycastTarget = false;
  // Hung 60 units below the hand's bottom edge and 48 high, so a gap of 12 is left between picture
  // and words.
  SceneObject& handText = F::Node(hand, "Text", kBottom, Vec2(0.0f, 60.0f), Vec2(560.0f, 48.0f));
  F::Label(handText, "Drag to look around", 36.0f);

  // --- right thumb: pedals, horn, gear toggle ---
  auto& controls = screen.AddComponent<HudDrivingControls>();
  controls.dragArea = dragArea;
  SceneObject& pedals = Group(screen, "Pedals");
  controls.pedalsGroup = pedals;
  FadesForKeys(controls, pedals);
  // Gas covers 50 to 250 units from the right edge and the brake 280 to 480, which leaves 30
  // between them. Both stand 50 above the bottom, but the gas pedal is 70 units taller.
  controls.gasPedal =
      Pedal(pedals, "Gas", Vec2(-50.0f, -50.0f), Vec2(200.0f, 320.0f), Color::Rgb(Palette::kGo, 0.9f), "GAS");
  controls.brakePedal =
      Pedal(pedals, "Brake", Vec2(-280.0f, -50.0f), Vec2(200.0f, 250.0f), Color::Rgb(Palette::kStop, 0.9f), "BRAKE");
  // The air brake works on the same pedal, beside the driving input.
  Ref<BrakeController> airBrake(controls.brakePedal->Object().AddComponent<BrakeController>());
  // Press and release are set as a pair, so that a press passed to the air brake is followed by
  // its release. The callbacks hold a Ref and do nothing once the component is gone. They are
  // assigned, not added to a list, so a later assignment would replace them.
  controls.brakePedal->onPress = [airBrake] {
    if (auto* b = airBrake.Get()) b->OnPointerDown();
  };
  controls.brakePedal->onRelease = [airBrake] {
    if (auto* b = airBrake.Get()) b->OnPointerUp();
  };

  // The horn's bottom edge is 410 above the screen's, 40 clear of the gas pedal's top at 50 + 320
  // = 370.
  SceneObject& horn = F::Node(screen, "Horn", kBottomRight, Vec2(-80.0f, -410.0f), Vec2(150.0f));
  Button& hornButton = F::IconButton(horn, Panel(), "ui/horn");
  FadesForKeys(controls, horn);

  // Centred over the brake: 305 + 75 and 280 + 100 are both 380 from the right edge. Its bottom at
  // 340 leaves 40 above the brake's top at 300.
  SceneObject& gear = F::Node(screen, "GearToggle", kBottomRight, Vec2(-305.0f, -340.0f), Vec2(150.0f));
  auto& toggle = gear.AddComponent<GearToggle>();
  FadesForKeys(controls, gear);
  SceneObject& gearDown = F::Fill(gear, "Reverse");
  Button& reverseButton = F::IconButton(gearDown, Panel());
  F::Label(F::Fill(gearDown, "Label"), "R", 72.0f, TextAlign::Center, true);
  SceneObject& gearUp = F::Fill(gear, "Drive");
  Button& driveButton = F::IconButton(gearUp, Color::Rgb(Palette::kAccent, 0.9f));
  F::Label(F::Fill(gearUp, "Label"), "D", 72.0f, TextAlign::Center, true);
  // The two faces fill the same square, so one of them has to be inactive for the other to be seen
  // and pressed. Down is the R face and up is the D face, and the listeners below follow the same
  // pairing.
  toggle.gearDownButton = gearDown;
  toggle.gearUpButton = gearUp;
  reverseButton.AddListener(F::Call(toggle, &GearToggle::ShiftDown));
  driveButton.AddListener(F::Call(toggle, &GearToggle::ShiftUp));
  // Driving forward: the reverse button is the one on offer.
  gearUp.SetActive(false);
  // Above it, the gear the truck is in, lit, beside the other one.
  SceneObject& gearShown = F::Node(screen, "Gear", kBottomRight, Vec2(-305.0f, -505.0f), Vec2(150.0f, 64.0f));
  F::Panel(gearShown).cornerRadius = 32.0f;
  // The letters sit at a quarter and three quarters of the 150 unit pill. With centres at 37.5 and
  // 112.5 and boxes 70 wide, they keep 5 units between them.
  Text& shownDrive = F::Label(F::Node(gearShown, "D", Vec2(0.25f, 0.5f), Vec2(0.0f), Vec2(70.0f, 60.0f)), "D", 46.0f,
                              TextAlign::Center, true);
  Text& shownReverse = F::Label(F::Node(gearShown, "R", Vec2(0.75f, 0.5f), Vec2(0.0f), Vec2(70.0f, 60.0f)), "R", 46.0f,
                                TextAlign::Center, true);
  // Beside the gear, the speed, large.
  SceneObject& speed = F::Node(screen, "Speed", kBottomRight, Vec2(-490.0f, -470.0f), Vec2(190.0f, 134.0f));
  F::Panel(speed);
  // The readout gets the number alone; the unit below is a separate label that is never rewritten
  // here, so the value needs no "km/h" in it.
  readout.speed = F::Label(F::Node(speed, "Value", kTop, Vec2(0.0f, 4.0f), Vec2(190.0f, 90.0f)), "0", 80.0f,
                           TextAlign::Center, true);
  F::Label(F::Node(speed, "Unit", kBottom, Vec2(0.0f, -6.0f), Vec2(190.0f, 38.0f)), "km/h", 30.0f, TextAlign::Center);
  controls.gearDriveLabel = shownDrive;
  controls.gearReverseLabel = shownReverse;

  // --- indicators, bottom centre, small: they are not driving controls ---
  struct IndicatorRow {
    const char* name;
    float x;
    IndicatorState state;
    bool leftArrow, rightArrow;
  };
  // One row per lamp, 150 apart and 112 wide, so 38 units lie between neighbours. The two arrow
  // flags choose the picture, the colour and the field that receives the lamp.
  const IndicatorRow indicators[] = {{"IndicatorLeft", -150.0f, IndicatorState::Left, true, false},
                                      {"Hazard", 0.0f, IndicatorState::Both, true, true},
                                      {"IndicatorRight", 150.0f, IndicatorState::Right, false, true}};
  for (const auto& ind : indicators) {
    // Round dashboard lamps, well away from the steering: the turn signals' green tell-tales and
    // the red hazard triangle. They light while on.
    SceneObject& o = F::Node(screen, ind.name, kBottom, Vec2(ind.x, -36.0f), Vec2(112.0f));
    Button& b = F::IconButton(o, Color::Rgb(Palette::kTarmac, 0.85f));
    // Half of 112, which makes the button round. This relies on IconButton putting its Image on
    // the node itself.
    o.GetComponent<Image>()->cornerRadius = 56.0f;
    // Both arrows mean the hazard lamp. The first row has the left arrow alone, so it gets the
    // left picture in green and goes to lampLeft; the middle row gets the triangle in red and goes
    // to lampHazard.
    const bool both = ind.leftArrow && ind.rightArrow;
    const char* icon = both ? "ui/hazard" : ind.leftArrow ? "ui/indicator-left" : "ui/indicator-right";
    SceneObject& lamp = F::Node(o, "Lamp", kCenter, Vec2(0.0f), Vec2(78.0f));
    Image& lampImage = lamp.AddComponent<Image>(Color::Rgb(both ? Palette::kStop : Palette::kGo, 0.55f), icon);
    lampImage.raycastTarget = false;
    (both ? controls.lampHazard : ind.leftArrow ? controls.lampLeft : controls.lampRight) = lampImage;
    HudDrivingControls* c = &controls;
    // Copied out of the row because the table is local to Build, while the listener runs long
    // after it. The listener asks for the car at each press, so a car that arrives or changes
    // later is found, and a press without one does nothing.
    const IndicatorState state = ind.state;
    b.AddListener([c, state] {
      if (auto* car = c->Car()) car->PressIndicator(state);
    });
  }

  // --- left thumb: the steering control of the chosen mode ---
  SceneObject& buttons = Group(screen, "Buttons");
  controls.buttonsGroup = buttons;
  FadesForKeys(controls, buttons);
  controls.leftButton = ArrowButton(buttons, "Left", Vec2(50.0f, -60.0f), "ui/arrow-left");
  controls.rightButton = ArrowButton(buttons, "Right", Vec2(300.0f, -60.0f), "ui/arrow-right");

  SceneObject& wheelGroup = Group(screen, "Wheel");
  controls.wheelGroup = wheelGroup;
  FadesForKeys(controls, wheelGroup);
  SceneObject& wheel = F::Node(wheelGroup, "SteeringWheel", kBottomLeft, Vec2(50.0f, -40.0f), Vec2(420.0f));
  Image& wheelRing = wheel.AddComponent<Image>(Color{1.0f, 1.0f, 1.0f, 0.85f}, "ui/ring");
  wheelRing.preserveAspect = true;
  SceneObject& wheelPicture = F::Node(wheel, "Picture", kCenter, Vec2(0.0f), Vec2(300.0f));
  wheelPicture.AddComponent<ShapeList>().clip = false;
  // The grip rides on the rim: its centre is 180 above the wheel's, and half its width of 60 takes
  // it to 210, the wheel's outer radius. It ignores touches, so a finger on it still reaches the
  // wheel.
  SceneObject& grip = F::Node(wheel, "Grip", kCenter, Vec2(0.0f, -180.0f), Vec2(60.0f));
  grip.AddComponent<Image>(Color::Rgb(Palette::kAccent), "ui/circle").raycastTarget = false;
  auto& steering = wheel.AddComponent<SteeringWheelControl>();
  steering.wheelPicture = wheelPicture;
  steering.gripMark = grip;
  controls.steeringWheel = steering;
  // The spokes are drawn on the picture but need the steering control, so they are added after it
  // exists.
  wheelPicture.AddComponent<WheelSpokes>().wheel = steering;

  SceneObject& stickGroup = Group(screen, "Joystick");
  controls.joystickGroup = stickGroup;
  FadesForKeys(controls, stickGroup);
  SceneObject& stickBase = F::Node(stickGroup, "Base", kBottomLeft, Vec2(70.0f, -60.0f), Vec2(380.0f));
  stickBase.AddComponent<Image>(Color::Rgb(Palette::kPanel, 0.55f), "ui/circle");
  SceneObject& knob = F::Node(stickBase, "Knob", kCenter, Vec2(0.0f), Vec2(160.0f));
  knob.AddComponent<Image>(Color{1.0f, 1.0f, 1.0f, 0.9f}, "ui/circle").raycastTarget = false;
  // The control sits on the base and the knob ignores touches, so a drag may start anywhere on the
  // base. The knob can move 190 - 80 = 110 units from the centre before it crosses the rim.
  auto& stick = stickBase.AddComponent<JoystickControl>();
  stick.knob = knob;
  controls.joystick = stick;

  SceneObject& tiltGroup = Group(screen, "Tilt");
  controls.tiltGroup = tiltGroup;
  FadesForKeys(controls, tiltGroup);
  SceneObject& tiltTrack = F::Node(tiltGroup, "Indicator", kBottomLeft, Vec2(60.0f, -90.0f), Vec2(440.0f, 70.0f));
  F::Panel(tiltTrack).cornerRadius = 35.0f;
  // The marker can travel (440 - 70) / 2 = 185 units to either side and stay within the track.
  // Nothing in this group is pressed; the controls are given the marker to move.
  SceneObject& marker = F::Node(tiltTrack, "Marker", kCenter, Vec2(0.0f), Vec2(70.0f));
  marker.AddComponent<Image>(Color::Rgb(Palette::kAccent), "ui/circle").raycastTarget = false;
  SceneObject& tiltCaption = F::Node(tiltTrack, "Caption", kTop, Vec2(0.0f, -56.0f), Vec2(440.0f, 44.0f));
  F::Label(tiltCaption, "TILT TO STEER", 32.0f, TextAlign::Center, true);
  controls.tiltMarker = marker;

  // --- the HUD component, its widgets and its handlers ---
  auto& hud = screen.AddComponent<Screen_GameplayHUD>();
  hud.text_levelNumber = levelText;
  hud.text_levelTimer = timer;
  // A source of its own on the screen object, apart from the looping alert on the timer text, so
  // HUD sounds and the alert do not share settings.
  hud.audioSource = screen.AddComponent<AudioSource>();
  pauseButton.AddListener(F::Call(hud, &Screen_GameplayHUD::Button_PauseClicked));
  // Offered while the rig stands still with the throttle held.
  Button& backOnRoad = F::LabelledButton(screen, "BackOnRoad", kCenter, Vec2(0.0f, 170.0f), Vec2(820.0f, 110.0f),
                                         Color::Rgb(Palette::kAccent, 0.95f), nullptr,
                                         "STUCK? BACK ON THE ROAD  (BACKSPACE)", 38.0f, F::kInLevelLook);
  backOnRoad.AddListener(F::Call(hud, &Screen_GameplayHUD::Button_BackOnTheRoadClicked));
  backOnRoad.Object().SetActive(false);
  // The prompt is given to the HUD as an object, since showing and hiding it is what changes; the
  // click is already wired above.
  hud.backOnRoadPrompt = backOnRoad.Object();
  hornButton.AddListener(F::Call(hud, &Screen_GameplayHUD::Button_HornClicked));

  parts.hud = &hud;
  parts.controls = &controls;
  parts.instructionText = &instructionText;
  parts.pickFillBar = &fill;
  parts.dragHand = &handImage;
  parts.gearToggle = &gear;
  parts.fuelPanel = &fuel;
  parts.fuelProgressBar = &gaugeFill;
  parts.fuelProgressText = &fuelText;
  parts.fuelTankPanel = &tankPanel;
  parts.timerAlert = &timerAlert;
  // Shown by the screen manager after the start countdown.
  screen.SetActive(false);
  return parts;
}

// Copies the pointers as they stand, so call it on the Parts that Build returned: a default one
// would hand over nulls. The field gearDownButton gets the whole toggle with both faces, not the R
// face alone. The screen, hud, controls and timerAlert pointers are left for the caller to use.
void GameplayHudLayout::Parts::ConnectTo(GameManager& gm) const {
  gm.text_instructionText = instructionText;
  gm.pickFillBar = pickFillBar;
  gm.dragHand = dragHand;
  gm.gearDownButton = gearToggle;
  gm.fuelPanel = fuelPanel;
  gm.fuelProgressBar = fuelProgressBar;
  gm.text_FuelProgress = fuelProgressText;
  gm.fuelTankPanel = fuelTankPanel;
}

}  // namespace rr
