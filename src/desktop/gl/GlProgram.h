// A linked GLSL ES 3.0 program with cached uniform locations.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Math.h"

namespace rr {

class GlProgramCache;

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // Compiles and links; on failure `error` holds the driver's log. `defines` (lines such as
  // "#define TEXTURED\n") go in after each source's #version line, so one source gives variants.
  bool Build(const char* vertexSource, const char* fragmentSource, std::string& error, const char* defines = "");
  // Programs built from now on come from this cache when it holds them, and go into it when
  // they are compiled (null: no cache). The cache must outlive the builds.
  static void UseBinaryCache(GlProgramCache* cache);
  // Whether the last Build took the program from the cache.
  bool FromCache() const { return fromCache; }
  // The current context's GL vendor, renderer and versions, in one line: what a binary is for.
  static std::string DriverName();
  void Use() const;
  unsigned Id() const { return program; }

  // `name` must be a string literal (or live as long as the program): it is remembered by address.
  void Set(const char* name, int v);
  void Set(const char* name, float v);
  void Set(const char* name, const Vec2& v);
  void Set(const char* name, const Vec3& v);
  void Set(const char* name, const Vec4& v);
  void Set(const char* name, const Mat4& m);

 private:
  int Location(const char* name);
  bool Link(unsigned vertexShader, unsigned fragmentShader, std::string& error);
  unsigned program = 0;
  bool fromCache = false;
  // Locations by the address of the name (so a frame looks them up without allocating or comparing
  // text), and by its text for a name first seen at a new address.
  std::vector<std::pair<const char*, int>> byAddress;
  std::vector<std::pair<std::string, int>> byName;
};

}  // namespace rr
