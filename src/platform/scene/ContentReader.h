#pragma once
// Reads a scene or a template file, every template it needs, their
// components and fields, resolves their references and holds them to
// SceneRequirements, all without touching a Scene. Every fault throws
// SceneLoadFailure; SceneLoader turns that into its result.

#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ContentFile.h"
#include "platform/scene/JsonDocument.h"
#include "platform/scene/PendingReference.h"

namespace garrison {

class ContentReader {
 public:
  ContentReader(const ComponentRegistry& registry, std::filesystem::path contentDir);

  // scenes/<name>.json with its templates.
  void ReadScene(std::string_view name);
  // templates/<name>.json with the templates it uses in turn.
  void ReadTemplate(std::string_view name);

  ContentFile* scene() const { return scene_.get(); }
  // In the order they were first needed.
  const std::vector<std::pair<std::string, std::unique_ptr<ContentFile>>>& templates() const {
    return templates_;
  }
  // Resolved; object references still wait for their objects to be built.
  std::vector<PendingReference>& references() { return references_; }

 private:
  nlohmann::json ReadDocument(const std::string& file, JsonDocument::Kind kind) const;
  void ReadTemplateFile(std::string_view name);
  std::unique_ptr<ObjectSpec> ReadObject(const nlohmann::json& value, ContentFile& file, ObjectSpec* parent,
                                         const std::string& where, int depth);
  void ReadComponent(const nlohmann::json& value, ContentFile& file, ObjectSpec& object, std::size_t index);
  void ReadTemplatesOf(const ContentFile& file);
  const ContentFile* FindTemplate(std::string_view name) const;
  void Resolve(PendingReference& ref) const;
  const ObjectSpec* ResolvePath(const PendingReference& ref) const;
  void Finish();

  const ComponentRegistry& registry_;
  std::filesystem::path contentDir_;
  std::unique_ptr<ContentFile> scene_;
  std::vector<std::pair<std::string, std::unique_ptr<ContentFile>>> templates_;
  std::vector<PendingReference> references_;
};

}  // namespace garrison
