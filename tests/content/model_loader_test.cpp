// The model reader: every shipped model loads within its budget with the nodes the game looks for,
// and a damaged file is refused with its name and the reason.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "SourceDir.h"
#include "content/ModelLoader.h"

namespace rr {
namespace {

namespace fs = std::filesystem;
using Detail = ModelLoader::Detail;

// A file that can't be opened gives an empty vector rather than an error, so callers have to check
// the size.
std::vector<uint8_t> ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A glTF binary of one JSON and one BIN chunk.
std::vector<uint8_t> Glb(const nlohmann::json& json, std::vector<uint8_t> bin) {
  // Both chunks are padded to a multiple of 4 bytes, as the format requires: the JSON with spaces,
  // which a parser skips, and the binary data with zeros. The 66 bytes from Triangle become 68.
  std::string text = json.dump();
  while (text.size() % 4) text += ' ';
  while (bin.size() % 4) bin.push_back(0);
  std::vector<uint8_t> out;
  // Writes the low byte first, as glTF binaries store their integers: 12 becomes 0C 00 00 00.
  // Shifting makes this independent of the machine's own byte order.
  auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i))); };
  out.insert(out.end(), {'g', 'l', 'T', 'F'});
  u32(2);
  // The total counts the 12-byte file header and an 8-byte header before each chunk. It is taken
  // after the padding, so it matches the bytes really written.
  u32(static_cast<uint32_t>(12 + 8 + text.size() + 8 + bin.size()));
  u32(static_cast<uint32_t>(text.size()));
  u32(0x4E4F534A);
  out.insert(out.end(), text.begin(), text.end());
  u32(static_cast<uint32_t>(bin.size()));
  u32(0x004E4942);
  out.insert(out.end(), bin.begin(), bin.end());
  return out;
}

// One triangle's model with the given three indices (unsigned shorts) and colours of linear 0.5.
std::vector<uint8_t> Triangle(std::array<uint16_t, 3> indices) {
  // Three blocks back to back: 3 positions of 3 floats (36 bytes), 3 colours of 4 shorts (24) and
  // 3 indices (6). They start at 0, 36 and 60, and the buffer views below must repeat these
  // offsets and lengths.
  std::vector<uint8_t> bin(36 + 24 + 6);
  const float pos[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  std::memcpy(bin.data(), pos, 36);
  // The colour accessor is normalized, so a short is read as its value / 65535: 32768 gives about
  // 0.5 for red, green and blue, and 65535 gives an alpha of 1.
  const uint16_t half = 32768, one = 65535;
  for (int v = 0; v < 3; ++v)
    for (int c = 0; c < 4; ++c) std::memcpy(bin.data() + 36 + v * 8 + c * 2, c == 3 ? &one : &half, 2);
  // The indices go in unchecked, so a caller can build a file that is well formed except for an
  // index past the last vertex.
  std::memcpy(bin.data() + 60, indices.data(), 6);
  const nlohmann::json json = {
      {"asset", {{"version", "2.0"}}},
      {"scene", 0},
      {"scenes", {{{"nodes", {0}}}}},
      {"nodes", {{{"name", "Body"}, {"mesh", 0}, {"translation", {1.0, 2.0, 3.0}}}}},
      {"materials", {{{"name", "Metal"}}}},
      {"meshes", {{{"name", "Body"},
                   {"primitives", {{{"attributes", {{"POSITION", 0}, {"COLOR_0", 1}}}, {"indices", 2}, {"material", 0}}}}}}},
      {"buffers", {{{"byteLength", bin.size()}}}},
      {"bufferViews", {{{"buffer", 0}, {"byteOffset", 0}, {"byteLength", 36}},
                       {{"buffer", 0}, {"byteOffset", 36}, {"byteLength", 24}},
                       {{"buffer", 0}, {"byteOffset", 60}, {"byteLength", 6}}}},
      {"accessors", {{{"bufferView", 0}, {"componentType", 5126}, {"count", 3}, {"type", "VEC3"},
                      {"min", {0, 0, 0}}, {"max", {1, 1, 0}}},
                     {{"bufferView", 1}, {"componentType", 5123}, {"normalized", true}, {"count", 3}, {"type", "VEC4"}},
                     {{"bufferView", 2}, {"componentType", 5123}, {"count", 3}, {"type", "SCALAR"}}}},
  };
  return Glb(json, bin);
}

TEST(ModelLoader, EveryShippedModelLoadsWithinItsBudget) {
  const fs::path root = RIGRUN_SOURCE_DIR;
  int checked = 0;
  for (const auto& entry : fs::directory_iterator(root / "content/models")) {
    if (entry.path().extension() != ".glb") continue;
    std::string name = entry.path().stem().string();
    const bool low = name.ends_with("_low");
    // Load takes the name and the detail apart, so the four characters of the suffix come off:
    // "truck_1_low" becomes "truck_1" with Detail::Low.
    if (low) name.erase(name.size() - 4);
    const Detail detail = low ? Detail::Low : Detail::Full;
    const ContentResult<Model> r = ModelLoader::Load(root, name, detail);
    ASSERT_TRUE(r.Ok()) << r.error;
    EXPECT_GT(r.value.Triangles(), 0u) << name;
    EXPECT_LE(r.value.Triangles(), ModelLoader::Budget(name, detail)) << name;
    // Trucks and trailers carry their body, their wheels and a collider; cargo draws something.
    if (name.starts_with("truck") || name.starts_with("trailer")) {
      for (const char* node : {"Body", "Wheel_0", "Wheel_0_Tyre", "Collider", "TailLight_L"})
        EXPECT_NE(r.value.Find(node), nullptr) << entry.path().filename() << " has no " << node;
    }
    if (name.starts_with("truck"))
      for (const char* node : {"Headlight_L", "FifthWheel", "SteeringWheel"})
        EXPECT_NE(r.value.Find(node), nullptr) << entry.path().filename() << " has no " << node;
    // Places and houses draw one Place node; roadside props one Prop node.
    const bool place = name.starts_with("place_") || name.starts_with("house_") || name.starts_with("building_");
    const bool vehicle = name.starts_with("truck") || name.starts_with("trailer") || name.starts_with("cargo");
    if (!vehicle) EXPECT_NE(r.value.Find(place ? "Place" : "Prop"), nullptr) << entry.path().filename();
    for (const ModelNode& n : r.value.nodes)
      for (const auto& p : n.primitives) {
        // Colours and normals run parallel to the positions, one per vertex, so a shorter array
        // would be read past its end by code that uses the same index for all three.
        ASSERT_EQ(p->colors.size(), p->positions.size());
        ASSERT_EQ(p->normals.size(), p->positions.size());
      }
    ++checked;
  }
  // Without this count the test would pass on a folder with no models in it, as the loop would
  // check nothing.
  EXPECT_GE(checked, 34) << "the trucks', trailers' and cargo's files at least";
}

TEST(ModelLoader, ReadsNodesSurfacesAndDisplayColours) {
  const std::vector<uint8_t> glb = Triangle({0, 1, 2});
  const ContentResult<Model> r = ModelLoader::Parse(glb, "test.glb", 10);
  ASSERT_TRUE(r.Ok()) << r.error;
  const ModelNode* body = r.value.Find("Body");
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->translation, Vec3(1.0f, 2.0f, 3.0f));
  ASSERT_EQ(body->primitives.size(), 1u);
  const ModelPrimitive& p = *body->primitives[0];
  // The material in the fixture carries nothing but its name, so the surface has to come from
  // that.
  EXPECT_EQ(p.surface, ModelSurface::Metal);
  EXPECT_EQ(p.Triangles(), 1u);
  EXPECT_EQ(p.boundsMax, Vec3(1.0f, 1.0f, 0.0f));
  // Linear 0.5 is display 0.735.
  EXPECT_NEAR(p.colors[0].r, 0.735f, 0.002f);
  EXPECT_FLOAT_EQ(p.colors[0].a, 1.0f);
}

// The damaged bytes go straight to Parse under a made-up path, so the file named in the error must
// be the one passed in. Each case has its own budget, which keeps the triangle count from being
// the reason except where that is the point.
TEST(ModelLoader, RefusesDamagedFilesWithTheFileAndTheReason) {
  const fs::path root = RIGRUN_SOURCE_DIR;
  const std::vector<uint8_t> truck = ReadBytes(root / "content/models/truck_1.glb");
  ASSERT_GT(truck.size(), 1000u);
  // Half of the file still starts with the glTF header, so it gets past the check that refuses the
  // next two cases and fails for its missing data.
  const std::vector<uint8_t> truncated(truck.begin(), truck.begin() + static_cast<long>(truck.size() / 2));
  // This is valid glTF JSON but without the binary container, which the reader insists on.
  const std::string text = "{\"asset\": {\"version\": \"2.0\"}}";
  const std::vector<uint8_t> notGltf(text.begin(), text.end());
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    size_t budget;
    const char* reason;
  };
  const Case cases[] = {
      {"truncated", truncated, 3800, "not a usable glTF file"},
      {"not glTF", notGltf, 3800, "not a glTF binary file"},
      {"empty", {}, 3800, "not a glTF binary file"},
      {"over budget", truck, 1000, "over the budget of 1,000"},
      {"index out of range", Triangle({0, 1, 7}), 10, "index 7 out of range (3 vertices)"},
  };
  for (const Case& c : cases) {
    const ContentResult<Model> r = ModelLoader::Parse(c.bytes, "content/models/damaged.glb", c.budget);
    // Stops here if the bytes were accepted, since the error read below exists only after a
    // failure.
    ASSERT_FALSE(r.Ok()) << c.what;
    EXPECT_EQ(r.error->File(), "content/models/damaged.glb") << c.what;
    EXPECT_NE(r.Message().find(c.reason), std::string::npos) << c.what << ": " << r.Message();
  }
  // A missing file can only be met through Load, which builds the path from the name. The whole
  // message is compared here, not just a part of it.
  const ContentResult<Model> missing = ModelLoader::Load(root, "truck_99", Detail::Full);
  ASSERT_FALSE(missing.Ok());
  EXPECT_EQ(missing.Message(), "content/models/truck_99.glb: no such model file");
}

}  // namespace
}  // namespace rr
