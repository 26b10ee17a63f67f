// Draws the 3D world from the active camera: lit meshes nearest first, the ground, the sky where
// nothing covers it, zones as parking boxes with their marks, soft contact shadows under bodies,
// and particles. Meshes outside the view are skipped.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "desktop/gl/GlProgram.h"
#include "desktop/render/GlMesh.h"
#include "desktop/render/GlModelMesh.h"
#include "desktop/render/TextureCache.h"
#include "platform/render/Frustum.h"
#include "platform/render/Material.h"
#include "platform/render/QualityLevel.h"

namespace rr {

class World;
class MeshRenderer;
class SceneObject;

// One corner of a camera-facing particle quad.
struct ParticleVertex {
  Vec3 position;
  Vec2 uv;
  Vec4 color;
};
class SceneLighting;

struct RenderStats {
  int meshes = 0;
  int zones = 0;
  int shadows = 0;
  int particles = 0;
  int culled = 0;  // meshes and zones left out as outside the view
};

class SceneRenderer {
 public:
  explicit SceneRenderer(TextureCache& textures) : textures(textures) {}
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Builds shaders and meshes; needs the GL context current.
  bool Init(std::string& error);
  // Draws into the current framebuffer of `viewport` pixels; `upsideDown` puts the top of the view
  // in the framebuffer's first row (for a copy into the window that flips it back).
  void Render(World& world, Vec2 viewport, bool upsideDown = false);
  const RenderStats& Stats() const { return stats; }

 private:
  struct View {
    Mat4 view{1.0f}, projection{1.0f}, viewProjection{1.0f};
    Vec3 eye{0.0f};
    Mat4 decalPull{1.0f};  // world to world: towards the eye along its lines of sight (decals)
    Frustum frustum;
  };
  void SetupView(World& world, Vec2 viewport, bool upsideDown);
  void DrawSky(const SceneLighting& light);
  // The sky's far hills and cloud layer, set on the clouded sky's program.
  void SetSkyLayers(const SceneLighting& light);
  // The lit programs with the headlights' beam, the clouded sky: built on first use; false when
  // the driver refuses one (the look goes without).
  bool BuildLooksPrograms(bool headlights, bool clouds);
  // This frame's lamps: how dark it is, whether the truck brakes, where its headlights shine.
  void FindLights(World& world, const SceneLighting& light, const QualityLevel& quality);
  // The headlights' beam from the lamps found among this frame's meshes.
  void AimHeadlights();
  // How bright a lamp surface glows this frame (its emissive scaled).
  float LampGlow(const MeshRenderer& lamp) const;
  // A mesh too small to show at that distance at this quality.
  static bool FarSmallProp(float radius, float distance, const QualityLevel& quality);
  void BeginLit(const SceneLighting& light);
  // The lit program with or without a texture and fog, made current.
  GlProgram& UseLit(bool textured, bool fog = true);
  // UseLit for the material, with the model's uniforms and the material's texture set.
  GlProgram& UseMaterial(const Mat4& model, const Mat4& normalMatrix, const Material& material, bool twoSided, bool fog);
  void DrawMesh(const GlMesh& mesh, const Mat4& model, const Material& material, bool twoSided, bool fog = true);
  // A level plane seen from both sides, without fog where it is nearer than the fog's start.
  void DrawPlane(const Mat4& model, const Material& material);
  void DrawGround(const SceneLighting& light);
  void DrawZone(const MeshRenderer& zone, float time);
  void DrawShadows(World& world, const SceneLighting& light);
  void DrawParticles(World& world, float share);
  struct ShadowGroup;
  // A rigid body's shadow cast along the sun onto the ground at groundY; false when the sun is too
  // low for one (the blob stands in).
  bool DrawCastShadow(const ShadowGroup& g, float groundY, float strength, const SceneLighting& light);
  const GlMesh& MeshFor(int kind) const { return *meshes[static_cast<size_t>(kind)]; }
  // A model primitive's GPU copy, uploaded the first time it is drawn.
  const GlModelMesh& ModelMeshFor(const ModelPrimitive& primitive);
  // The box a renderer's mesh fills, as the unit box under a matrix: the model matrix itself for
  // the unit meshes, the primitive's bounds under it for a model's.
  static Mat4 MeshBounds(const MeshRenderer& mr, const Mat4& model);
  // A unit mesh or a model primitive, lit.
  void DrawRenderer(const MeshRenderer& mr, const Mat4& model, bool twoSided, bool fog);

  TextureCache& textures;
  GlProgram lit[8];  // plain, textured; then both with fog; then the four with the headlights' beam
  GlProgram sky, skyClouds, sun, particles;  // skyClouds: with far hills and clouds
  GlProgram* current = nullptr;
  std::vector<std::unique_ptr<GlMesh>> meshes;
  std::unique_ptr<GlMesh> skyDome;
  std::unordered_map<const ModelPrimitive*, std::unique_ptr<GlModelMesh>> modelMeshes;
  float lowestSky = -1.5707963f;  // radians: the sky's lowest elevation this frame
  // sunVao has no attributes: the sun's square is made in its vertex shader.
  unsigned particleVao = 0, particleVbo = 0, sunVao = 0, planeVao = 0, planeVbo = 0;
  float fogStart = 0.0f;  // of this frame's light
  View view;
  bool haveView = false;
  // Kept from frame to frame so that a frame allocates nothing once they have grown.
  struct ShadowGroup {
    SceneObject* root = nullptr;
    Mat4 fromWorld{1.0f};  // the root's world matrix inverted
    Vec3 min{1e9f}, max{-1e9f};
  };
  std::vector<std::pair<const MeshRenderer*, Mat4>> casters;
  std::vector<ShadowGroup> groups;
  std::unordered_map<const SceneObject*, size_t> groupIndex;
  std::vector<ParticleVertex> particleVertices;
  std::vector<MeshVertex> planeVertices;  // of the plane being drawn, cut where the fog starts
  std::vector<const std::string*> textureNames;  // of the meshes drawn this frame
  RenderStats stats;
  struct Looks {
    float dark = 0.0f;       // 0 by day .. 1 at night
    float lampBoost = 1.0f;  // lamps' emissive scale
    float clouds = 0.0f;     // the cloud layer's cover
    float time = 0.0f;
    bool braking = false;
    float headStrength = 0.0f;  // 0: no beam
    Vec3 headPosition{0.0f}, headDirection{0.0f, 0.0f, 1.0f};
    Vec3 headlightSum{0.0f};
    int headlights = 0;
    float shadowDistance = 120.0f;
    bool groundDetail = true;
  } looks;
};

}  // namespace rr
