/*
 * Builds the ad settings from two JSON files under the content root: one tunes the simulated ad
 * service, the other lists the promos it can show. Values missing from the first file keep the
 * defaults of AdsSettings, while the second must supply at least one promo. Each value is checked
 * as it is read and a bad one is reported on its own field, so the settings are returned only when
 * both files pass.
 */
#include "content/AdsContentLoader.h"

#include <string>
#include <string_view>

#include "content/JsonReader.h"

namespace rr {

namespace {

// Both ends are allowed. A missing field returns the fallback as it is, without the range check.
float Share(const JsonReader& file, std::string_view name, float fallback) {
  if (!file.Has(name)) return fallback;
  const float v = file[name].Float();
  if (v < 0.0f || v > 1.0f) file[name].Fail("expected a share between 0 and 1");
  return v;
}

// The checks leave exactly six hex digits after the '#', so stoul can neither throw nor exceed
// 0xffffff. "#ff8000" becomes 0xff8000.
Color HexColor(const JsonReader& field) {
  const std::string s = field.NonEmptyString();
  if (s.size() != 7 || s[0] != '#' || s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
    field.Fail("expected a colour as \"#rrggbb\"");
  return Color::Rgb(static_cast<unsigned>(std::stoul(s.substr(1), nullptr, 16)));
}

// Compares against AdsErrorName, so the file uses the same spelling as the rest of the program. A
// new kind must be added to this list before content can name it. Fail must not return, as no
// value follows it.
AdsLoadError LoadErrorNamed(const JsonReader& field, const std::string& name) {
  for (AdsLoadError e : {AdsLoadError::Unknown, AdsLoadError::Initializing, AdsLoadError::NoFill,
                         AdsLoadError::InternalError, AdsLoadError::InvalidArgument, AdsLoadError::Timeout})
    if (AdsErrorName(e) == name) return e;
  field.Fail("unknown load error kind \"" + name + "\"");
}

}  // namespace

// Read reports problems by failing part way; the guard turns that into a result carrying the error
// and the file's name. That name is the settings file's even when the promos are being read.
ContentResult<AdsSettings> AdsContentLoader::Load(const std::filesystem::path& root) {
  return GuardedLoad(std::string(File), [&] { return Read(root); });
}

AdsSettings AdsContentLoader::Read(const std::filesystem::path& root) {
  AdsSettings out;
  // A reference into out, so everything set through it is part of the returned settings.
  HouseAdsConfig& sdk = out.houseSdk;

  const JsonReader file = JsonReader::Load(root, std::string(File));
  // A key read further down has to be listed here as well.
  file.AllowOnly({"testMode", "enableEditorTesting", "loadTimeoutSeconds", "fillRate", "latencySeconds",
                  "neverAnswerRate", "failureKinds", "showFailureRate", "initLatencySeconds"});
  out.testMode = file.Get("testMode", out.testMode);
  out.enableEditorTesting = file.Get("enableEditorTesting", out.enableEditorTesting);
  if (file.Has("loadTimeoutSeconds")) out.loadTimeoutSeconds = file["loadTimeoutSeconds"].PositiveFloat();
  sdk.fillRate = Share(file, "fillRate", sdk.fillRate);
  sdk.neverAnswerRate = Share(file, "neverAnswerRate", sdk.neverAnswerRate);
  sdk.showFailureRate = Share(file, "showFailureRate", sdk.showFailureRate);
  if (file.Has("initLatencySeconds")) sdk.initLatencySeconds = file["initLatencySeconds"].NonNegativeFloat();
  if (file.Has("latencySeconds")) {
    const auto range = file["latencySeconds"].Items();
    if (range.size() != 2) file["latencySeconds"].Fail("expected [min, max] in seconds");
    sdk.minLatencySeconds = range[0].NonNegativeFloat();
    sdk.maxLatencySeconds = range[1].NonNegativeFloat();
    // Equal ends are accepted and give a fixed latency: [2, 2] passes, [2, 1] fails.
    if (sdk.maxLatencySeconds < sdk.minLatencySeconds) file["latencySeconds"].Fail("max is below min");
  }
  if (file.Has("failureKinds")) {
    const JsonReader kinds = file["failureKinds"];
    if (!kinds.IsObject() || kinds.Json().empty()) kinds.Fail("expected an object of error kinds and weights");
    // The file's kinds replace the default ones instead of adding to them. Weights need only be
    // positive; no total is checked.
    sdk.failureKinds.clear();
    for (const auto& [name, value] : kinds.Json().items()) {
      const JsonReader weight = kinds[name];
      sdk.failureKinds.emplace_back(LoadErrorNamed(weight, name), weight.PositiveFloat());
    }
  }

  const JsonReader promos = JsonReader::Load(root, std::string(PromosFile));
  promos.AllowOnly({"promos"});
  for (const JsonReader& p : promos["promos"].NonEmptyItems()) {
    p.AllowOnly({"id", "title", "captions", "durationSeconds", "scene", "icon", "background", "accent"});
    HousePromo promo;
    promo.id = p["id"].NonEmptyString();
    promo.title = p["title"].NonEmptyString();
    for (const JsonReader& c : p["captions"].NonEmptyItems()) promo.captions.push_back(c.NonEmptyString());
    promo.durationSeconds = p["durationSeconds"].PositiveFloat();
    // The message spells out the limits as text, so it must change together with MinPromoSeconds
    // and MaxPromoSeconds.
    if (promo.durationSeconds < MinPromoSeconds || promo.durationSeconds > MaxPromoSeconds)
      p["durationSeconds"].Fail("a promo lasts 6 to 15 seconds");
    promo.scene = p.Get("scene", promo.scene.c_str());
    // Runs on the default too, so the scene a HousePromo starts with must be one of these two.
    if (promo.scene != "truck" && promo.scene != "level") p["scene"].Fail("expected \"truck\" or \"level\"");
    promo.icon = p.Get("icon", promo.icon.c_str());
    if (p.Has("background")) promo.background = HexColor(p["background"]);
    if (p.Has("accent")) promo.accent = HexColor(p["accent"]);
    sdk.promos.push_back(std::move(promo));
  }
  return out;
}

}  // namespace rr
