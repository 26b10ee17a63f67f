// Reads and checks a level file, then hands out a template that builds the level from it.
#include "content/LevelTemplateLoader.h"

#include <memory>

#include "content/JsonReader.h"
#include "content/LevelFileReader.h"
#include "content/LevelTemplateBuilder.h"

namespace rr {

namespace {

ObjectTemplate Template(const JsonReader& root, const LevelLooks& looks, const std::filesystem::path* contentRoot) {
  return LevelTemplateBuilder::Template(std::make_shared<const LevelFile>(LevelFileReader::Read(root, looks, contentRoot)));
}

}  // namespace

LevelLayout LevelTemplateLoader::ReadLayout(const std::filesystem::path& root, const std::string& file,
                                            const LevelLooks& looks) {
  return ReThrowAsContentError(file, [&] { return LevelTemplateBuilder::Layout(LevelFileReader::Read(JsonReader::Load(root, file), looks, &root)); });
}

LevelLayout LevelTemplateLoader::ParseLayout(std::string_view text, const std::string& file, const LevelLooks& looks) {
  return ReThrowAsContentError(file, [&] { return LevelTemplateBuilder::Layout(LevelFileReader::Read(JsonReader::Parse(text, file), looks, nullptr)); });
}

ObjectTemplate LevelTemplateLoader::Load(const std::filesystem::path& root, const std::string& file,
                                         const LevelLooks& looks) {
  return ReThrowAsContentError(file, [&] { return Template(JsonReader::Load(root, file), looks, &root); });
}

ObjectTemplate LevelTemplateLoader::Load(const std::filesystem::path& root, const std::string& file,
                                         const LevelLooks& looks, LevelLayout& layout) {
  return ReThrowAsContentError(file, [&] {
    auto level = std::make_shared<const LevelFile>(LevelFileReader::Read(JsonReader::Load(root, file), looks, &root));
    layout = LevelTemplateBuilder::Layout(*level);
    return LevelTemplateBuilder::Template(std::move(level));
  });
}

ObjectTemplate LevelTemplateLoader::Parse(std::string_view text, const std::string& file, const LevelLooks& looks) {
  return ReThrowAsContentError(file, [&] { return Template(JsonReader::Parse(text, file), looks, nullptr); });
}

ContentResult<ObjectTemplate> LevelTemplateLoader::TryLoad(const std::filesystem::path& root, const std::string& file,
                                                           const LevelLooks& looks) {
  return GuardedLoad(file, [&] { return Load(root, file, looks); });
}

ContentResult<ObjectTemplate> LevelTemplateLoader::TryParse(std::string_view text, const std::string& file,
                                                            const LevelLooks& looks) {
  return GuardedLoad(file, [&] { return Parse(text, file, looks); });
}

}  // namespace rr
