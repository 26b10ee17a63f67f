/*
 * Owns the tree of scene objects and drives their components from creation to destruction.
 * RegisterComponent and Sync both lead to SyncComponent, which runs the create, activate and
 * deactivate hooks; Frame then calls the start, physics, frame and late hooks in a fixed order,
 * with routines and stage hooks between them. Destroy, and LoadScene when called inside a frame,
 * only leave a request that Frame carries out at its end, so the raw component pointers stay valid
 * during a pass. Inside a deferral, syncing is queued until the outermost one ends.
 */
#include "platform/core/World.h"

#include <algorithm>

namespace rr {

World::World() = default;

World::~World() {
  // Objects go first, while the services their OnDestroy may talk to still exist.
  while (!roots.empty()) DestroyNow(*roots.back());
  services.clear();
}

SceneObject& World::CreateObject(std::string name, SceneObject* parent) {
  auto o = std::make_shared<SceneObject>(*this, std::move(name));
  o->parent = parent;
  (parent ? parent->children : roots).push_back(o);
  return *o;
}

void World::RegisterComponent(Component& c) {
  components.push_back(&c);
  if (deferDepth > 0) {
    // An owner with three components is queued three times; the repeats change nothing, since
    // SyncComponent acts only when the wanted state differs from the current one.
    deferredSync.push_back(c.owner->weak_from_this());
    return;
  }
  SyncComponent(c, c.owner->ActiveInHierarchy());
}

void World::SyncComponent(Component& c, bool shouldBeLive) {
  if (c.destroyed) return;
  if (shouldBeLive && !c.activated) {
    if (!c.created) {
      c.created = true;
      c.OnCreate();
      // OnCreate may switch its own object off. The component then stays created but not
      // activated, and a later Sync activates it without a second OnCreate.
      if (c.destroyed || !c.owner->ActiveInHierarchy()) return;
    }
    c.activated = true;
    hookListsStale = true;
    if (!c.started) notStarted.push_back(&c);
    c.OnActivate();
  } else if (!shouldBeLive && c.activated) {
    c.activated = false;
    hookListsStale = true;
    c.OnDeactivate();
  }
}

void World::Sync(SceneObject& object) {
  if (deferDepth > 0) {
    deferredSync.push_back(object.weak_from_this());
    return;
  }
  auto keep = object.shared_from_this();
  object.ForEachInTree([&](SceneObject& o) {
    if (!o.ActiveInHierarchy()) routines.StopAll(o);
    for (size_t i = 0; i < o.components.size(); ++i) {
      auto c = o.components[i];
      SyncComponent(*c, o.ActiveInHierarchy());
    }
  });
}

void World::EndDeferral() {
  if (--deferDepth > 0) return;
  auto pending = std::move(deferredSync);
  deferredSync.clear();
  for (auto& w : pending)
    if (auto o = w.lock(); o && !o->destroyed) Sync(*o);
}

void World::Destroy(SceneObject& object) {
  if (object.destroyed || object.pendingDestroy) return;
  object.pendingDestroy = true;
  pendingDestroy.push_back(object.weak_from_this());
}

void World::FlushDestroys() {
  // An OnDestroy may call Destroy again, so batches are taken until none is left.
  while (!pendingDestroy.empty()) {
    auto batch = std::move(pendingDestroy);
    pendingDestroy.clear();
    for (auto& w : batch)
      if (auto o = w.lock(); o && !o->destroyed) DestroyNow(*o);
  }
}

void World::DestroyNow(SceneObject& object) {
  // Keeps the object alive past the erase below, which may drop its last owner while the parent
  // field is still to be written.
  auto keep = object.shared_from_this();
  // The whole tree is deactivated before the first OnDestroy runs, so components can let go of
  // each other while all of them still exist.
  object.ForEachInTree([&](SceneObject& o) {
    for (size_t i = 0; i < o.components.size(); ++i) {
      auto c = o.components[i];
      if (c->activated) {
        c->activated = false;
        c->OnDeactivate();
      }
    }
  });
  object.ForEachInTree([&](SceneObject& o) {
    routines.StopAll(o);
    for (size_t i = 0; i < o.components.size(); ++i) {
      auto c = o.components[i];
      if (c->destroyed) continue;
      if (c->created) c->OnDestroy();
      c->destroyed = true;
    }
    o.destroyed = true;
  });
  // Drop the raw pointers before the memory can go.
  CompactComponents();
  auto& list = object.parent ? object.parent->children : roots;
  list.erase(std::remove(list.begin(), list.end(), keep), list.end());
  object.parent = nullptr;
}

void World::CompactComponents() {
  auto gone = [](Component* c) { return c->destroyed; };
  components.erase(std::remove_if(components.begin(), components.end(), gone), components.end());
  notStarted.erase(std::remove_if(notStarted.begin(), notStarted.end(), gone), notStarted.end());
  hookListsStale = true;
}

const std::vector<Component*>& World::Hooked(unsigned char hook) {
  if (hookListsStale) {
    hookListsStale = false;
    physicsHooked.clear();
    frameHooked.clear();
    lateFrameHooked.clear();
    // The lists keep the order of registration, which is therefore the order in which a pass calls
    // the hooks.
    for (Component* c : components) {
      if (!c->IsLive()) continue;  // one that comes alive makes the lists stale
      if (!(c->unusedHooks & Component::kPhysicsHook)) physicsHooked.push_back(c);
      if (!(c->unusedHooks & Component::kFrameHook)) frameHooked.push_back(c);
      if (!(c->unusedHooks & Component::kLateFrameHook)) lateFrameHooked.push_back(c);
    }
  }
  return hook == Component::kPhysicsHook ? physicsHooked : hook == Component::kFrameHook ? frameHooked : lateFrameHooked;
}

SceneObject* World::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (auto& r : roots) {
    if (r->name != head || r->destroyed) continue;
    if (slash == std::string_view::npos) return r.get();
    // Roots may share a name, so a failed search goes on with the next one: for "A/B/C", "B/C" is
    // looked up under each root named "A" until one has it.
    if (auto* found = r->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

std::vector<SceneObject*> World::FindObjectsWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  for (auto& r : roots)
    r->ForEachInTree([&](SceneObject& o) {
      if (o.tag == tag && o.ActiveInHierarchy()) out.push_back(&o);
    });
  return out;
}

void World::RegisterScene(const std::string& name, SceneBuilder builder) { scenes[name] = std::move(builder); }

bool World::HasScene(std::string_view name) const { return scenes.find(name) != scenes.end(); }

bool World::LoadScene(const std::string& name) {
  if (!HasScene(name)) {
    log.Error("no scene named \"" + name + "\"");
    return false;
  }
  if (inFrame) {
    // A second request in the same frame replaces the first; only the last one is built.
    pendingScene = name;
    return true;
  }
  BuildScene(name);
  return true;
}

void World::AddSceneLoadListener(std::function<void(const std::string&)> listener) {
  sceneLoadListeners.push_back(std::move(listener));
}

void World::BuildScene(const std::string& name) {
  for (auto& l : sceneLoadListeners) l(name);
  // Requested destroys go first, because the loop below would pass over a surviving root that
  // still waits for its own.
  FlushDestroys();
  auto old = roots;
  for (auto& r : old)
    if (!r->survives && !r->destroyed) DestroyNow(*r);
  activeScene = name;
  auto it = scenes.find(name);
  HookDeferral deferral(*this);
  it->second(*this);
}

int World::AddFrameHook(FrameStage stage, std::function<void()> hook) {
  hooks.push_back({nextHookId, stage, std::move(hook)});
  return nextHookId++;
}

void World::RemoveFrameHook(int id) {
  hooks.erase(std::remove_if(hooks.begin(), hooks.end(), [&](const Hook& h) { return h.id == id; }), hooks.end());
}

void World::RunHooks(FrameStage stage) {
  for (size_t i = 0; i < hooks.size(); ++i)
    if (hooks[i].stage == stage) hooks[i].fn();
}

void World::Frame(float realDelta) {
  inFrame = true;
  const float real = std::clamp(realDelta, 0.0f, time.maxFrameDelta);
  time.frameCount++;
  time.realDeltaTime = real;
  time.realTime += real;
  // With a stall of 0.5 s, maxFrameDelta at 0.1 and a scale of 0.5, real time gains 0.1 and scaled
  // time 0.05. A negative scale counts as 0.
  time.deltaTime = real * std::max(0.0f, time.timeScale);
  time.time += time.deltaTime;

  RunHooks(FrameStage::Input);

  // Components are visited by index up to the count at the start of each pass: one added during
  // a pass waits for the next frame. Destruction is deferred, so every pointer stays valid. Each
  // pass visits only the components whose class has that hook (Hooked); the lists are rebuilt
  // between passes, never during one.
  if (!notStarted.empty()) {
    const size_t count = notStarted.size();
    for (size_t i = 0; i < count; ++i) {
      Component* c = notStarted[i];
      // A component switched off and on before its first frame is listed twice; the started test
      // keeps OnStart from running again.
      if (c->IsLive() && !c->started) {
        c->started = true;
        c->OnStart();
      }
      // One that went out before its first frame is put back when it comes alive again.
    }
    // Those that came alive in an OnStart wait for the next frame.
    notStarted.erase(notStarted.begin(), notStarted.begin() + static_cast<std::ptrdiff_t>(count));
  }

  // One hook's pass over the components that have it.
  auto pass = [this](unsigned char hook, void (Component::*call)()) {
    // Fetched once per pass: a hook that brings a component to life only marks the lists stale.
    // The started test then keeps the newcomer out of this frame's later passes, until its OnStart
    // has run.
    const std::vector<Component*>& list = Hooked(hook);
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i)
      if (Component* c = list[i]; c->IsLive() && c->started) (c->*call)();
  };
  time.physicsAccumulator += time.deltaTime;
  int steps = 0;
  // The tolerance lets a step run when rounding leaves the accumulator a hair short. At time scale
  // 2 a 0.1 s frame adds 0.2: five steps of 0.02 use up 0.1, and the 0.1 left is cut to 0.02, one
  // step for the next frame.
  while (time.physicsAccumulator + 1e-9 >= time.fixedDeltaTime && steps < time.maxPhysicsStepsPerFrame) {
    pass(Component::kPhysicsHook, &Component::OnPhysicsStep);
    if (physicsStepper) physicsStepper(time.fixedDeltaTime);
    time.physicsAccumulator -= time.fixedDeltaTime;
    ++steps;
  }
  // After a stall, drop what the step budget could not catch up rather than spiral.
  if (steps == time.maxPhysicsStepsPerFrame) time.physicsAccumulator = std::min(time.physicsAccumulator, double(time.fixedDeltaTime));

  pass(Component::kFrameHook, &Component::OnFrame);
  routines.RunFrameSlot();
  RunHooks(FrameStage::Tweens);
  pass(Component::kLateFrameHook, &Component::OnLateFrame);

  RunHooks(FrameStage::Render);
  routines.RunEndOfFrameSlot();
  // After the late pass and the render stage, so an object destroyed in OnFrame can still get its
  // late hook and be drawn in this frame.
  FlushDestroys();
  inFrame = false;
  if (!pendingScene.empty()) {
    const std::string next = std::move(pendingScene);
    pendingScene.clear();
    BuildScene(next);
  }
  // Edges set between frames (by a backend or a test) are seen by the next frame.
  input.BeginFrame();
}

void World::AdvanceRealTime(double seconds, float frameDelta) {
  // The last frame is shortened to land on the target: 0.25 s in frames of 0.1 runs 0.1, 0.1 and
  // 0.05. Taking off 1e-9 avoids an extra, almost empty frame caused by rounding.
  const double end = time.realTime + seconds - 1e-9;
  while (time.realTime < end) Frame(static_cast<float>(std::min<double>(frameDelta, end - time.realTime + 1e-9)));
}

void World::AdvanceFrames(int frames, float frameDelta) {
  for (int i = 0; i < frames; ++i) Frame(frameDelta);
}

void World::NotifyQuit() {
  for (auto& l : quitListeners) l();
}

}  // namespace rr
