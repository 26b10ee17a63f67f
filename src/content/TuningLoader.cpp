/*
 * Maps the JSON tuning file onto a Tuning value through tables of FieldReader entries, each
 * pairing a key with a member, a range or a small reading function. Load joins the run table and
 * the looks table at one top level, and nested objects are handed down to nested tables. Rules in
 * the tables compare two fields that a single range cannot relate. Tables that do not depend on
 * the content folder are built once and shared between loads, while those that check image files
 * capture the folder and are built for each load.
 */
#include "content/TuningLoader.h"

#include <string>

#include "content/FieldReader.h"
#include "content/JsonReader.h"
#include "platform/render/TextureNames.h"

namespace rr {

namespace {

using Tuning = TuningLoader::Tuning;
using Sky = LevelLooks::Sky;

const FieldReader<ModeTuning>& ModeFields() {
  using F = FieldReader<ModeTuning>;
  static const F fields{
      {"threeStarPercent", &ModeTuning::threeStarPercent, 0.0f, 100.0f},
      {"twoStarPercent", &ModeTuning::twoStarPercent, 0.0f, 100.0f},
      F::Rule([](const JsonReader& m, const ModeTuning& mode) {
        // The comparison uses the struct, not the JSON, so a threshold the file leaves out takes
        // part with the value it already had. Equal thresholds pass: 60 and 60 is accepted, 61 for
        // two stars against 60 for three is refused.
        if (mode.twoStarPercent > mode.threeStarPercent) m["twoStarPercent"].Fail("expected no more than threeStarPercent");
      }),
      {"rewardPerLevel", &ModeTuning::rewardPerLevel, 0, 1000000},
      {"bonusMin", &ModeTuning::bonusMin, 0, 1000000},
      {"bonusMax", &ModeTuning::bonusMax, 1, 1000000},
      F::Rule([](const JsonReader& m, const ModeTuning& mode) {
        // Strictly greater, so 100 and 100 is refused. That is why bonusMax has a lower bound of 1
        // while bonusMin may be 0.
        if (!(mode.bonusMax > mode.bonusMin)) m["bonusMax"].Fail("expected more than bonusMin");
      }),
  };
  return fields;
}

const FieldReader<ParticleSettings>& WinParticleFields() {
  using P = ParticleSettings;
  // The upper limit of burst is the maxParticles already held by the settings being filled. This
  // table has no key for maxParticles, so a file cannot raise that limit here.
  static const FieldReader<P> fields{
      {"burst", [](const JsonReader& f, P& p) { p.burst = f.Int(0, p.maxParticles); }},
      {"ratePerSecond", &P::ratePerSecond, 0.0f, 1000.0f},
      {"duration", &P::duration, 0.01f, 60.0f},
      {"lifetime", &P::lifetime, 0.01f, 60.0f},
      {"startSpeed", &P::startSpeed, 0.0f, 200.0f},
      {"speedSpread", &P::speedSpread, 0.0f, 200.0f},
      {"coneAngle", &P::coneAngle, 0.0f, 180.0f},
      {"gravity", &P::gravity, -100.0f, 100.0f},
      {"startSize", &P::startSize, 0.0f, 20.0f},
      {"endSize", &P::endSize, 0.0f, 20.0f},
      {"palette",
       [](const JsonReader& f, P& p) {
         // Emptied first so that the file's colours replace the default palette instead of being
         // appended to it.
         p.palette.clear();
         for (const JsonReader& c : f.NonEmptyItems(32)) p.palette.push_back(c.Colour());
       }},
  };
  return fields;
}

const FieldReader<RunTuning>& RunFields() {
  using R = RunTuning;
  // The fuel and bayAssist objects only group keys in the file: their values land directly in
  // RunTuning, so fuel.fillStep sets fuelFillStep. Each entry of modes fills a ModeTuning of its
  // own through the same table.
  static const FieldReader<R> fields{
      {"modes", FieldReader<R>{{"easy", &R::easy, ModeFields()}, {"hard", &R::hard, ModeFields()}, {"free", &R::free, ModeFields()}}},
      {"coinValue", &R::coinValue, 0, 1000000},
      {"timerAlertSeconds", &R::timerAlertSeconds, 1.0f, 600.0f},
      {"fuel", FieldReader<R>{
                   {"fillStep", &R::fuelFillStep, 0.0001f, 1.0f},
                   {"fillInterval", &R::fuelFillInterval, 0.001f, 10.0f},
                   {"deliverySeconds", &R::deliverySeconds, 0.0f, 120.0f},
                   {"deliveryEndSeconds", &R::deliveryEndSeconds, 0.0f, 120.0f},
               }},
      {"parkingFillStep", &R::parkingFillStep, 0.001f, 1.0f},
      {"bayAssist", FieldReader<R>{
                        {"parkKmh", &R::bayAssistParkKmh, 1.0f, 100.0f},
                        {"decel", &R::bayAssistDecel, 0.1f, 20.0f},
                        {"reach", &R::bayAssistReach, 1.0f, 500.0f},
                    }},
      {"winParticles", &R::winParticles, WinParticleFields()},
  };
  return fields;
}

// A prop kind's preset; its texture may be an image under `root`.
FieldReader<LevelLooks::PropPreset> PropFields(const std::filesystem::path& root) {
  using P = LevelLooks::PropPreset;
  // Returned by value and not kept static, because the texture entry holds its own copy of root; a
  // static table would go on using the folder of the first call.
  return {
      {"size", &P::size, 0.01f, 1000.0f},
      {"color", &P::color},
      {"texture", [root](const JsonReader& f, P& p) { p.texture = f.TextureName(&root); }},
      {"solid", &P::solid},
  };
}

// Keyed by prop kind: a key that names none is refused as such.
void ReadProps(const JsonReader& props, LevelLooks& looks, const FieldReader<LevelLooks::PropPreset>& fields) {
  if (!props.IsObject()) props.Fail("expected an object");
  for (const auto& item : props.Json().items()) {
    const JsonReader prop = props[item.key()];
    // One past the last index stands for "no match". With four names, say, the valid kinds are 0
    // to 3, and a value still at 4 after the loop is refused before it can index looks.props.
    size_t kind = LevelLooks::kPropNames.size();
    for (size_t i = 0; i < LevelLooks::kPropNames.size(); ++i)
      if (LevelLooks::kPropNames[i] == item.key()) kind = i;
    if (kind == LevelLooks::kPropNames.size()) prop.Fail("not a prop kind");
    fields.Read(prop, looks.props[kind]);
  }
}

// Keyed by texture: each key a texture the renderer draws or an image under `root`.
void ReadSurfaces(const JsonReader& surfaces, LevelLooks& looks, const std::filesystem::path& root) {
  using S = LevelLooks::Surface;
  static const FieldReader<S> fields{
      {"grip", &S::grip, 0.05f, 2.0f},
      {"rollingResistance", &S::rollingResistance, 0.0f, 1.0f},
      {"speedResistance", &S::speedResistance, 0.0f, 1.0f},
  };
  if (!surfaces.IsObject()) surfaces.Fail("expected an object");
  for (const auto& item : surfaces.Json().items()) {
    const JsonReader surface = surfaces[item.key()];
    std::error_code ec;
    // Textures the renderer draws are accepted without touching the disk. For others, a key "mud"
    // needs content/textures/mud.png. With the error code passed in, a failed lookup counts as no
    // file instead of throwing a filesystem error.
    if (!TextureNames::IsProcedural(item.key()) &&
        !std::filesystem::is_regular_file(root / "content" / "textures" / (item.key() + ".png"), ec))
      surface.Fail("not a texture (one the renderer draws, or an image content/textures/<name>.png)");
    fields.Read(surface, looks.surfaces[item.key()]);
  }
}

const FieldReader<Sky>& SkyFields() {
  using F = FieldReader<Sky>;
  static const F fields{
      {"sunDirection",
       [](const JsonReader& f, Sky& sky) {
         const Vec3 d = f.Vector3(-1.0f, 1.0f);
         // Tested before normalizing, on the vector as written: (0, -0.04, 0) is refused although
         // it points straight down, and (0, -0.5, 0) passes and becomes (0, -1, 0). The test also
         // rules out a zero vector, which has no direction to normalize.
         if (!(d.y < -0.05f)) f.Fail("the sun must shine downwards");
         sky.sunDirection = glm::normalize(d);
       }},
      {"sunColor", &Sky::sunColor},
      {"sunIntensity", &Sky::sunIntensity, 0.0f, 4.0f},
      {"ambientSky", &Sky::ambientSky},
      {"ambientGround", &Sky::ambientGround},
      {"ambientIntensity", &Sky::ambientIntensity, 0.0f, 4.0f},
      {"skyTop", &Sky::skyTop},
      {"skyHorizon", &Sky::skyHorizon},
      {"fogColor", &Sky::fogColor},
      {"fogStart", &Sky::fogStart, 0.0f, 10000.0f},
      {"fogEnd", &Sky::fogEnd, 0.0f, 10000.0f},
      F::Rule([](const JsonReader& k, const Sky& sky) {
        // Reported on the whole sky object, since either distance may be the wrong one. Equal
        // distances are refused too, so the fog range has a length above zero.
        if (!(sky.fogEnd > sky.fogStart)) k.Fail("fogEnd must lie beyond fogStart");
      }),
      {"shadowStrength", &Sky::shadowStrength, 0.0f, 1.0f},
  };
  return fields;
}

// The same index picks the key and the slot in looks.skies, so kSkyNames and skies must both
// follow the order of SkyKind.
FieldReader<LevelLooks>::Field SkyField(SkyKind kind) {
  const auto i = static_cast<size_t>(kind);
  return {LevelLooks::kSkyNames[i], [i](const JsonReader& f, LevelLooks& looks) { SkyFields().Read(f, looks.skies[i]); }};
}

// The prop table is built once here and moved into the entry's function, so all prop kinds of a
// load share it.
FieldReader<LevelLooks> LooksFields(const std::filesystem::path& root) {
  using L = LevelLooks;
  return {
      {"props", [props = PropFields(root)](const JsonReader& f, L& looks) { ReadProps(f, looks, props); }},
      {"surfaces", [root](const JsonReader& f, L& looks) { ReadSurfaces(f, looks, root); }},
      {"routeArrow", &L::routeArrow,
       FieldReader<L::Arrow>{
           {"size", &L::Arrow::size, 0.01f, 100.0f},
           {"color", &L::Arrow::color},
           {"emissive", &L::Arrow::emissive},
           {"height", &L::Arrow::height, 0.0f, 100.0f},
           {"spinSpeed", &L::Arrow::spinSpeed, -100.0f, 100.0f},
       }},
      {"coin", &L::coin,
       FieldReader<L::Coin>{
           {"size", &L::Coin::size, 0.01f, 100.0f},
           {"color", &L::Coin::color},
           {"emissive", &L::Coin::emissive},
           {"shininess", &L::Coin::shininess, 0.0f, 1.0f},
           {"pickupSize", &L::Coin::pickupSize, 0.1f, 100.0f},
           {"spinSpeed", &L::Coin::spinSpeed, -100.0f, 100.0f},
       }},
      {"skies", FieldReader<L>{SkyField(SkyKind::Day), SkyField(SkyKind::Dusk), SkyField(SkyKind::Overcast),
                               SkyField(SkyKind::Night)}},
  };
}

}  // namespace

ContentResult<TuningLoader::Tuning> TuningLoader::Load(const std::filesystem::path& root) {
  return GuardedLoad(std::string(File), [&] {
    Tuning tuning;
    std::error_code ec;
    // A lookup that ends in an error also counts as absent and yields the defaults.
    if (!std::filesystem::exists(root / File, ec)) return tuning;
    // The run's numbers and the looks share the file's top level.
    using F = FieldReader<Tuning>;
    // Include adds no nesting: coinValue and props sit side by side in the file but fill different
    // members of Tuning. A key added to one table must therefore not clash with one in the other.
    const F fields{F::Include(&Tuning::run, RunFields()), F::Include(&Tuning::looks, LooksFields(root))};
    fields.Read(JsonReader::Load(root, std::string(File)), tuning);
    return tuning;
  });
}

}  // namespace rr
