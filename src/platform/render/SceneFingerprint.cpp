/*
 * Flattens the viewport, quality settings, camera, light and visible meshes into floats and
 * compares them with the previous call's. Update fills `words` in a fixed order through the Put
 * overloads, then swaps it into `last`, so each call replaces the record whatever the caller does
 * with the answer.
 */
#include "platform/render/SceneFingerprint.h"

#include <cstring>
#include <functional>
#include <string>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/QualityLevel.h"
#include "platform/render/SceneLighting.h"

namespace rr {
namespace {

// A name as a number that fits a float exactly (a different name almost surely gives another).
float NameWord(const std::string& name) { return static_cast<float>(std::hash<std::string>{}(name) & 0xffffffu); }

}  // namespace

void SceneFingerprint::Put(const Mat4& m) {
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) Put(m[c][r]);
}
void SceneFingerprint::Put(Color c) {
  Put(c.r);
  Put(c.g);
  Put(c.b);
  Put(c.a);
}
void SceneFingerprint::Put(Vec3 v) {
  Put(v.x);
  Put(v.y);
  Put(v.z);
}

bool SceneFingerprint::Update(const World& world, Vec2 viewport, const QualityLevel& quality) {
  words.clear();
  bool moving = false;
  Put(viewport.x);
  Put(viewport.y);
  Put(quality.renderScale);
  Put(quality.smoothUpscale ? 1.0f : 0.0f);
  Put(static_cast<float>(quality.msaaSamples));
  Put(quality.shadows ? 1.0f : 0.0f);
  Put(quality.particles);
  Put(quality.trilinear ? 1.0f : 0.0f);
  if (const Camera* cam = Camera::Active(world)) {
    Put(cam->ViewMatrix());
    // A viewport of zero height takes an aspect of 1 instead of dividing by zero.
    Put(cam->ProjectionMatrix(viewport.y > 0.0f ? viewport.x / viewport.y : 1.0f));
  } else {
    // One word stands in for the 32 of the two matrices, so gaining or losing the camera alone
    // changes the record's length.
    Put(0.0f);
  }
  const SceneLighting& light = SceneLighting::Current(world);
  Put(light.sunDirection);
  Put(light.sunColor);
  Put(light.sunIntensity);
  Put(light.ambientSky);
  Put(light.ambientGround);
  Put(light.ambientIntensity);
  Put(light.skyTop);
  Put(light.skyHorizon);
  Put(light.fogColor);
  Put(light.fogStart);
  Put(light.fogEnd);
  Put(light.shadowStrength);
  Put(light.drawGround ? 1.0f : 0.0f);
  Put(light.groundHeight);
  Put(light.groundColor);
  Put(NameWord(light.groundTexture));
  Put(light.groundTextureMetres);
  for (const MeshRenderer* mr : world.FindComponents<MeshRenderer>()) {
    // A hidden mesh adds no words, so hiding one shortens the record and counts as a change.
    if (!mr->visible) continue;
    if (mr->mesh == MeshKind::Zone) moving = true;
    Put(static_cast<float>(mr->mesh));
    Put(mr->MeshMatrix());
    const Material& m = mr->material;
    Put(m.color);
    Put(NameWord(m.texture));
    Put(m.textureOffset.x);
    Put(m.textureOffset.y);
    Put(m.textureScale.x);
    Put(m.textureScale.y);
    Put(m.emissive);
    Put(m.unlit ? 1.0f : 0.0f);
    Put(m.shininess);
    Put(mr->castShadow ? 1.0f : 0.0f);
    Put(static_cast<float>(mr->zoneMark));
  }
  // Particle positions are not recorded; a single live particle forces the change instead.
  for (const ParticleEffect* fx : world.FindComponents<ParticleEffect>())
    if (!fx->Particles().empty()) moving = true;
  // Compared as bits: the same numbers give the same pixels (a NaN included).
  const bool same = !first && !moving && !animated && words.size() == last.size() &&
                    std::memcmp(words.data(), last.data(), words.size() * sizeof(float)) == 0;
  // The old buffer becomes the next call's `words`, and clear() keeps its capacity, so a steady
  // scene needs no new allocation.
  words.swap(last);
  // Carries the movement into the next call: once the last particle has died the words may match,
  // yet the picture must be drawn once more without it.
  animated = moving;
  first = false;
  return !same;
}

}  // namespace rr
