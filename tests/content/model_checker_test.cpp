// The models against the truck files: the shipped ones agree, and a wheel moved, a collider
// changed or a damaged model file each give a line naming the model file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "SourceDir.h"
#include "content/ModelChecker.h"

namespace rr {
namespace {

namespace fs = std::filesystem;

std::string Lines(const std::vector<ContentError>& errors) {
  std::string s;
  for (const auto& e : errors) s += e.Line() + "\n";
  return s;
}

TEST(ModelChecker, ShippedModelsAgreeWithTheirTruckFiles) {
  const std::vector<ContentError> findings = ModelChecker::CheckAll(RIGRUN_SOURCE_DIR);
  EXPECT_TRUE(findings.empty()) << Lines(findings);
}

// Each case damages one value in its own copy of the shipped description, so no case builds on
// another. The model files stay as shipped, and both details must report the difference.
TEST(ModelChecker, AMovedWheelOrChangedColliderIsNamedForBothDetails) {
  TruckTemplateLoader trucks(RIGRUN_SOURCE_DIR);
  const auto shipped = trucks.Description("content/trucks/truck_1.json");
  ASSERT_EQ(shipped->model, "truck_1");
  struct Case {
    const char* what;
    void (*damage)(TruckTemplateLoader::TruckDescription&);
    const char* field;
  };
  const Case cases[] = {
      {"wheel moved", [](TruckTemplateLoader::TruckDescription& d) { d.tuning.wheels[2].position.z -= 0.3f; }, "Wheel_2"},
      {"collider grown", [](TruckTemplateLoader::TruckDescription& d) { d.tuning.chassisSize.y += 0.4f; }, "Collider"},
      {"collider off the body", [](TruckTemplateLoader::TruckDescription& d) {
         // Half of the added length also goes into the centre: the rear face moves by 2.0 - 4.0 /
         // 2 = 0 and the front face by 2.0 + 4.0 / 2 = 4.0, so the box grows at one end only.
         d.tuning.chassisSize.z += 4.0f;
         d.tuning.chassisCenter.z += 2.0f;
       }, "Body"},
  };
  for (const Case& c : cases) {
    TruckTemplateLoader::TruckDescription d = *shipped;
    d.trailers.clear();
    c.damage(d);
    const std::vector<ContentError> findings = ModelChecker::CheckTruck(RIGRUN_SOURCE_DIR, d);
    // Findings for other fields are left out, as one change may raise several. The exact
    // comparison then asks for one finding per file, the full model first.
    std::vector<std::string> files;
    for (const auto& e : findings)
      if (e.Field() == c.field) files.push_back(e.File());
    EXPECT_EQ(files, (std::vector<std::string>{"content/models/truck_1.glb", "content/models/truck_1_low.glb"}))
        << c.what << ":\n" << Lines(findings);
  }
}

TEST(ModelChecker, ADamagedModelFileIsRefusedWithTheReason) {
  // The process id keeps test processes that run at the same time out of each other's folder.
  const fs::path root = fs::temp_directory_path() / ("rigrun-model-checker-" + std::to_string(::getpid()));
  fs::create_directories(root / "content/models");
  for (const char* name : {"truck_1.glb", "truck_1_low.glb"}) {
    std::ifstream in(fs::path(RIGRUN_SOURCE_DIR) / "content/models" / name, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Only the full model is cut. The low one is copied whole, so the single finding expected
    // below also shows that it still passes.
    if (std::string(name) == "truck_1.glb") bytes.resize(bytes.size() / 3);
    std::ofstream(root / "content/models" / name, std::ios::binary) << bytes;
  }
  TruckTemplateLoader trucks(RIGRUN_SOURCE_DIR);
  TruckTemplateLoader::TruckDescription d = *trucks.Description("content/trucks/truck_1.json");
  d.trailers.clear();
  const std::vector<ContentError> findings = ModelChecker::CheckTruck(root, d);
  // Removed before the assertions, because a failing ASSERT returns at once and would leave the
  // folder behind.
  fs::remove_all(root);
  ASSERT_EQ(findings.size(), 1u) << Lines(findings);
  EXPECT_EQ(findings[0].File(), "content/models/truck_1.glb");
  EXPECT_NE(findings[0].Message().find("not a usable glTF file"), std::string::npos) << findings[0].Line();
}

}  // namespace
}  // namespace rr
