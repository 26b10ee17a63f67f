// Texture creation and lookup.
#include "desktop/render/TextureCache.h"

#include "desktop/gl/GlApi.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <future>

#include "desktop/image/ImageFiles.h"
#include "desktop/image/MipChain.h"
#include "platform/application/Application.h"
#include "platform/core/Workers.h"
#include "platform/render/TextureNames.h"

namespace rr {

// Hands out GL textures for material names, sprite paths and zone marks, uploading each on first
// request and keeping it in a map until this destructor. Materials and marks try their map, then a
// picture made ahead, then make one on the spot; sprites skip the middle step. Painting and mip
// levels may run on worker threads, but GL calls stay on the thread with the context, which must
// still be current here. A picture that came out empty is stored with id 0, so it isn't tried
// again.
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

namespace {
unsigned UploadWith(const PixelImage& img, const std::vector<MipChain::Level>* smaller, bool repeat, bool mipmaps,
                    bool trilinear) {
  // Returns before a GL name is generated, so id 0 reliably means there is no texture.
  if (img.Empty()) return 0;
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  if (mipmaps && smaller) {
    MipChain::Upload(img.rgba.data(), img.width, img.height, 4, GL_RGBA8, GL_RGBA, *smaller);
  } else if (mipmaps) {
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
    // Only level 0 exists here; a mipmap filter would leave the texture incomplete and it would
    // not sample properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  }
  return t;
}

TextureCache::Made WithLevels(PixelImage img) {
  TextureCache::Made m;
  if (!img.Empty()) m.smaller = MipChain::Smaller(img.rgba.data(), img.width, img.height, 4);
  // Moved only after the levels have been computed from its pixels.
  m.image = std::move(img);
  return m;
}
}  // namespace

unsigned TextureCache::Upload(const PixelImage& img, bool repeat, bool mipmaps, bool trilinear) {
  return UploadWith(img, nullptr, repeat, mipmaps, trilinear);
}

unsigned TextureCache::Upload(const Made& made, bool repeat, bool trilinear) {
  return UploadWith(made.image, &made.smaller, repeat, true, trilinear);
}

// Blocks until the workers have run through every job, including pictures nobody asked for.
TextureCache::Ahead::~Ahead() {
  for (auto& w : workers) w.wait();
}

std::shared_ptr<TextureCache::Ahead> TextureCache::MakeAhead(int threads) {
  auto ahead = std::make_shared<Ahead>();
  struct Job {
    std::function<PixelImage()> paint;
    std::promise<Made> done;
  };
  // The list is filled before any worker starts, as growing it later would move jobs that threads
  // are using. Each worker's lambda shares ownership of the list and the counter.
  auto jobs = std::make_shared<std::vector<Job>>();
  for (std::string_view name : TextureNames::Procedural) {
    const std::string n(name);
    jobs->push_back({[n] { return ProceduralTextures::Make(n); }, {}});
    ahead->materials.emplace(n, jobs->back().done.get_future().share());
  }
  // Walks the enum by value from just after None up to and including Parking, so marks must stay
  // contiguous between those two.
  for (int m = static_cast<int>(ZoneMark::None) + 1; m <= static_cast<int>(ZoneMark::Parking); ++m) {
    jobs->push_back({[m] { return ProceduralTextures::ZoneMarkImage(static_cast<rr::ZoneMark>(m)); }, {}});
    ahead->marks.emplace(m, jobs->back().done.get_future().share());
  }
  auto next = std::make_shared<std::atomic<size_t>>(0);
  for (int t = 0; t < std::max(1, threads); ++t)
    ahead->workers.push_back(std::async(std::launch::async, [jobs, next] {
      // fetch_add gives each index to one worker only: with two, they take 0 and 1, and whichever
      // finishes first takes 2. A worker stops at the first index past the end.
      for (size_t i; (i = next->fetch_add(1)) < jobs->size();) {
        Job& job = (*jobs)[i];
        try {
          job.done.set_value(WithLevels(job.paint()));
        } catch (...) {
          // The exception reaches whoever calls get() on this picture, and the worker carries on
          // with the remaining jobs.
          job.done.set_exception(std::current_exception());
        }
      }
    }));
  return ahead;
}

namespace {
// Takes the picture made ahead under `key` out of `made`, if it is there.
template <class Map, class Key>
std::shared_future<TextureCache::Made> Take(Map& made, const Key& key) {
  // Stays invalid when the key is not there; callers test valid() to decide whether to make the
  // picture themselves.
  std::shared_future<TextureCache::Made> f;
  if (auto it = made.find(key); it != made.end()) {
    f = std::move(it->second);
    made.erase(it);
  }
  return f;
}
}  // namespace

std::shared_future<TextureCache::Made> TextureCache::TakeAhead(const std::string& name) {
  return ahead ? Take(ahead->materials, name) : std::shared_future<Made>{};
}

std::shared_future<TextureCache::Made> TextureCache::TakeAhead(rr::ZoneMark mark) {
  return ahead ? Take(ahead->marks, static_cast<int>(mark)) : std::shared_future<Made>{};
}

void TextureCache::SetTrilinear(bool on) {
  if (on == trilinear) return;
  trilinear = on;
  ++changes;
  const GLint filter = on ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
  // Refilters textures already uploaded, leaving the last one bound to GL_TEXTURE_2D. The white
  // pixel is left out because it has no mip levels.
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

PixelImage TextureCache::MaterialImage(const std::string& name) const {
  PixelImage img = ProceduralTextures::Make(name);
  // A procedural picture wins over a file of the same name. Files are looked up under textures/
  // first, then by the name as given.
  if (img.Empty() && app) {
    std::string file = app->ResourceFile("textures/" + name);
    if (file.empty()) file = app->ResourceFile(name);
    if (!file.empty()) img = ImageFiles::Load(file);
  }
  return img;
}

TextureCache::Made TextureCache::MadeMaterial(const std::string& name) const { return WithLevels(MaterialImage(name)); }

const TextureCache::Entry& TextureCache::AddMaterial(const std::string& name, const Made& made) {
  Entry e;
  e.id = Upload(made, true, trilinear);
  e.size = Vec2(static_cast<float>(made.image.width), static_cast<float>(made.image.height));
  // References into a std::map survive later insertions, so callers may hold the entry while other
  // textures are added.
  return materials.emplace(name, e).first->second;
}

const TextureCache::Entry& TextureCache::Material(const std::string& name) {
  auto it = materials.find(name);
  if (it != materials.end()) return it->second;
  // get() waits here if a worker is still painting this picture.
  if (auto made = TakeAhead(name); made.valid()) return AddMaterial(name, made.get());
  return AddMaterial(name, MadeMaterial(name));
}

void TextureCache::Prefetch(const std::vector<const std::string*>& names) {
  std::vector<const std::string*> missing;
  for (const std::string* n : names)
    if (!n->empty() && !materials.contains(*n) &&
        std::none_of(missing.begin(), missing.end(), [n](const std::string* m) { return *m == *n; }))
      missing.push_back(n);
  // Those made ahead are (nearly) ready; the rest are made side by side now.
  std::vector<std::shared_future<Made>> made;
  size_t toMake = 0;
  for (const std::string* n : missing) {
    // An invalid future is pushed too, so that made[i] always belongs to missing[i].
    made.push_back(TakeAhead(*n));
    if (!made.back().valid()) ++toMake;
  }
  // All the work is started before the first get() below, otherwise the pictures would be made in
  // turn. With three missing and one made ahead, toMake is 2 and both go to workers; with two made
  // ahead it is 1, and that one runs inside get().
  for (size_t i = 0; i < missing.size(); ++i)
    if (!made[i].valid()) {
      const std::string* n = missing[i];
      // One alone is made as soon, and as fast, on this thread.
      made[i] = toMake < 2 ? std::async(std::launch::deferred, [this, n] { return MadeMaterial(*n); }).share()
                           : Workers::Start([this, n] { return MadeMaterial(*n); }).share();
    }
  // Uploads stay on this thread, which holds the GL context.
  for (size_t i = 0; i < missing.size(); ++i) AddMaterial(*missing[i], made[i].get());
}

const TextureCache::Entry& TextureCache::Sprite(const std::string& resource) {
  auto it = sprites.find(resource);
  if (it != sprites.end()) return it->second;
  PixelImage img;
  // Past the allowance the shared pending entry is returned without being stored, so a later frame
  // asks again. With generatedPerFrame at 2, the third new picture waits until BeginFrame resets
  // the count.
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
  auto ahead = TakeAhead(mark);
  const Made made = ahead.valid() ? ahead.get() : WithLevels(ProceduralTextures::ZoneMarkImage(mark));
  // The single width fills both components of the size, as marks are taken to be square.
  Entry e{Upload(made, false, trilinear), Vec2(static_cast<float>(made.image.width))};
  return marks.emplace(static_cast<int>(mark), e).first->second;
}

unsigned TextureCache::White() {
  if (!white) {
    PixelImage img;
    img.width = img.height = 1;
    img.rgba = {255, 255, 255, 255};
    // Made without mipmaps, so SetTrilinear has nothing to change on it.
    white = Upload(img, true, false);
  }
  return white;
}

}  // namespace rr
