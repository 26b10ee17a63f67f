// Shader programs kept on disk between runs: a stored binary comes back only whole, for the same
// sources and driver; any damaged or foreign file is removed instead of handed to the driver, and a
// binary the driver refuses is built again from the sources and stored afresh.
#include <gtest/gtest.h>

#include "desktop/gl/GlApi.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "desktop/HiddenGlWindow.h"
#include "desktop/gl/GlProgram.h"
#include "desktop/gl/GlProgramCache.h"

namespace rr {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk. A missing file gives an empty vector, the same
// as an empty one.
std::vector<uint8_t> ReadAll(const fs::path& f) {
  std::ifstream in(f, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
// Truncates first, so a shortened version leaves no old tail behind. The stream closes on return,
// before the next lookup reads the file.
void WriteAll(const fs::path& f, const std::vector<uint8_t>& bytes) {
  std::ofstream out(f, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Clears what an earlier run left but does not create the folder; Store has to do that. Each test
// passes its own name, so they do not delete each other's files.
fs::path FreshDir(const std::string& name) {
  const fs::path dir = fs::path(RIGRUN_TEST_BINARY_DIR) / name;
  fs::remove_all(dir);
  return dir;
}

TEST(GlProgramCache, AStoredBinaryComesBackForItsSourcesAndDriverOnly) {
  const fs::path dir = FreshDir("program-cache-files");
  const GlProgramCache cache(dir, "driver A");
  const GlProgramCache::Binary binary{7, {1, 2, 3, 4, 5, 6, 7, 8, 9}};
  EXPECT_FALSE(cache.Find("sources").has_value()) << "nothing stored yet";
  ASSERT_TRUE(cache.Store("sources", binary));
  const auto back = cache.Find("sources");
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->format, 7u);
  EXPECT_EQ(back->bytes, binary.bytes);
  EXPECT_FALSE(cache.Find("other sources").has_value());
  // A second cache over the same folder that differs only in the driver's name. The count below
  // also shows that these misses left the stored file in place.
  EXPECT_FALSE(GlProgramCache(dir, "driver B").Find("sources").has_value());
  // No temporary file is left beside it.
  int files = 0;
  // A .bin file adds 1 and anything else 100, so one binary with one leftover gives 101, and only
  // a single .bin alone gives 1.
  for (const auto& e : fs::directory_iterator(dir)) files += e.path().extension() == ".bin" ? 1 : 100;
  EXPECT_EQ(files, 1);
}

TEST(GlProgramCache, ADamagedOrForeignFileIsRemovedNotHandedOut) {
  const fs::path dir = FreshDir("program-cache-damaged");
  const GlProgramCache cache(dir, "driver A");
  const GlProgramCache::Binary binary{7, std::vector<uint8_t>(64, 0xab)};
  struct Row {
    const char* damage;
    std::function<void(std::vector<uint8_t>&)> apply;
  };
  // The last row's offset is 8 + 8 + 4 + 8 + 4 = 32 for the start of the length field, plus 3 for
  // its fourth byte. The second 8 in front of the format is the length of "driver A", so another
  // driver name would move the field.
  const Row rows[] = {
      {"a flipped byte in the binary", [](auto& b) { b[b.size() / 2] ^= 0x01; }},
      {"the last byte cut off", [](auto& b) { b.pop_back(); }},
      {"all but the first bytes cut off", [](auto& b) { b.resize(5); }},
      {"an empty file", [](auto& b) { b.clear(); }},
      {"a byte too many", [](auto& b) { b.push_back(0); }},
      {"another magic", [](auto& b) { b[0] = 'X'; }},
      // magic 8, sources hash 8, driver name 4 + 8, format 4: then the binary's length.
      {"a length field far past the end", [](auto& b) { b[8 + 8 + 4 + 8 + 4 + 3] = 0x7f; }},
  };
  for (const Row& r : rows) {
    // Stored anew for each row, because the lookup in the row before must have deleted the file.
    ASSERT_TRUE(cache.Store("sources", binary)) << r.damage;
    const fs::path file = cache.FileFor("sources");
    std::vector<uint8_t> bytes = ReadAll(file);
    r.apply(bytes);
    WriteAll(file, bytes);
    EXPECT_FALSE(cache.Find("sources").has_value()) << r.damage;
    EXPECT_FALSE(fs::exists(file)) << r.damage << ": left in place";
  }
  // Another driver's file put under this driver's name: its own record says whose it is.
  const GlProgramCache other(dir, "driver B");
  ASSERT_TRUE(other.Store("sources", binary));
  // The moved file is whole and its sources match, so the driver name recorded inside is the only
  // thing that can give it away.
  fs::rename(other.FileFor("sources"), cache.FileFor("sources"));
  EXPECT_FALSE(cache.Find("sources").has_value());
  EXPECT_FALSE(fs::exists(cache.FileFor("sources")));
}

TEST(GlProgramCache, AFolderThatCannotBeMadeOnlyLosesTheCache) {
  const fs::path dir = FreshDir("program-cache-blocked");
  // FreshDir has removed the path itself; its parent must exist before a plain file can be written
  // there.
  fs::create_directories(dir.parent_path());
  WriteAll(dir, {1});  // a file where the folder would go
  const GlProgramCache cache(dir / "programs", "driver A");
  // A cache folder below a plain file cannot be created. Store must answer false without throwing,
  // and the lookup after it is an ordinary miss.
  EXPECT_FALSE(cache.Store("sources", {7, {1, 2, 3}}));
  EXPECT_FALSE(cache.Find("sources").has_value());
  fs::remove(dir);
}

constexpr const char* kVertex = R"(#version 300 es
in vec3 a_position;
uniform mat4 u_mvp;
void main() { gl_Position = u_mvp * vec4(a_position, 1.0); }
)";
// GLSL ES has no default float precision in fragment shaders, so the precision line is required.
// u_color is really used, since a driver may drop an unused uniform and its location would then be
// -1.
constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
uniform vec4 u_color;
out vec4 colour;
void main() { colour = u_color; }
)";

class DesktopProgramsInAWindow : public HiddenGlWindowTest {
 protected:
  void SetUp() override {
    HiddenGlWindowTest::SetUp();
    // A skip inside the base SetUp returns only from that function. Without this check the GL
    // calls below would run with no window and no context.
    if (IsSkipped()) return;
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    if (formats == 0) GTEST_SKIP() << "the driver keeps no program binaries";
  }
  void TearDown() override {
    // GlProgram holds a plain pointer to a cache that is local to the test body, so it is cleared
    // here before another test can build a program.
    GlProgram::UseBinaryCache(nullptr);
    HiddenGlWindowTest::TearDown();
  }
  // Builds the test program; true when it links and has its uniforms.
  static bool Works(GlProgram& p, bool& fromCache) {
    std::string error;
    const bool built = p.Build(kVertex, kFragment, error, "#define UNUSED 1\n");
    fromCache = p.FromCache();
    GLint linked = 0;
    // linked stays 0 when the build failed, so the program's id is not queried in that case.
    if (built) glGetProgramiv(p.Id(), GL_LINK_STATUS, &linked);
    // A missing uniform has location -1. The attribute must be at exactly 0, which the shader text
    // does not ask for, so the build has to arrange it and a cached binary has to keep it.
    return built && linked && glGetUniformLocation(p.Id(), "u_color") >= 0 &&
           glGetUniformLocation(p.Id(), "u_mvp") >= 0 && glGetAttribLocation(p.Id(), "a_position") == 0;
  }
};

// Four builds of the same sources, each in its own block so that the program before it is already
// destroyed: built, taken from the cache, built again after the stored binary is spoiled, and
// taken from the cache once more.
TEST_F(DesktopProgramsInAWindow, TheSecondBuildComesFromTheCacheAndARefusedBinaryIsBuiltAgain) {
  const fs::path dir = FreshDir("program-cache-gl");
  GlProgramCache cache(dir, GlProgram::DriverName());
  GlProgram::UseBinaryCache(&cache);
  bool fromCache = true;
  {
    GlProgram first;
    ASSERT_TRUE(Works(first, fromCache));
    EXPECT_FALSE(fromCache);
  }
  {
    GlProgram second;
    ASSERT_TRUE(Works(second, fromCache));
    EXPECT_TRUE(fromCache);
  }
  // A whole, well-framed file whose binary is garbage to the driver.
  const std::string sources = std::string(kVertex) + '\0' + "#define UNUSED 1\n" + '\0' + kFragment;
  // The key must equal the one Build uses, byte for byte: vertex source, defines and fragment
  // source with a zero character between them. A different key would find nothing and stop the
  // test here.
  auto good = cache.Find(sources);
  ASSERT_TRUE(good.has_value());
  // Format and size stay the same, and Store frames the new bytes properly, so the cache hands
  // them out and the refusal has to come from the driver.
  std::fill(good->bytes.begin(), good->bytes.end(), uint8_t{0x5a});
  ASSERT_TRUE(cache.Store(sources, *good));
  {
    GlProgram third;
    ASSERT_TRUE(Works(third, fromCache)) << "built from the sources";
    EXPECT_FALSE(fromCache);
  }
  {
    GlProgram fourth;
    ASSERT_TRUE(Works(fourth, fromCache));
    EXPECT_TRUE(fromCache) << "the rebuilt program was stored again";
  }
}

}  // namespace
}  // namespace rr
