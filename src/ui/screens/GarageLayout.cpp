/*
 * Builds the garage in two halves: the flat screen on the canvas, and a 3D showcase of trucks with
 * an orbiting camera in the world. Build comes first, because BuildShowcase fills in the
 * Screen_Garage it returns with the trucks, the showcase and the drag camera. Buttons call
 * straight into that screen component, which also holds the texts, bars and buttons it has to
 * update. Locked and owned trucks use different widgets in the same places, so what is visible
 * depends on the screen's state.
 */
#include "ui/screens/GarageLayout.h"

#include <string>

#include "platform/camera/DragCamera.h"
#include "platform/camera/MoveCamera.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "progress/AppDataManager.h"
#include "ui/framework/MenuKeys.h"
#include "ui/framework/PressConfirm.h"
#include "ui/framework/TopBar.h"
#include "ui/framework/UiFactory.h"
#include "ui/screens/MenuShowcase.h"
#include "ui/screens/Screen_Garage.h"

namespace rr {

namespace {

// Where the truck stands and where the camera looks: left of the truck, so that it shows right of
// the info panel.
constexpr Vec3 kTurntable{0.0f, 0.0f, 0.0f};
constexpr Vec3 kFocus{3.2f, 1.6f, 0.0f};
constexpr float kStartPitch = 14.0f;
// The trucks stand with their fronts three-quarters towards the camera.
constexpr float kDisplayYaw = 145.0f;

// One performance row: its name over a track with the fill.
Image& BarRow(SceneObject& panel, const char* name, const char* label, float y) {
  // Rows are 90 high and placed 100 apart, leaving 10 between them. Inside a row the name takes
  // the top 44 and the track the bottom 30, with 16 free between. The fill is returned so that the
  // screen can set its amount.
  SceneObject& row = UiFactory::Node(panel, name, {0.0f, 0.0f}, {24, y}, {572, 90});
  UiFactory::Caption(row, "Name", {0.0f, 0.0f}, {0, 0}, {572, 44}, label, 34, TextAlign::Left, true);
  SceneObject& track = UiFactory::Node(row, "Track", {0.0f, 1.0f}, {0, 0}, {572, 30});
  track.AddComponent<Image>(Color{1, 1, 1, 0.18f}, "ui/rounded").raycastTarget = false;
  Image& fill = UiFactory::Fill(track, "Fill").AddComponent<Image>(Color::Rgb(Palette::kAccent), "ui/rounded");
  fill.fillMethod = FillMethod::Horizontal;
  fill.raycastTarget = false;
  return fill;
}

}  // namespace

Screen_Garage& GarageLayout::Build(SceneObject& canvas, MenuKeys& keys) {
  SceneObject& s = UiFactory::Screen(canvas, "Garage", ZorScreenName::Garage, true);
  auto& screen = s.AddComponent<Screen_Garage>();

  // Left, above the bottom bar: name, category and the four bars.
  SceneObject& info = UiFactory::Node(s, "Info", {0.0f, 0.0f}, {40, 220}, {620, 620});
  UiFactory::Panel(info);
  screen.vehicleName =
      UiFactory::Caption(info, "Name", {0.0f, 0.0f}, {24, 20}, {572, 90}, "", 64, TextAlign::Left, true);
  screen.vehicleCategory =
      UiFactory::Caption(info, "Category", {0.0f, 0.0f}, {24, 110}, {572, 56}, "", 38, TextAlign::Left);
  screen.speedFillBar = BarRow(info, "Speed", "Speed", 190);
  screen.accelFillBar = BarRow(info, "Acceleration", "Acceleration", 290);
  screen.handlingFillBar = BarRow(info, "Handling", "Handling", 390);
  // The field is called nosFillBar, but the row it drives is captioned Brakes.
  screen.nosFillBar = BarRow(info, "Brakes", "Brakes", 490);

  // The arrows flank the truck.
  Button& left = UiFactory::SquareButton(s, "Left", {0.0f, 0.5f}, {720, -20}, 150, "ui/arrow-left");
  left.AddListener(UiFactory::Call(screen, &Screen_Garage::Button_LeftClicked));
  Button& right = UiFactory::SquareButton(s, "Right", {1.0f, 0.5f}, {-40, -20}, 150, "ui/arrow-right");
  right.AddListener(UiFactory::Call(screen, &Screen_Garage::Button_RightClicked));

  // A locked truck: the lock with its price over the truck, buy and watch bottom right.
  SceneObject& lock = UiFactory::Node(s, "Lock", {1.0f, 0.0f}, {-40, 220}, {560, 130});
  UiFactory::Panel(lock);
  UiFactory::Picture(lock, "Icon", {0.0f, 0.5f}, {24, 0}, {90, 90}, "ui/lock");
  UiFactory::Picture(lock, "Coin", {0.0f, 0.5f}, {150, 0}, {80, 80}, "ui/coin");
  screen.vehiclePriceText =
      UiFactory::Caption(lock, "Price", {0.0f, 0.5f}, {250, 0}, {290, 100}, "", 72, TextAlign::Left, true);
  // The whole panel is handed over, so the lock, coin and price show and hide as one.
  screen.lockSprite = lock;

  // Buy has the same place and size as Next below, and WatchVideo shares its place with Select and
  // the Selected mark. Each spot is meant for one of them at a time. Buy reaches 500 from the
  // right edge and WatchVideo starts at 530, which leaves 30 between.
  Button& buy = UiFactory::LabelledButton(s, "Buy", {1.0f, 1.0f}, {-40, -40}, {460, 170}, Color::Rgb(Palette::kGo),
                                          "ui/coin", "BUY", 64);
  buy.AddListener(UiFactory::Call(screen, &Screen_Garage::Button_BuyVehicleClicked));
  screen.buyButton = buy.Object();
  Button& watch = UiFactory::LabelledButton(s, "WatchVideo", {1.0f, 1.0f}, {-530, -40}, {420, 150},
                                            Color::Rgb(Palette::kSecondary), "ui/video", "", 48);
  watch.AddListener(UiFactory::Call(screen, &Screen_Garage::Button_WatchVideoAds));
  screen.button_WatchVideo = watch.Object();
  // The label is looked up by its child name, so renaming it in the factory would leave
  // text_WatchAds unset.
  if (auto* label = watch.Object().Find("Label")) screen.text_WatchAds = *label->GetComponent<Text>();

  // An owned truck: select it, or go on with it.
  Button& next = UiFactory::LabelledButton(s, "Next", {1.0f, 1.0f}, {-40, -40}, {460, 170}, Color::Rgb(Palette::kGo),
                                           "ui/play", "LET'S GO", 64);
  next.AddListener(UiFactory::Call(screen, &Screen_Garage::Button_NextClicked));
  screen.nextButton = next.Object();
  Button& select = UiFactory::LabelledButton(s, "Select", {1.0f, 1.0f}, {-530, -40}, {420, 150},
                                             Color::Rgb(Palette::kSecondary), "ui/truck", "SELECT", 48);
  select.AddListener(UiFactory::Call(screen, &Screen_Garage::Button_SelectClicked));
  screen.selectButton = select.Object();
  // A plain panel without a listener: it marks the chosen truck and cannot be pressed.
  SceneObject& selected = UiFactory::Node(s, "Selected", {1.0f, 1.0f}, {-530, -40}, {420, 150});
  UiFactory::Panel(selected, Color::Rgb(Palette::kPanel, 0.9f));
  UiFactory::Picture(selected, "Icon", {0.0f, 0.5f}, {24, 0}, {80, 80}, "ui/check", Color::Rgb(Palette::kGo));
  UiFactory::Caption(selected, "Label", {0.0f, 0.5f}, {120, 0}, {280, 100}, "SELECTED", 44, TextAlign::Center, true);
  screen.selectedMark = selected;

  keys.primaryButtons[ZorScreenName::Garage] = next;
  keys.standIns[ZorScreenName::Garage] = {buy};
  // From the keyboard or a gamepad, a buy the player can pay asks first.
  buy.Object().AddComponent<PressConfirm>().question = [garage = Ref<Screen_Garage>(screen)](const SceneObject&) {
    const Screen_Garage* g = garage.Get();
    const VehicleRef truck = g ? g->currentVehicle : VehicleRef();
    if (!truck || AppDataManager::COINS(g->GetWorld()) < truck->vehiclePrice) return std::string();
    return "Buy " + truck->vehicleName + " for " + TopBar::WithThousands(truck->vehiclePrice) + " coins?";
  };
  return screen;
}

SceneObject& GarageLayout::BuildShowcase(World& world, SceneObject& camera,
                                         const std::vector<ObjectTemplate>& displayTrucks, Screen_Garage& garage) {
  SceneObject& showcase = world.CreateObject("GarageShowcase");
  showcase.transform.SetPosition(kTurntable);
  SceneObject& floor = showcase.CreateChild("Floor");
  // The disc is 0.3 high and its centre is lowered by 0.15, so its top lies at height 0, where the
  // trucks stand.
  floor.AddComponent<MeshRenderer>(MeshKind::Cylinder, Vec3(14.0f, 0.3f, 14.0f), Material{Color::Rgb(0x3a4654)});
  floor.transform.SetLocalPosition({0.0f, -0.15f, 0.0f});
  SceneObject& turntable = showcase.CreateChild("Turntable");
  // Trucks are added hidden and in list order, so an index into garageVehicles matches
  // displayTrucks. A second call would append another set.
  for (size_t i = 0; i < displayTrucks.size(); ++i) {
    SceneObject& truck = displayTrucks[i].Instantiate(world, &turntable);
    truck.transform.SetLocalEulerAngles({0.0f, kDisplayYaw, 0.0f});
    truck.SetActive(false);
    garage.garageVehicles.emplace_back(truck);
  }
  garage.showcase = showcase;

  auto& orbit = camera.AddComponent<MoveCamera>();
  orbit.target = turntable;
  orbit.isGarage = true;
  orbit.orbitFocus = kFocus;
  orbit.orbitRadius = 9.0f;
  const float pitch = glm::radians(kStartPitch);
  const float d = orbit.distance * orbit.orbitRadius;
  // Places the camera at distance d from the focus, raised by the start pitch. Since sine and
  // cosine squared add up to 1, the pitch does not alter the distance; with d = 9 the offset is
  // about 2.18 up and 8.73 back. The same pitch in the angles below tilts the view down onto the
  // focus.
  camera.transform.SetPosition(kFocus + Vec3(0.0f, std::sin(pitch), -std::cos(pitch)) * d);
  camera.transform.SetEulerAngles({kStartPitch, 0.0f, 0.0f});
  auto& drag = camera.AddComponent<DragCamera>();
  drag.cm = orbit;
  garage.dragCamera = drag;
  // Added last, as it needs both the garage screen and the orbit set up above.
  auto& menu = camera.AddComponent<MenuShowcase>();
  menu.garage = garage;
  menu.orbit = orbit;
  return showcase;
}

}  // namespace rr
