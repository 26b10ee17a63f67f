// Shader compilation and uniform upload.
#include "desktop/gl/GlProgram.h"

#include "desktop/gl/GlApi.h"

#include <algorithm>
#include <cstring>

#include <glm/gtc/type_ptr.hpp>

#include "desktop/gl/GlProgramCache.h"

namespace rr {

// Builds a program from two GLSL sources, or takes its binary from a shared cache, and then feeds
// it uniforms by name. Build tries the cache first; on a miss or a refused binary it compiles both
// stages, links them and offers the result to the cache. A failed Build leaves the id at 0, the
// previous program already deleted. Set writes to whichever program is in use, so Use has to come
// before it.
GlProgram::~GlProgram() {
  if (program) glDeleteProgram(program);
}

static GLuint Compile(GLenum type, const char* source, const char* defines, std::string& error) {
  GLuint s = glCreateShader(type);
  // The #version line must come first: split the source after it.
  const char* body = std::strchr(source, '\n');
  body = body ? body + 1 : source + std::strlen(source);
  const char* parts[3] = {source, defines, body};
  // The first piece goes by length, the others run to their terminating zero (-1). For "#version
  // 300 es" and its newline the length is 16. A source without a newline goes whole into the first
  // piece and leaves the body empty.
  const GLint lengths[3] = {static_cast<GLint>(body - source), -1, -1};
  glShaderSource(s, 3, parts, lengths);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

namespace {
// Shared by all programs and not owned; while it is null, Build neither looks up nor stores
// binaries.
GlProgramCache* binaryCache = nullptr;
}  // namespace

void GlProgram::UseBinaryCache(GlProgramCache* cache) { binaryCache = cache; }

std::string GlProgram::DriverName() {
  std::string name;
  for (GLenum e : {GL_VENDOR, GL_RENDERER, GL_VERSION, GL_SHADING_LANGUAGE_VERSION}) {
    const char* s = reinterpret_cast<const char*>(glGetString(e));
    // glGetString can return null, which must not be appended to a string.
    name += s ? s : "?";
    name += '|';
  }
  return name;
}

bool GlProgram::Build(const char* vs, const char* fs, std::string& error, const char* defines) {
  if (!defines) defines = "";
  if (program) glDeleteProgram(program);
  program = 0;
  fromCache = false;
  // Locations belong to one linked program, so the remembered ones go with the old id.
  byAddress.clear();
  byName.clear();
  std::string sources;
  if (binaryCache) {
    // The defines are in the key because they make different programs from one source. The zero
    // bytes mark where each part ends, so text moved from one part to the next gives another key.
    sources = std::string(vs) + '\0' + defines + '\0' + fs;
    if (auto binary = binaryCache->Find(sources)) {
      program = glCreateProgram();
      // The binary carries the attribute locations set in Link, so none are bound here. Whether
      // the driver took it shows in the link status.
      glProgramBinary(program, binary->format, binary->bytes.data(), static_cast<GLsizei>(binary->bytes.size()));
      GLint ok = 0;
      glGetProgramiv(program, GL_LINK_STATUS, &ok);
      if (ok) {
        fromCache = true;
        return true;
      }
      // Refused (a driver update, say): built from the sources below and stored again.
      glDeleteProgram(program);
      program = 0;
      binaryCache->Forget(sources);
    }
  }
  GLuint v = Compile(GL_VERTEX_SHADER, vs, defines, error);
  if (!v) return false;
  GLuint f = Compile(GL_FRAGMENT_SHADER, fs, defines, error);
  if (!f) {
    glDeleteShader(v);
    return false;
  }
  if (!Link(v, f, error)) return false;
  if (binaryCache) {
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length > 0) {
      GlProgramCache::Binary binary;
      binary.bytes.resize(static_cast<size_t>(length));
      GLenum format = 0;
      GLsizei written = 0;
      glGetProgramBinary(program, length, &written, &format, binary.bytes.data());
      // The driver may write fewer bytes than it announced, and only those written belong in the
      // cache.
      binary.bytes.resize(static_cast<size_t>(std::max(0, written)));
      binary.format = format;
      binaryCache->Store(sources, binary);
    }
  }
  return true;
}

// Takes over both shaders and deletes them on success and failure alike, so the caller must not
// use them afterwards.
bool GlProgram::Link(GLuint v, GLuint f, std::string& error) {
  program = glCreateProgram();
  glAttachShader(program, v);
  glAttachShader(program, f);
  // Attribute locations take effect at linking, so they are bound before it. The fixed numbers let
  // one vertex layout serve different programs.
  glBindAttribLocation(program, 0, "a_position");
  glBindAttribLocation(program, 1, "a_normal");
  glBindAttribLocation(program, 2, "a_uv");
  glBindAttribLocation(program, 3, "a_color");
  if (binaryCache) glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
  glLinkProgram(program);
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    error = std::string("link: ") + log;
    glDeleteProgram(program);
    program = 0;
    return false;
  }
  return true;
}

void GlProgram::Use() const { glUseProgram(program); }

int GlProgram::Location(const char* name) {
  for (const auto& [address, loc] : byAddress)
    if (address == name) return loc;
  int loc = -1;
  bool known = false;
  for (const auto& [text, l] : byName)
    if (text == name) {
      loc = l;
      known = true;
      break;
    }
  if (!known) {
    loc = glGetUniformLocation(program, name);
    // A missing uniform's -1 is remembered too. glUniform ignores that location, so setting a name
    // the driver has optimised away does nothing.
    byName.emplace_back(name, loc);
  }
  // The same text can sit at a second address, in another source file for one. It is found by text
  // once and added here, so the next call ends in the first loop.
  byAddress.emplace_back(name, loc);
  return loc;
}

void GlProgram::Set(const char* name, int v) { glUniform1i(Location(name), v); }
void GlProgram::Set(const char* name, float v) { glUniform1f(Location(name), v); }
void GlProgram::Set(const char* name, const Vec2& v) { glUniform2fv(Location(name), 1, glm::value_ptr(v)); }
void GlProgram::Set(const char* name, const Vec3& v) { glUniform3fv(Location(name), 1, glm::value_ptr(v)); }
void GlProgram::Set(const char* name, const Vec4& v) { glUniform4fv(Location(name), 1, glm::value_ptr(v)); }
// glm stores matrices by column, as GL expects, so no transpose is asked for.
void GlProgram::Set(const char* name, const Mat4& m) { glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(m)); }

}  // namespace rr
