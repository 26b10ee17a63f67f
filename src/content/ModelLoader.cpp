// The glTF reading is tinygltf's (built here without its image readers: models carry no
// textures); everything it hands over is checked again before it is used, since a file's
// accessors may point anywhere.
#include "content/ModelLoader.h"

#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#define TINYGLTF_NO_INCLUDE_STB_IMAGE
#define TINYGLTF_NO_INCLUDE_STB_IMAGE_WRITE
#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>

#include "content/ContentError.h"

namespace rr {

namespace {

// Far more than any budget: a file that claims more is refused before anything is copied.
constexpr size_t kMaxFileBytes = 16u << 20;
constexpr size_t kMaxNodes = 512;

[[noreturn]] void Refuse(const std::string& file, const std::string& where, const std::string& why) {
  throw ContentError(file, where, why);
}

// Commas go in from the right, so one insertion does not shift the next position: 1234567 takes
// one at 4, then one at 1, giving 1,234,567. Three digits or fewer get none.
std::string Thousands(size_t n) {
  std::string s = std::to_string(n);
  for (int i = static_cast<int>(s.size()) - 3; i > 0; i -= 3) s.insert(static_cast<size_t>(i), ",");
  return s;
}

// Applies the sRGB transfer curve, as glTF vertex colours are linear: 0.5 becomes about 0.735. The
// clamp comes first to keep a negative base out of pow.
float ToDisplay(float linear) {
  linear = std::clamp(linear, 0.0f, 1.0f);
  return linear <= 0.0031308f ? linear * 12.92f : 1.055f * std::pow(linear, 1.0f / 2.4f) - 0.055f;
}

// Reads the file's accessors with every offset checked against its buffer.
class Reader {
 public:
  Reader(const tinygltf::Model& gltf, const std::string& file) : gltf(gltf), file(file) {}

  // Each element of the accessor as `width` floats (normalised integers to 0..1).
  std::vector<float> Floats(int index, int width, const std::string& where) const {
    const tinygltf::Accessor& a = Accessor(index, where);
    const int components = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type));
    // Three components are let through where four are asked for, so an RGB colour can be read as
    // RGBA. An unknown type gives a negative count and is refused here, before it is used in a
    // size.
    if (components != width && !(width == 4 && components == 3))
      Refuse(file, where, "expected " + std::to_string(width) + " components, not " + std::to_string(components));
    const int size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
    if (size <= 0) Refuse(file, where, "unknown component type");
    // Data must come before Stride: it checks the buffer view index that Stride then uses
    // unchecked.
    const uint8_t* data = Data(a, static_cast<size_t>(size * components), where);
    const size_t stride = Stride(a, static_cast<size_t>(size * components));
    // Filling with 1 supplies a missing fourth component: two RGB elements at width 4 give eight
    // floats, of which out[3] and out[7] stay 1, an opaque alpha.
    std::vector<float> out(a.count * static_cast<size_t>(width), 1.0f);
    for (size_t i = 0; i < a.count; ++i)
      for (int c = 0; c < components; ++c) {
        // The value is copied with memcpy because an offset or stride from the file need not be
        // aligned for its type.
        const uint8_t* p = data + i * stride + static_cast<size_t>(c * size);
        float v = 0.0f;
        switch (a.componentType) {
          case TINYGLTF_COMPONENT_TYPE_FLOAT: std::memcpy(&v, p, 4); break;
          case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            uint16_t u;
            std::memcpy(&u, p, 2);
            v = a.normalized ? u / 65535.0f : u;
            break;
          }
          case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: v = a.normalized ? *p / 255.0f : *p; break;
          default: Refuse(file, where, "unsupported component type " + std::to_string(a.componentType));
        }
        if (!std::isfinite(v)) Refuse(file, where, "a value that is not a number");
        out[i * static_cast<size_t>(width) + static_cast<size_t>(c)] = v;
      }
    return out;
  }

  // Widens the file's indices to 32 bits. Their values are not compared with the vertex count
  // here; ReadPrimitive does that.
  std::vector<uint32_t> Indices(int index, const std::string& where) const {
    const tinygltf::Accessor& a = Accessor(index, where);
    if (a.type != TINYGLTF_TYPE_SCALAR) Refuse(file, where, "indices must be scalars");
    const int size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
    if (size != 1 && size != 2 && size != 4) Refuse(file, where, "unknown index type");
    const uint8_t* data = Data(a, static_cast<size_t>(size), where);
    const size_t stride = Stride(a, static_cast<size_t>(size));
    std::vector<uint32_t> out(a.count);
    for (size_t i = 0; i < a.count; ++i) {
      const uint8_t* p = data + i * stride;
      if (size == 1) out[i] = *p;
      else if (size == 2) {
        uint16_t u;
        std::memcpy(&u, p, 2);
        out[i] = u;
      } else std::memcpy(&out[i], p, 4);
    }
    return out;
  }

  size_t Count(int index, const std::string& where) const { return Accessor(index, where).count; }

 private:
  const tinygltf::Accessor& Accessor(int index, const std::string& where) const {
    if (index < 0 || static_cast<size_t>(index) >= gltf.accessors.size()) Refuse(file, where, "no such accessor");
    const tinygltf::Accessor& a = gltf.accessors[static_cast<size_t>(index)];
    if (a.sparse.isSparse) Refuse(file, where, "sparse accessors are not read");
    // Bounds the count before Data multiplies it by a stride and before a vector is sized by it.
    if (a.count > kMaxFileBytes) Refuse(file, where, "too many elements");
    return a;
  }
  size_t Stride(const tinygltf::Accessor& a, size_t element) const {
    const size_t s = gltf.bufferViews[static_cast<size_t>(a.bufferView)].byteStride;
    return s ? s : element;
  }
  // The first byte of the accessor's data, once all of it is known to lie inside its buffer.
  const uint8_t* Data(const tinygltf::Accessor& a, size_t element, const std::string& where) const {
    // glTF allows an accessor without a buffer view, meaning zeros; here it is refused, as there
    // are no bytes to point to.
    if (a.bufferView < 0 || static_cast<size_t>(a.bufferView) >= gltf.bufferViews.size())
      Refuse(file, where, "no such buffer view");
    const tinygltf::BufferView& v = gltf.bufferViews[static_cast<size_t>(a.bufferView)];
    if (v.buffer < 0 || static_cast<size_t>(v.buffer) >= gltf.buffers.size()) Refuse(file, where, "no such buffer");
    const std::vector<unsigned char>& bytes = gltf.buffers[static_cast<size_t>(v.buffer)].data;
    const size_t stride = v.byteStride ? v.byteStride : element;
    if (stride < element) Refuse(file, where, "stride shorter than an element");
    // The last element needs its own bytes but no full stride after it: three 12-byte positions at
    // stride 16 need 2 * 16 + 12 = 44 bytes, not 48. Zero elements are handled apart, since count
    // - 1 would wrap round.
    const size_t need = a.count == 0 ? 0 : (a.count - 1) * stride + element;
    // Each subtraction stands behind the test that its result is not negative, so the unsigned
    // values cannot wrap. The view must fit its buffer, then the accessor its view.
    if (v.byteOffset > bytes.size() || v.byteLength > bytes.size() - v.byteOffset || a.byteOffset > v.byteLength ||
        need > v.byteLength - a.byteOffset)
      Refuse(file, where, "data reaches past the end of its buffer");
    return bytes.data() + v.byteOffset + a.byteOffset;
  }

  const tinygltf::Model& gltf;
  const std::string& file;
};

// Goes by the material's exact name. A primitive with no material, or with a name not listed here,
// becomes Paint instead of being refused.
ModelSurface SurfaceOf(const tinygltf::Model& gltf, int material) {
  if (material < 0 || static_cast<size_t>(material) >= gltf.materials.size()) return ModelSurface::Paint;
  const std::string& name = gltf.materials[static_cast<size_t>(material)].name;
  if (name == "Metal") return ModelSurface::Metal;
  if (name == "Glass") return ModelSurface::Glass;
  if (name == "Lamp") return ModelSurface::Lamp;
  return ModelSurface::Paint;
}

std::shared_ptr<const ModelPrimitive> ReadPrimitive(const Reader& reader, const tinygltf::Model& gltf,
                                                    const tinygltf::Primitive& prim, const std::string& file,
                                                    const std::string& where) {
  if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1) Refuse(file, where, "only triangles are read");
  const auto position = prim.attributes.find("POSITION");
  if (position == prim.attributes.end()) Refuse(file, where, "no POSITION");
  auto p = std::make_shared<ModelPrimitive>();
  p->surface = SurfaceOf(gltf, prim.material);
  const std::vector<float> pos = reader.Floats(position->second, 3, where + ".POSITION");
  const size_t n = pos.size() / 3;
  p->positions.resize(n);
  for (size_t i = 0; i < n; ++i) p->positions[i] = {pos[3 * i], pos[3 * i + 1], pos[3 * i + 2]};
  // Starting from the first vertex rather than from zero keeps the origin out of the box: x from 2
  // to 3 gives 2 to 3, not 0 to 3. Without vertices the bounds keep the values ModelPrimitive
  // gives them.
  if (n > 0) {
    p->boundsMin = p->boundsMax = p->positions[0];
    for (const Vec3& v : p->positions) {
      p->boundsMin = glm::min(p->boundsMin, v);
      p->boundsMax = glm::max(p->boundsMax, v);
    }
  }
  // A file without NORMAL gets normals pointing straight up, so the list still has one entry per
  // position.
  p->normals.assign(n, Vec3(0.0f, 1.0f, 0.0f));
  if (auto it = prim.attributes.find("NORMAL"); it != prim.attributes.end()) {
    // A shorter list would make the loop below read past the end of nor.
    if (reader.Count(it->second, where) != n) Refuse(file, where + ".NORMAL", "not one per position");
    const std::vector<float> nor = reader.Floats(it->second, 3, where + ".NORMAL");
    for (size_t i = 0; i < n; ++i) p->normals[i] = {nor[3 * i], nor[3 * i + 1], nor[3 * i + 2]};
  }
  p->colors.assign(n, Vec4(1.0f));
  if (auto it = prim.attributes.find("COLOR_0"); it != prim.attributes.end()) {
    if (reader.Count(it->second, where) != n) Refuse(file, where + ".COLOR_0", "not one per position");
    // Read at width 4, so an RGB file gets an alpha of 1. Alpha is clamped but not put through
    // ToDisplay, as the transfer curve is for colour.
    const std::vector<float> col = reader.Floats(it->second, 4, where + ".COLOR_0");
    for (size_t i = 0; i < n; ++i)
      p->colors[i] = {ToDisplay(col[4 * i]), ToDisplay(col[4 * i + 1]), ToDisplay(col[4 * i + 2]),
                      std::clamp(col[4 * i + 3], 0.0f, 1.0f)};
  }
  if (prim.indices >= 0) {
    p->indices = reader.Indices(prim.indices, where + ".indices");
  } else {
    // Without indices the vertices are taken in order, three to a triangle: six vertices give 0 to
    // 5, two triangles.
    p->indices.resize(n);
    for (size_t i = 0; i < n; ++i) p->indices[i] = static_cast<uint32_t>(i);
  }
  if (p->indices.size() % 3 != 0) Refuse(file, where, "index count is not a whole number of triangles");
  // Valid indices run from 0 to n - 1. Positions, normals and colors all have n entries, so an
  // index that passes here fits each of the three.
  for (uint32_t i : p->indices)
    if (i >= n)
      Refuse(file, where, "index " + std::to_string(i) + " out of range (" + std::to_string(n) + " vertices)");
  return p;
}

// Walks the node tree with its own stack and copies the nodes into one flat list, in which a
// parent stands before its children. The first fault throws, so no partly read model is returned.
Model Read(const tinygltf::Model& gltf, const std::string& file, size_t budget) {
  Model model;
  model.file = file;
  const Reader reader(gltf, file);
  // Meshes read so far, by glTF index: nodes with the same mesh share its primitives, and the mesh
  // is read once. References into a std::map stay good when entries are added, so meshOf may
  // return one.
  std::map<int, std::vector<std::shared_ptr<const ModelPrimitive>>> meshes;
  size_t triangles = 0;
  auto meshOf = [&](int index, const std::string& where) -> const std::vector<std::shared_ptr<const ModelPrimitive>>& {
    if (auto it = meshes.find(index); it != meshes.end()) return it->second;
    if (index < 0 || static_cast<size_t>(index) >= gltf.meshes.size()) Refuse(file, where, "no such mesh");
    std::vector<std::shared_ptr<const ModelPrimitive>> prims;
    const tinygltf::Mesh& mesh = gltf.meshes[static_cast<size_t>(index)];
    for (size_t i = 0; i < mesh.primitives.size(); ++i)
      prims.push_back(ReadPrimitive(reader, gltf, mesh.primitives[i], file,
                                    "mesh " + mesh.name + " primitive " + std::to_string(i)));
    return meshes[index] = std::move(prims);
  };

  // Roots: the default scene's, else every node that is no other's child.
  std::vector<int> roots;
  if (!gltf.scenes.empty()) {
    // A default scene that is unset or out of range falls back to the first scene.
    const size_t s = gltf.defaultScene >= 0 && static_cast<size_t>(gltf.defaultScene) < gltf.scenes.size()
                         ? static_cast<size_t>(gltf.defaultScene) : 0;
    roots = gltf.scenes[s].nodes;
  } else {
    std::vector<bool> child(gltf.nodes.size(), false);
    for (const auto& n : gltf.nodes)
      for (int c : n.children)
        if (c >= 0 && static_cast<size_t>(c) < child.size()) child[static_cast<size_t>(c)] = true;
    for (size_t i = 0; i < gltf.nodes.size(); ++i)
      if (!child[i]) roots.push_back(static_cast<int>(i));
  }
  std::vector<bool> seen(gltf.nodes.size(), false);
  std::vector<std::pair<int, int>> todo;  // (glTF node, parent in model.nodes)
  // Pushed in reverse because the stack hands back the last one first: roots 0 and 4 are pushed as
  // 4, 0 and visited as 0, 4.
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) todo.emplace_back(*it, -1);
  while (!todo.empty()) {
    const auto [index, parent] = todo.back();
    todo.pop_back();
    if (index < 0 || static_cast<size_t>(index) >= gltf.nodes.size()) Refuse(file, "nodes", "no such node " + std::to_string(index));
    // A second visit means a cycle, which would keep the walk going, or a second parent, which the
    // single parent index cannot express.
    if (seen[static_cast<size_t>(index)]) Refuse(file, "nodes", "node " + std::to_string(index) + " is reached twice");
    seen[static_cast<size_t>(index)] = true;
    // Tested before the node is added, so 512 nodes pass and the 513th is refused.
    if (model.nodes.size() >= kMaxNodes) Refuse(file, "nodes", "more than " + std::to_string(kMaxNodes) + " nodes");
    const tinygltf::Node& n = gltf.nodes[static_cast<size_t>(index)];
    ModelNode node;
    node.name = n.name;
    node.parent = parent;
    const std::string where = "node " + (n.name.empty() ? std::to_string(index) : n.name);
    // A glTF matrix is stored by columns, as glm's is, so element c * 4 + r goes to m[c][r]. The
    // columns' lengths become the scale, and the columns divided by them the rotation.
    if (n.matrix.size() == 16) {
      Mat4 m;
      for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) m[c][r] = static_cast<float>(n.matrix[static_cast<size_t>(c * 4 + r)]);
      node.translation = Vec3(m[3]);
      node.scale = {glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))};
      // A zero-length column would mean dividing by zero; the rotation is then left as ModelNode
      // sets it.
      if (node.scale.x > 0 && node.scale.y > 0 && node.scale.z > 0)
        node.rotation = glm::quat_cast(glm::mat3(Vec3(m[0]) / node.scale.x, Vec3(m[1]) / node.scale.y, Vec3(m[2]) / node.scale.z));
    } else {
      if (n.translation.size() == 3) node.translation = {n.translation[0], n.translation[1], n.translation[2]};
      // glTF stores a quaternion as x, y, z, w while the constructor takes w first, hence index 3
      // at the front.
      if (n.rotation.size() == 4)
        node.rotation = Quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                             static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2]));
      if (n.scale.size() == 3) node.scale = {n.scale[0], n.scale[1], n.scale[2]};
    }
    for (float v : {node.translation.x, node.translation.y, node.translation.z, node.rotation.w, node.rotation.x,
                    node.rotation.y, node.rotation.z, node.scale.x, node.scale.y, node.scale.z})
      if (!std::isfinite(v) || std::abs(v) > 1e4f) Refuse(file, where, "a transform that is out of range");
    if (n.mesh >= 0) {
      node.primitives = meshOf(n.mesh, where);
      // Triangles are counted per node, not per mesh: a 500-triangle mesh on four nodes counts as
      // 2,000 and breaks a budget of 1,800. The walk stops there, so the plus sign in the message
      // marks a total that may be incomplete.
      for (const auto& p : node.primitives) triangles += p->Triangles();
      if (triangles > budget)
        Refuse(file, "", Thousands(triangles) + "+ triangles, over the budget of " + Thousands(budget));
    }
    // The index this node is about to get. Its children are pushed with it as their parent, so a
    // node's parent index is lower than its own.
    const int self = static_cast<int>(model.nodes.size());
    model.nodes.push_back(std::move(node));
    for (auto it = n.children.rbegin(); it != n.children.rend(); ++it) todo.emplace_back(*it, self);
  }
  // Reached with an empty scene, or without scenes when there are no nodes or each is another's
  // child.
  if (model.nodes.empty()) Refuse(file, "", "no nodes");
  return model;
}

}  // namespace

std::string ModelLoader::File(std::string_view name, Detail detail) {
  return "content/models/" + std::string(name) + (detail == Detail::Low ? "_low" : "") + ".glb";
}

// The prefix decides the triangle limit, and a name that fits none gets the small-prop budget: in
// full detail prop_cone is held to 150, prop_container to 400.
size_t ModelLoader::Budget(std::string_view name, Detail detail) {
  const bool low = detail == Detail::Low;
  if (name.starts_with("truck")) return low ? 1800 : 3800;
  if (name.starts_with("trailer")) return low ? 800 : 1400;
  if (name.starts_with("cargo")) return low ? 600 : 800;
  // docs/ART.md's budgets: whole yards, houses, then the roadside by kind.
  if (name.starts_with("place_")) return low ? 1600 : 4000;
  if (name.starts_with("house_") || name.starts_with("building_")) return low ? 600 : 1500;
  for (std::string_view big : {"tree_", "bush", "rock"})
    if (name.starts_with(big)) return low ? 80 : 300;
  if (name.starts_with("grass_")) return low ? 12 : 24;
  for (std::string_view piece : {"edge_", "prop_tank", "prop_container"})
    if (name.starts_with(piece)) return low ? 150 : 400;
  // Small props: signs, cones, posts, lamps, fence panels, barriers, kerbs, pumps.
  return low ? 60 : 150;
}

ContentResult<Model> ModelLoader::Load(const std::filesystem::path& root, std::string_view name, Detail detail) {
  const std::string file = File(name, detail);
  return GuardedLoad(file, [&] {
    std::ifstream in(root / file, std::ios::binary);
    if (!in) throw ContentError::Unreadable(file, "no such model file");
    // The size is taken from the end of the file before memory is set aside for it; tellg gives -1
    // on failure, which the test below catches.
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0 || static_cast<size_t>(size) > kMaxFileBytes) throw ContentError::Unreadable(file, "not a model file of a usable size");
    in.seekg(0);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) throw ContentError::Unreadable(file, "could not be read");
    ContentResult<Model> r = Parse(bytes, file, Budget(name, detail));
    // Parse hands its error back as a value; throwing it again lets it leave this lambda the same
    // way as the errors above.
    if (r.error) throw *r.error;
    return std::move(r.value);
  });
}

ContentResult<Model> ModelLoader::Parse(std::span<const uint8_t> bytes, const std::string& file, size_t budget) {
  return GuardedLoad(file, [&] {
    // A GLB header is 12 bytes long and starts with these four. The length is tested first so that
    // memcmp does not read past the end.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "glTF", 4) != 0) Refuse(file, "", "not a glTF binary file");
    // Load has tested this already, but Parse can be called directly. The bound also keeps the
    // cast to unsigned below from cutting the size.
    if (bytes.size() > kMaxFileBytes) Refuse(file, "", "too large for a model");
    tinygltf::TinyGLTF gltfReader;
    gltfReader.SetStoreOriginalJSONForExtrasAndExtensions(false);
    tinygltf::Model gltf;
    std::string err, warn;
    if (!gltfReader.LoadBinaryFromMemory(&gltf, &err, &warn, bytes.data(), static_cast<unsigned>(bytes.size()), ""))
      Refuse(file, "", "not a usable glTF file: " + (err.empty() ? std::string("unreadable") : err));
    return Read(gltf, file, budget);
  });
}

}  // namespace rr
