// Texture creation and lookup.
#include "desktop/TextureCache.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <future>

#include "desktop/ImageFiles.h"
#include "desktop/MipChain.h"
#include "platform/application/Application.h"

namespace rr {

// Makes textures on first request and keeps them, in one map per kind, until the cache is
// destroyed. A request looks in its map and on a miss gets pixels from a generator or a file,
// passes them to Upload and stores the id with the size. An image that cannot be had is stored
// with id 0, so it is not searched for again. GL calls stay on the calling thread, which needs the
// context current, at destruction too; only Prefetch's pixel work goes to other threads.
TextureCache::~TextureCache() {
  auto drop = [](auto& m) {
    for (auto& [k, e] : m)
      if (e.id) glDeleteTextures(1, &e.id);
  };
  drop(materials);
  drop(sprites);
  drop(marks);
  if (white) glDeleteTextures(1, &white);
}

// The caller owns the returned id, and the new texture stays bound. An empty image gives 0 without
// a GL call.
unsigned TextureCache::Upload(const PixelImage& img, bool repeat, bool mipmaps, bool trilinear) {
  if (img.Empty()) return 0;
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  if (mipmaps) {
    MipChain::Upload(img.rgba.data(), img.width, img.height, 4, GL_RGBA8, GL_RGBA);
  } else {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
  }
  const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  if (mipmaps) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
  } else {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  }
  return t;
}

// The filter is kept in each texture, so those already made are rebound and changed one by one.
// The white texture has no mipmaps and is left out.
void TextureCache::SetTrilinear(bool on) {
  if (on == trilinear) return;
  trilinear = on;
  ++changes;
  const GLint filter = on ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
  auto apply = [filter](auto& m) {
    for (auto& [k, e] : m)
      if (e.id) {
        glBindTexture(GL_TEXTURE_2D, e.id);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
      }
  };
  apply(materials);
  apply(sprites);
  apply(marks);
}

// A procedural picture wins over a file of the same name; files are tried under textures/ first,
// then by the bare name. Prefetch runs this on several threads at once, so it must not touch GL or
// the maps.
PixelImage TextureCache::MaterialImage(const std::string& name) const {
  PixelImage img = ProceduralTextures::Make(name);
  if (img.Empty() && app) {
    std::string file = app->ResourceFile("textures/" + name);
    if (file.empty()) file = app->ResourceFile(name);
    if (!file.empty()) img = ImageFiles::Load(file);
  }
  return img;
}

// The name must not be in the map yet: emplace would keep the old entry and the new texture's id
// would be lost. Map nodes do not move, so the returned reference stays good while others are
// added.
const TextureCache::Entry& TextureCache::AddMaterial(const std::string& name, const PixelImage& img) {
  Entry e;
  e.id = Upload(img, true, true, trilinear);
  e.size = Vec2(static_cast<float>(img.width), static_cast<float>(img.height));
  return materials.emplace(name, e).first->second;
}

const TextureCache::Entry& TextureCache::Material(const std::string& name) {
  auto it = materials.find(name);
  if (it != materials.end()) return it->second;
  return AddMaterial(name, MaterialImage(name));
}

void TextureCache::Prefetch(const std::vector<const std::string*>& names) {
  std::vector<const std::string*> missing;
  // Repeated names are dropped here because a second AddMaterial for one name would break its
  // rule.
  for (const std::string* n : names)
    if (!n->empty() && !materials.contains(*n) &&
        std::none_of(missing.begin(), missing.end(), [n](const std::string* m) { return *m == *n; }))
      missing.push_back(n);
  if (missing.size() < 2) return;  // one is made as soon, and as fast, when it is first drawn
  // The workers hold pointers taken from the argument, so those strings must live until this
  // returns. The uploads follow the order of the names, whichever picture is ready first.
  std::vector<std::future<PixelImage>> made;
  for (const std::string* n : missing)
    made.push_back(std::async(std::launch::async, [this, n] { return MaterialImage(*n); }));
  // Uploads stay on this thread, which holds the GL context.
  for (size_t i = 0; i < missing.size(); ++i) AddMaterial(*missing[i], made[i].get());
}

const TextureCache::Entry& TextureCache::Sprite(const std::string& resource) {
  auto it = sprites.find(resource);
  if (it != sprites.end()) return it->second;
  PixelImage img;
  // The pending entry is returned without being stored, so the name is tried again on a later
  // call, after BeginFrame has reset the count. With an allowance of 2, the third new picture of a
  // frame waits.
  if (app && GeneratedSprites::IsGenerated(resource)) {
    // Painted by the game: uploaded once, the first time it is drawn (within the frame's allowance).
    if (generatedThisFrame >= generatedPerFrame) return pendingEntry;
    ++generatedThisFrame;
    if (const PixelImage* pixels = app->generatedSprites ? app->generatedSprites->Pixels(resource) : nullptr)
      img = *pixels;
  } else if (app)
    if (std::string file = app->ResourceFile(resource); !file.empty()) img = ImageFiles::Load(file);
  Entry e;
  e.id = Upload(img, false, true, trilinear);
  e.size = Vec2(static_cast<float>(img.width), static_cast<float>(img.height));
  return sprites.emplace(resource, e).first->second;
}

const TextureCache::Entry& TextureCache::ZoneMark(rr::ZoneMark mark) {
  auto it = marks.find(static_cast<int>(mark));
  if (it != marks.end()) return it->second;
  const PixelImage img = ProceduralTextures::ZoneMarkImage(mark);
  Entry e{Upload(img, false, true, trilinear), Vec2(static_cast<float>(img.width))};
  return marks.emplace(static_cast<int>(mark), e).first->second;
}

unsigned TextureCache::White() {
  if (!white) {
    PixelImage img;
    img.width = img.height = 1;
    img.rgba = {255, 255, 255, 255};
    // A single texel looks the same at every scale, so mipmaps would add nothing.
    white = Upload(img, true, false);
  }
  return white;
}

}  // namespace rr
