// The 3D pass: a lit program (with and without a texture) for meshes, zones and shadows, a sky
// pass and a particle pass. Their shaders are the files in shaders/ beside this one.
#include "desktop/render/SceneRenderer.h"

#include "desktop/render/FogClearPlane.h"

#include "desktop/gl/GlApi.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include <glm/gtc/matrix_transform.hpp>

#include "desktop/render/shaders/lit.frag.h"
#include "desktop/render/shaders/lit.vert.h"
#include "desktop/render/shaders/particle.frag.h"
#include "desktop/render/shaders/particle.vert.h"
#include "desktop/render/shaders/sky.frag.h"
#include "desktop/render/shaders/sky.vert.h"
#include "desktop/render/shaders/sun.frag.h"
#include "desktop/render/shaders/sun.vert.h"
#include "platform/application/Application.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SceneLighting.h"
#include "platform/vehicle/CarController.h"

namespace rr {
namespace {

Vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

// The normal matrix of a model matrix whose axes are at right angles (rotations and scales, as
// every mesh's is): each axis divided by its squared length, which is the inverse transpose.
Mat4 NormalMatrix(const Mat4& model) {
  Mat4 n(1.0f);
  for (int i = 0; i < 3; ++i) {
    const Vec3 axis{model[i]};
    const float len2 = glm::dot(axis, axis);
    n[i] = Vec4(len2 > 1e-12f ? axis / len2 : Vec3(0.0f), 0.0f);
  }
  return n;
}
Vec4 Rgba(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// How far a level plane (the unit quad on XZ under `model`) reaches round the point over it below
// `eye` in every direction; -1 when it is tilted or not under the eye.
float PlaneReach(const Mat4& model, const Vec3& eye) {
  const Vec3 x{model[0]}, z{model[2]};
  const float lx = glm::length(x), lz = glm::length(z);
  if (lx < 1e-4f || lz < 1e-4f || std::abs(x.y) > 1e-4f * lx || std::abs(z.y) > 1e-4f * lz) return -1.0f;
  const Vec2 p{eye.x - model[3].x, eye.z - model[3].z};
  const float u = std::abs(glm::dot(p, Vec2(x.x, x.z))) / lx, v = std::abs(glm::dot(p, Vec2(z.x, z.z))) / lz;
  return std::min(0.5f * lx - u, 0.5f * lz - v);
}

constexpr const char* kLitDefines[4] = {"", "#define TEXTURED\n", "#define FOG\n", "#define TEXTURED\n#define FOG\n"};

// 0 by day .. 1 at night: a low sun (dusk) or a weak one (night) lights the lamps.
float Darkness(const SkyLight& light) {
  const float elevation = -glm::normalize(light.sunDirection).y;
  return std::clamp(std::max((0.5f - elevation) / 0.3f, (0.6f - light.sunIntensity) / 0.3f), 0.0f, 1.0f);
}

}  // namespace

SceneRenderer::~SceneRenderer() {
  if (particleVbo) glDeleteBuffers(1, &particleVbo);
  if (particleVao) glDeleteVertexArrays(1, &particleVao);
  if (sunVao) glDeleteVertexArrays(1, &sunVao);
  if (planeVbo) glDeleteBuffers(1, &planeVbo);
  if (planeVao) glDeleteVertexArrays(1, &planeVao);
}

bool SceneRenderer::Init(std::string& error) {
  // Plain and textured, each without and with fog (what lies nearer than the fog's start needs none).
  // The four again with the headlights' beam, and the clouded sky, are built when first needed
  // (BuildLooksPrograms): a day level at a default quality never pays for them.
  for (int i = 0; i < 4; ++i)
    if (!lit[i].Build(shaders::kLitVert, shaders::kLitFrag, error, kLitDefines[i])) return false;
  if (!sky.Build(shaders::kSkyVert, shaders::kSkyFrag, error) ||
      !sun.Build(shaders::kSunVert, shaders::kSunFrag, error) ||
      !particles.Build(shaders::kParticleVert, shaders::kParticleFrag, error))
    return false;
  for (MeshKind k : {MeshKind::Box, MeshKind::Cylinder, MeshKind::Plane, MeshKind::Wedge, MeshKind::Sphere,
                     MeshKind::Arrow, MeshKind::Zone}) {
    auto m = std::make_unique<GlMesh>();
    m->Upload(MeshBuilder::Build(k));
    meshes.push_back(std::move(m));
  }
  skyDome = std::make_unique<GlMesh>();
  skyDome->Upload(MeshBuilder::SkyDome());
  glGenVertexArrays(1, &sunVao);
  glGenVertexArrays(1, &planeVao);
  glBindVertexArray(planeVao);
  glGenBuffers(1, &planeVbo);
  glBindBuffer(GL_ARRAY_BUFFER, planeVbo);
  GlMesh::PointAttributes();
  glGenVertexArrays(1, &particleVao);
  glBindVertexArray(particleVao);
  glGenBuffers(1, &particleVbo);
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), reinterpret_cast<void*>(offsetof(ParticleVertex, position)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), reinterpret_cast<void*>(offsetof(ParticleVertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), reinterpret_cast<void*>(offsetof(ParticleVertex, color)));
  glBindVertexArray(0);
  return true;
}

void SceneRenderer::SetupView(World& world, Vec2 viewport, bool upsideDown) {
  const float aspect = viewport.y > 0 ? viewport.x / viewport.y : 1.0f;
  if (const Camera* cam = Camera::Active(world)) {
    view.view = cam->ViewMatrix();
    view.projection = cam->ProjectionMatrix(aspect);
    view.eye = cam->GetTransform().Position();
    haveView = true;
  } else if (!haveView) {
    // No camera yet: a view over the origin, so a bare scene still shows something.
    view.eye = {8.0f, 7.0f, -12.0f};
    view.view = glm::lookAt(view.eye, Vec3(0.0f), kUp);
    view.projection = glm::perspective(glm::radians(55.0f), aspect, 0.3f, 1000.0f);
  } else {
    // Keep the last camera's view, with the new window's aspect.
    const float fovY = 2.0f * std::atan(1.0f / view.projection[1][1]);
    view.projection = glm::perspective(fovY, aspect, 0.3f, 1000.0f);
  }
  // Upside down only on the way to the screen: the projection kept is the camera's.
  const Mat4 flip = glm::scale(Mat4(1.0f), Vec3(1.0f, upsideDown ? -1.0f : 1.0f, 1.0f));
  view.viewProjection = flip * view.projection * view.view;
  view.frustum = Frustum::FromViewProjection(view.viewProjection);
  // Decals (zones, contact shadows) lie a few centimetres over what they are drawn on, and are
  // moved towards the eye along its lines of sight by a thousandth of their distance: they cover
  // the same pixels and still lie clearly nearer in the depth buffer, near and far. A polygon
  // offset would do the same, but a software renderer builds its triangle set-up again for each
  // program drawn with one, a few milliseconds each when the first frame is drawn.
  constexpr float kDecalPull = 1e-3f;
  view.decalPull = glm::translate(Mat4(1.0f), view.eye * kDecalPull) * glm::scale(Mat4(1.0f), Vec3(1.0f - kDecalPull));
}

void SceneRenderer::DrawSky(const SceneLighting& light) {
  // At the far plane behind everything drawn so far: depth-tested, never written.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  GlProgram& sky = looks.clouds > 0.0f ? skyClouds : this->sky;
  sky.Use();
  sky.Set("u_viewProjection", view.viewProjection);
  sky.Set("u_lowest", lowestSky);
  sky.Set("u_top", Rgb(light.skyTop));
  sky.Set("u_horizon", Rgb(light.skyHorizon));
  sky.Set("u_below", Rgb(light.fogColor));
  if (&sky == &skyClouds) SetSkyLayers(light);
  skyDome->Draw();
  // The sun added over the sky (nothing happens when it is out of view: the square is clipped).
  const Vec3 toSun = -glm::normalize(light.sunDirection);
  const Vec3 right = glm::normalize(glm::cross(std::abs(toSun.y) < 0.99f ? kUp : Vec3(1.0f, 0.0f, 0.0f), toSun));
  sun.Use();
  sun.Set("u_viewProjection", view.viewProjection);
  sun.Set("u_toSun", toSun);
  sun.Set("u_right", right);
  sun.Set("u_up", glm::cross(toSun, right));
  sun.Set("u_sunColor", Rgb(light.sunColor));
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
  glBindVertexArray(sunVao);
  glDrawArrays(GL_TRIANGLES, 0, 6);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

void SceneRenderer::SetSkyLayers(const SceneLighting& light) {
  GlProgram& sky = skyClouds;
  // The far hills: the land's green, mostly lost in the haze of the horizon.
  const Vec3 land = Vec3(0.30f, 0.42f, 0.26f) * (Rgb(light.ambientSky) * light.ambientIntensity + Rgb(light.sunColor) * light.sunIntensity * 0.5f);
  sky.Set("u_hills", glm::mix(Rgb(light.skyHorizon), land, looks.groundDetail ? 0.32f : 0.0f));
  sky.Set("u_cloudTexture", 0);
  // Drift with the wind, a texture repeat every few minutes.
  const float drift = looks.time * 0.004f;
  sky.Set("u_clouds", Vec4(looks.clouds, drift, drift * 0.4f, 1.0f));
  sky.Set("u_cloudColor", glm::mix(Rgb(light.skyHorizon), Rgb(light.sunColor), 0.6f) * (1.0f - 0.55f * looks.dark) + Vec3(0.06f));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, textures.Material(std::string(TextureNames::Clouds)).id);
}

bool SceneRenderer::BuildLooksPrograms(bool headlights, bool clouds) {
  std::string error;
  for (int i = 4; headlights && i < 8 && !lit[i].Id(); ++i) {
    const std::string defines = std::string("#define HEADLIGHTS\n") + kLitDefines[i - 4];
    if (!lit[i].Build(shaders::kLitVert, shaders::kLitFrag, error, defines.c_str())) return false;
  }
  if (clouds && !skyClouds.Id() && !skyClouds.Build(shaders::kSkyVert, shaders::kSkyFrag, error, "#define CLOUDS\n"))
    return false;
  return true;
}

void SceneRenderer::FindLights(World& world, const SceneLighting& light, const QualityLevel& quality) {
  looks.dark = Darkness(light);
  looks.clouds = quality.clouds > 0.0f && BuildLooksPrograms(false, true) ? quality.clouds : 0.0f;
  looks.groundDetail = quality.groundDetail;
  looks.time = static_cast<float>(world.time.realTime);
  looks.lampBoost = 1.0f + 2.2f * looks.dark;
  looks.shadowDistance = quality.shadowDistance;
  looks.braking = false;
  looks.headStrength = 0.0f;
  const CarController* car = world.FindComponent<CarController>();
  if (!car) return;
  looks.braking = car->ServiceBrake() > 0.05f || car->input.brake > 0.05f;
  if (!quality.headlights || looks.dark <= 0.05f || !car->engineRunning) return;
  // The beam starts at the front of the truck's body, a little over the road, and dips a little.
  const Transform& t = car->GetTransform();
  looks.headDirection = glm::normalize(t.Rotation() * Vec3(0.0f, -0.08f, 1.0f));
  looks.headPosition = t.TransformPoint(Vec3(0.0f, 1.2f, 3.0f));
  looks.headStrength = BuildLooksPrograms(true, false) ? looks.dark : 0.0f;
  looks.headlightSum = Vec3(0.0f);
  looks.headlights = 0;
}

void SceneRenderer::AimHeadlights() {
  if (looks.headStrength <= 0.0f || looks.headlights == 0) return;
  // From between the lamps the model has, a little behind their faces.
  looks.headPosition = looks.headlightSum / static_cast<float>(looks.headlights) - looks.headDirection * 0.5f;
  for (int i = 4; i < 8; ++i) {
    lit[i].Use();
    lit[i].Set("u_headPosition", Vec4(looks.headPosition, looks.headStrength));
  }
  current = nullptr;
}

bool SceneRenderer::FarSmallProp(float radius, float distance, const QualityLevel& quality) {
  return radius < 1.25f && distance > quality.propDistance;
}

void SceneRenderer::BeginLit(const SceneLighting& light) {
  const float fogRange = std::max(light.fogEnd - light.fogStart, 0.001f);
  fogStart = light.fogStart;
  for (GlProgram& lp : lit) {
    GlProgram* p = &lp;
    if (!p->Id()) continue;
    p->Use();
    p->Set("u_viewProjection", view.viewProjection);
    p->Set("u_toSun", -glm::normalize(light.sunDirection));
    p->Set("u_sunColor", Rgb(light.sunColor) * light.sunIntensity);
    p->Set("u_ambientSky", Rgb(light.ambientSky) * light.ambientIntensity);
    p->Set("u_ambientGround", Rgb(light.ambientGround) * light.ambientIntensity);
    p->Set("u_eye", view.eye);
    p->Set("u_fogColor", Rgb(light.fogColor));
    p->Set("u_fog", Vec2(light.fogStart, 1.0f / fogRange));
    if (p >= &lit[4]) {
      p->Set("u_headPosition", Vec4(looks.headPosition, looks.headStrength));
      p->Set("u_headDirection", looks.headDirection);
    }
  }
  for (GlProgram* p : {&lit[1], &lit[3], &lit[5], &lit[7]}) {
    if (!p->Id()) continue;
    p->Use();  // a uniform is set on the program in use
    p->Set("u_texture", 0);
  }
  // The vertex colour of meshes that have none (every unit mesh): white.
  glVertexAttrib4f(3, 1.0f, 1.0f, 1.0f, 1.0f);
  glActiveTexture(GL_TEXTURE0);
  current = nullptr;
}

GlProgram& SceneRenderer::UseLit(bool textured, bool fog) {
  GlProgram& p = lit[(textured ? 1 : 0) + (fog ? 2 : 0) + (looks.headStrength > 0.0f ? 4 : 0)];
  if (current != &p) {
    p.Use();
    current = &p;
  }
  return p;
}

GlProgram& SceneRenderer::UseMaterial(const Mat4& model, const Mat4& normalMatrix, const Material& m, bool twoSided,
                                      bool fog) {
  const unsigned tex = m.texture.empty() ? 0 : textures.Material(m.texture).id;
  GlProgram& p = UseLit(tex != 0, fog);
  p.Set("u_model", model);
  p.Set("u_normalMatrix", normalMatrix);
  p.Set("u_color", Rgba(m.color));
  p.Set("u_emissive", Rgb(m.emissive));
  p.Set("u_unlit", m.unlit ? 1 : 0);
  p.Set("u_twoSided", twoSided ? 1 : 0);
  p.Set("u_shininess", m.shininess);
  if (tex) {
    p.Set("u_uvScale", m.textureScale);
    p.Set("u_uvOffset", m.textureOffset);
    glBindTexture(GL_TEXTURE_2D, tex);
  }
  return p;
}

void SceneRenderer::DrawMesh(const GlMesh& mesh, const Mat4& model, const Material& m, bool twoSided, bool fog) {
  UseMaterial(model, NormalMatrix(model), m, twoSided, fog);
  mesh.Draw();
}

const GlModelMesh& SceneRenderer::ModelMeshFor(const ModelPrimitive& primitive) {
  std::unique_ptr<GlModelMesh>& mesh = modelMeshes[&primitive];
  if (!mesh) {
    mesh = std::make_unique<GlModelMesh>();
    mesh->Upload(primitive);
  }
  return *mesh;
}

Mat4 SceneRenderer::MeshBounds(const MeshRenderer& mr, const Mat4& model) {
  if (mr.mesh != MeshKind::Model || !mr.model) return model;
  const Vec3 centre = (mr.model->boundsMin + mr.model->boundsMax) * 0.5f;
  const Vec3 size = glm::max(mr.model->boundsMax - mr.model->boundsMin, Vec3(1e-3f));
  return glm::scale(glm::translate(model, centre), size);
}

void SceneRenderer::DrawRenderer(const MeshRenderer& mr, const Mat4& model, bool twoSided, bool fog) {
  if (mr.mesh != MeshKind::Model) {
    DrawMesh(MeshFor(static_cast<int>(mr.mesh)), model, mr.material, twoSided, fog);
    return;
  }
  GlProgram& p = UseMaterial(model, NormalMatrix(model), mr.material, twoSided, fog);
  if (mr.model->surface == ModelSurface::Lamp) p.Set("u_emissive", Rgb(mr.material.emissive) * LampGlow(mr));
  ModelMeshFor(*mr.model).Draw();
}

float SceneRenderer::LampGlow(const MeshRenderer& lamp) const {
  // Tail lights light up under the brake, day or night; every other lamp with the dark.
  const std::string& name = lamp.Object().name;
  if (name.starts_with("TailLight")) return looks.braking ? 3.0f + looks.dark : 0.7f + looks.dark * 0.8f;
  return looks.lampBoost;
}

void SceneRenderer::DrawPlane(const Mat4& model, const Material& m) {
  planeVertices.clear();
  FogClearPlane::Cut cut;
  if (!FogClearPlane::Make(model, view.eye, fogStart, planeVertices, cut)) {
    DrawMesh(MeshFor(static_cast<int>(MeshKind::Plane)), model, m, true, true);
    return;
  }
  glBindVertexArray(planeVao);
  glBindBuffer(GL_ARRAY_BUFFER, planeVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(planeVertices.size() * sizeof(MeshVertex)), planeVertices.data(),
               GL_STREAM_DRAW);
  const Mat4 normalMatrix = NormalMatrix(model);
  if (cut.clearCount > 0) {
    UseMaterial(Mat4(1.0f), normalMatrix, m, true, false);
    glDrawArrays(GL_TRIANGLES, cut.clearFirst, cut.clearCount);
  }
  if (cut.fogCount > 0) {
    UseMaterial(Mat4(1.0f), normalMatrix, m, true, true);
    glDrawArrays(GL_TRIANGLES, cut.fogFirst, cut.fogCount);
  }
}

void SceneRenderer::DrawGround(const SceneLighting& light) {
  if (!light.drawGround) return;
  const float extent = 2000.0f;
  // Centred under the eye (snapped to whole texture repeats) so the ground never ends.
  const float tile = std::max(0.1f, light.groundTextureMetres);
  const Vec3 centre{std::round(view.eye.x / tile) * tile, light.groundHeight, std::round(view.eye.z / tile) * tile};
  Material m(light.groundColor, light.groundTexture);
  m.textureScale = Vec2(extent / tile);
  m.shininess = 0.0f;
  DrawPlane(glm::scale(glm::translate(Mat4(1.0f), centre), Vec3(extent, 1.0f, extent)), m);
}

void SceneRenderer::DrawZone(const MeshRenderer& zone, float time) {
  const Mat4 base = view.decalPull *
                    glm::translate(zone.GetTransform().WorldMatrix(), zone.offset + Vec3(0.0f, 0.03f, 0.0f)) *
                    glm::mat4_cast(QuatFromEuler(zone.rotation));
  const Color markColor = zone.material.color == Color{} ? ZoneMarkColor(zone.zoneMark) : zone.material.color;
  const GlMesh& quad = MeshFor(static_cast<int>(MeshKind::Plane));
  const float w = zone.size.x, l = zone.size.z;
  const float pulse = 0.5f + 0.5f * std::sin(time * 3.0f);

  // A fail zone's own ground (water, a bog, a drop) is its fill: a tint would hide what it is.
  if (zone.zoneMark != ZoneMark::Fail) {
    Material fill(markColor);
    fill.unlit = true;
    fill.color.a = 0.24f + 0.1f * pulse;
    DrawMesh(quad, glm::scale(base, Vec3(w, 1.0f, l)), fill, true);
  }

  // The box outline: four strips of even width whatever the zone's proportions.
  Material border(markColor);
  border.unlit = true;
  border.color.a = 0.95f;
  const float t = std::clamp(std::min(w, l) * 0.07f, 0.12f, 0.35f);
  const Vec3 strips[4][2] = {{{0, 0, l * 0.5f - t * 0.5f}, {w, 1, t}},
                             {{0, 0, -l * 0.5f + t * 0.5f}, {w, 1, t}},
                             {{w * 0.5f - t * 0.5f, 0, 0}, {t, 1, l - 2 * t}},
                             {{-w * 0.5f + t * 0.5f, 0, 0}, {t, 1, l - 2 * t}}};
  for (const auto& s : strips)
    DrawMesh(quad, glm::scale(glm::translate(base, s[0] + Vec3(0, 0.005f, 0)), s[1]), border, true);

  if (zone.zoneMark == ZoneMark::None) return;
  // The mark: a square in the middle, its top towards the zone's forward.
  const float side = std::min(w, l) * 0.62f;
  const Mat4 model = glm::scale(glm::translate(base, Vec3(0, 0.01f, 0)), Vec3(side, 1.0f, side));
  GlProgram& p = UseLit(true);
  p.Set("u_model", model);
  p.Set("u_normalMatrix", Mat4(1.0f));
  p.Set("u_color", Rgba(Color{markColor.r * 0.9f + 0.1f, markColor.g * 0.9f + 0.1f, markColor.b * 0.9f + 0.1f, 1.0f}));
  p.Set("u_emissive", Vec3(0.0f));
  p.Set("u_unlit", 1);
  p.Set("u_uvScale", Vec2(1.0f));
  p.Set("u_uvOffset", Vec2(0.0f));
  glBindTexture(GL_TEXTURE_2D, textures.ZoneMark(zone.zoneMark).id);
  quad.Draw();
}

void SceneRenderer::DrawShadows(World& world, const SceneLighting& light) {
  if (light.shadowStrength <= 0.0f || casters.empty()) return;
  // One blob per body: renderers group under the nearest object with a rigid body (a truck and
  // all its parts), or stand alone. The containers are kept from frame to frame.
  groupIndex.clear();
  groups.clear();
  for (const auto& [mr, model] : casters) {
    SceneObject* root = &mr->Object();
    for (SceneObject* o = root; o; o = o->Parent())
      if (o->GetComponent<RigidBody>()) {
        root = o;
        break;
      }
    auto [it, added] = groupIndex.try_emplace(root, groups.size());
    if (added) groups.push_back({root, glm::inverse(root->transform.WorldMatrix())});
    ShadowGroup& g = groups[it->second];
    const Mat4 toRoot = g.fromWorld * model;
    for (int i = 0; i < 8; ++i) {
      const Vec3 corner{(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f};
      const Vec3 q = Vec3(toRoot * Vec4(corner, 1.0f));
      g.min = glm::min(g.min, q);
      g.max = glm::max(g.max, q);
    }
  }
  if (groups.empty()) return;
  // The scene does not move while it is drawn: pick up its changes once for all the rays.
  PhysicsWorld* physics = PhysicsWorld::Of(world);
  if (physics) physics->PickUpChanges();
  const GlMesh& quad = MeshFor(static_cast<int>(MeshKind::Plane));
  GlProgram& p = UseLit(true);
  glBindTexture(GL_TEXTURE_2D, textures.Material("shadow").id);
  p.Set("u_unlit", 1);
  p.Set("u_emissive", Vec3(0.0f));
  p.Set("u_uvScale", Vec2(1.0f));
  p.Set("u_uvOffset", Vec2(0.0f));
  p.Set("u_normalMatrix", Mat4(1.0f));
  for (const ShadowGroup& g : groups) {
    SceneObject* root = g.root;
    const Transform& t = root->transform;
    const Vec3 centreLocal{(g.min.x + g.max.x) * 0.5f, g.min.y, (g.min.z + g.max.z) * 0.5f};
    const Vec3 bottom = t.TransformPoint(centreLocal);
    const Vec3 scale = t.LossyScale();
    // A little wider than the body, so the soft rim shows around it and grounds it.
    const Vec2 footprint = Vec2((g.max.x - g.min.x) * scale.x, (g.max.z - g.min.z) * scale.z) * 1.25f + 1.0f;
    // Off screen or past the quality's shadow distance: no ray cast, no draw.
    if (!view.frustum.SphereVisible(bottom, 0.5f * glm::length(footprint) + 1.0f)) continue;
    if (glm::distance(bottom, view.eye) > looks.shadowDistance) continue;
    float groundY = light.groundHeight;
    if (physics) {
      RaycastOptions opt;
      opt.hitTriggers = false;
      opt.ignore = root;
      if (auto hit = physics->RaycastInStep(bottom + Vec3(0, 0.5f, 0), -kUp, 50.0f, opt)) {
        groundY = hit->point.y;
        // A hit above the caster's own bottom is a collider it stands inside (a tree's crown
        // around the top of its trunk's box): look again from just under the caster.
        if (groundY > bottom.y + 0.05f) {
          const auto below = physics->RaycastInStep(bottom - Vec3(0, 0.01f, 0), -kUp, 50.0f, opt);
          groundY = below ? below->point.y : light.groundHeight;
        }
      }
    }
    const float height = bottom.y - groundY;
    if (height < -0.5f) continue;
    const float fade = std::clamp(1.0f - height / 6.0f, 0.0f, 1.0f);
    if (fade <= 0.0f) continue;
    if (root->GetComponent<RigidBody>() && DrawCastShadow(g, groundY + 0.05f, light.shadowStrength * fade, light)) {
      // The flat shadow left the lit program's texture and buffers; the blobs need theirs again.
      UseLit(true);
      glBindTexture(GL_TEXTURE_2D, textures.Material("shadow").id);
      p.Set("u_unlit", 1);
      ++stats.shadows;
      continue;
    }
    const float yaw = glm::radians(t.EulerAngles().y);
    Mat4 model = glm::translate(Mat4(1.0f), Vec3(bottom.x, groundY + 0.05f, bottom.z));
    model = glm::rotate(model, yaw, kUp);
    model = glm::scale(model, Vec3(footprint.x, 1.0f, footprint.y));
    p.Set("u_model", view.decalPull * model);
    p.Set("u_color", Vec4(1.0f, 1.0f, 1.0f, light.shadowStrength * fade));
    quad.Draw();
    ++stats.shadows;
  }
}

bool SceneRenderer::DrawCastShadow(const ShadowGroup& g, float groundY, float strength, const SceneLighting& light) {
  // A body's box cast along the sunlight onto the ground under it: the outline of its eight
  // corners' shadows (convex, so its triangles never overlap and darken twice), drawn twice, a
  // little wider at half strength first, for a soft edge.
  const Vec3 d = glm::normalize(light.sunDirection);
  if (d.y > -0.15f) return false;
  const Mat4 toWorld = g.root->transform.WorldMatrix();
  Vec2 pts[8];
  for (int i = 0; i < 8; ++i) {
    const Vec3 local{(i & 1) ? g.max.x : g.min.x, (i & 2) ? g.max.y : g.min.y, (i & 4) ? g.max.z : g.min.z};
    const Vec3 w = Vec3(toWorld * Vec4(local, 1.0f));
    const Vec3 q = w + d * ((groundY - w.y) / d.y);
    pts[i] = Vec2(q.x, q.z);
  }
  // Monotone chain hull.
  std::sort(pts, pts + 8, [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  Vec2 hull[16];
  int n = 0;
  auto cross = [](Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
  for (int i = 0; i < 8; ++i) {
    while (n >= 2 && cross(hull[n - 2], hull[n - 1], pts[i]) <= 0.0f) --n;
    hull[n++] = pts[i];
  }
  for (int i = 6, lower = n + 1; i >= 0; --i) {
    while (n >= lower && cross(hull[n - 2], hull[n - 1], pts[i]) <= 0.0f) --n;
    hull[n++] = pts[i];
  }
  --n;  // the last point is the first again
  if (n < 3) return false;
  Vec2 centre{0.0f};
  for (int i = 0; i < n; ++i) centre += hull[i];
  centre /= static_cast<float>(n);
  GlProgram& p = UseLit(false);
  p.Set("u_model", view.decalPull);
  p.Set("u_normalMatrix", Mat4(1.0f));
  p.Set("u_unlit", 1);
  p.Set("u_emissive", Vec3(0.0f));
  glBindVertexArray(planeVao);
  glBindBuffer(GL_ARRAY_BUFFER, planeVbo);
  const float each = 1.0f - std::sqrt(std::max(1.0f - strength, 0.0f));
  for (const float grow : {0.35f, 0.0f}) {
    planeVertices.clear();
    auto at = [&](int i) {
      const Vec2 q = hull[i % n];
      const Vec2 out = glm::length(q - centre) > 1e-4f ? glm::normalize(q - centre) * grow : Vec2(0.0f);
      MeshVertex v;
      v.position = Vec3(q.x + out.x, groundY, q.y + out.y);
      v.normal = kUp;
      return v;
    };
    for (int i = 1; i + 1 < n; ++i) planeVertices.insert(planeVertices.end(), {at(0), at(i), at(i + 1)});
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(planeVertices.size() * sizeof(MeshVertex)),
                 planeVertices.data(), GL_STREAM_DRAW);
    p.Set("u_color", Vec4(0.0f, 0.0f, 0.0f, each));
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(planeVertices.size()));
  }
  glBindVertexArray(0);
  return true;
}

void SceneRenderer::DrawParticles(World& world, float share) {
  if (share <= 0.0f) return;
  std::vector<ParticleVertex>& verts = particleVertices;
  verts.clear();
  // Every particle is simulated; a lower quality draws an even share of them.
  float kept = 0.0f;
  const Vec3 right{view.view[0][0], view.view[1][0], view.view[2][0]};
  const Vec3 up{view.view[0][1], view.view[1][1], view.view[2][1]};
  for (ParticleEffect* fx : world.FindComponents<ParticleEffect>()) {
    for (const Particle& p : fx->Particles()) {
      const float before = kept;
      kept += share;
      if (std::floor(kept) == std::floor(before)) continue;
      const float s = fx->SizeOf(p) * 0.5f;
      if (!view.frustum.SphereVisible(p.position, s * 1.5f)) continue;
      const Color c = fx->ColorOf(p);
      const float a = p.spin * p.age;
      const Vec3 r = (right * std::cos(a) + up * std::sin(a)) * s;
      const Vec3 u = (up * std::cos(a) - right * std::sin(a)) * s;
      const Vec4 col = Rgba(c);
      const ParticleVertex q[4] = {{p.position - r - u, {0, 1}, col}, {p.position + r - u, {1, 1}, col},
                                   {p.position + r + u, {1, 0}, col}, {p.position - r + u, {0, 0}, col}};
      verts.insert(verts.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
    }
  }
  if (verts.empty()) return;
  stats.particles = static_cast<int>(verts.size() / 6);
  particles.Use();
  current = nullptr;
  particles.Set("u_viewProjection", view.viewProjection);
  particles.Set("u_texture", 0);
  glBindTexture(GL_TEXTURE_2D, textures.Material("particle").id);
  glBindVertexArray(particleVao);
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(ParticleVertex)), verts.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(verts.size()));
}

void SceneRenderer::Render(World& world, Vec2 viewport, bool upsideDown) {
  stats = {};
  const SceneLighting& light = SceneLighting::Current(world);
  const Application* app = world.GetService<Application>();
  const QualityLevel quality = app ? app->Quality() : QualityLevel{};
  glViewport(0, 0, static_cast<GLsizei>(viewport.x), static_cast<GLsizei>(viewport.y));
  glClearColor(light.skyHorizon.r, light.skyHorizon.g, light.skyHorizon.b, 1.0f);
  // The stencil is cleared with the depth although nothing uses it: where the two share a word, a
  // depth-only clear must keep the stencil bits and a software renderer then rewrites every
  // pixel one by one instead of filling the buffer.
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  SetupView(world, viewport, upsideDown);
  // Turned upside down, the faces that front the eye wind the other way round on the screen.
  glFrontFace(upsideDown ? GL_CW : GL_CCW);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  FindLights(world, light, quality);
  BeginLit(light);

  // Opaque meshes nearest first, so that the depth test rejects what they hide before it is
  // shaded. Planes (the level's ground and roads, hundreds of metres across) come after the
  // rest in scene order, so a road laid over the ground wins where their depths tie.
  struct Draw {
    const MeshRenderer* mr;
    Mat4 model;
    float distance;
    bool fog;  // some of it may lie beyond the fog's start
  };
  std::vector<Draw> solid, flat, transparent;
  std::vector<const MeshRenderer*> zones;
  casters.clear();
  textureNames.clear();
  for (MeshRenderer* mr : world.FindComponents<MeshRenderer>()) {
    if (!mr->visible) continue;
    textureNames.push_back(&mr->material.texture);
    if (mr->mesh == MeshKind::Zone) {
      zones.push_back(mr);
      continue;
    }
    if (mr->mesh == MeshKind::Model && !mr->model) continue;
    const Mat4 model = mr->MeshMatrix();
    if (mr->mesh == MeshKind::Model && mr->model->surface == ModelSurface::Lamp && mr->Object().name.starts_with("Headlight")) {
      looks.headlightSum += Vec3(model * Vec4((mr->model->boundsMin + mr->model->boundsMax) * 0.5f, 1.0f));
      ++looks.headlights;
    }
    const Mat4 bounds = MeshBounds(*mr, model);
    const Vec3 centre{bounds[3]};
    // The unit mesh fits a box of half-size 0.5: its bounding sphere under the model matrix.
    const float radius =
        0.5f * std::sqrt(glm::dot(Vec3(bounds[0]), Vec3(bounds[0])) + glm::dot(Vec3(bounds[1]), Vec3(bounds[1])) +
                         glm::dot(Vec3(bounds[2]), Vec3(bounds[2])));
    // A caster just off screen may still darken the ground in view (its shadow is wider than it
    // and fades out 6 m below it); one farther off casts nothing that shows.
    if (mr->castShadow && quality.shadows && view.frustum.SphereVisible(centre, radius * 1.25f + 7.0f))
      casters.emplace_back(mr, bounds);
    if (!view.frustum.SphereVisible(centre, radius)) {
      ++stats.culled;
      continue;
    }
    const float distance = glm::distance(centre, view.eye);
    if (FarSmallProp(radius, distance, quality) || (mr->drawDistance > 0.0f && distance - radius > mr->drawDistance)) {
      ++stats.culled;
      continue;
    }
    const Draw d{mr, model, distance, distance + radius > light.fogStart};
    if (mr->material.IsTransparent()) transparent.push_back(d);
    else if (mr->mesh == MeshKind::Plane) flat.push_back(d);
    else solid.push_back(d);
  }
  AimHeadlights();
  textures.Prefetch(textureNames);
  std::sort(solid.begin(), solid.end(), [](const Draw& a, const Draw& b) { return a.distance < b.distance; });
  // The planes lie a centimetre or two over one another (ground, roads, their joints): the
  // highest first, so that the depth test rejects the ground under a road before it is shaded.
  // Planes at one height keep scene order, and the later one still wins where they tie.
  std::stable_sort(flat.begin(), flat.end(), [](const Draw& a, const Draw& b) { return a.model[3].y > b.model[3].y; });
  // The sky need not reach below the directions a plane under the eye surely covers: steeper
  // than the line to its nearest edge, or to where the far plane cuts it off.
  {
    const float depth = view.projection[2][2] + 1.0f;
    const float far = std::abs(depth) > 1e-6f ? view.projection[3][2] / depth : 1e6f;
    float lowest = -1.5707963f;
    auto hides = [&](float height, float reach) {
      const float h = view.eye.y - height;
      reach = std::min(reach, std::sqrt(std::max(far * far - h * h, 0.0f)));
      if (h > 0.0f && reach > 0.0f) lowest = std::max(lowest, -std::atan2(h, reach));
    };
    if (light.drawGround) hides(light.groundHeight, 1000.0f - std::max(0.1f, light.groundTextureMetres));
    for (const Draw& d : flat) hides(d.model[3].y, PlaneReach(d.model, view.eye));
    lowestSky = lowest - 0.01f;  // a little lower: the dome's straight edges and depth rounding
  }
  for (const Draw& d : solid) {
    DrawRenderer(*d.mr, d.model, false, d.fog);
    ++stats.meshes;
  }
  // Planes are seen from both sides.
  glDisable(GL_CULL_FACE);
  for (const Draw& d : flat) {
    DrawPlane(d.model, d.mr->material);
    ++stats.meshes;
  }
  DrawGround(light);
  DrawSky(light);
  BeginLit(light);

  // Decals on the ground: blended, no depth writes, pulled towards the eye (SetupView).
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  const float t = static_cast<float>(world.time.realTime);
  for (const MeshRenderer* z : zones) {
    const Vec3 centre = z->GetTransform().Position();
    if (!view.frustum.SphereVisible(centre, 0.5f * glm::length(Vec2(z->size.x, z->size.z)) + 1.0f)) {
      ++stats.culled;
      continue;
    }
    DrawZone(*z, t);
    ++stats.zones;
  }
  // Contact shadows darken what is under them (at the quality levels that have them).
  glBlendFuncSeparate(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  DrawShadows(world, light);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

  // Transparent meshes back to front.
  std::sort(transparent.begin(), transparent.end(), [](const Draw& a, const Draw& b) { return a.distance > b.distance; });
  for (const Draw& d : transparent) {
    const bool plane = d.mr->mesh == MeshKind::Plane;
    if (plane) glDisable(GL_CULL_FACE);
    else glEnable(GL_CULL_FACE);
    DrawRenderer(*d.mr, d.model, plane, d.fog);
    ++stats.meshes;
  }
  glDisable(GL_CULL_FACE);
  DrawParticles(world, quality.particles);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glFrontFace(GL_CCW);
  glBindVertexArray(0);
}

}  // namespace rr
