/*
 * Turns a named content file into a live scene in two phases. A ContentReader first reads and
 * checks under Guarded, which turns exceptions into a SceneError; only when there is none does
 * BuildScene make objects from the specs. The reader must live until building ends, because the
 * specs, templates and references are taken from it. The two Check methods stop after the first
 * phase.
 */
#include "platform/scene/SceneLoader.h"

#include <exception>

#include "platform/scene/ContentReader.h"
#include "platform/scene/TemplateLibrary.h"

namespace garrison {
namespace {

// Runs a read that may fail and turns every failure into an error: a load
// reports, it never throws.
template <class F>
std::optional<SceneError> Guarded(const std::string& file, F&& read) {
  // SceneLoadFailure is itself a std::exception, so its handler has to come first; otherwise the
  // object path and field would be lost behind its fixed what() text.
  try {
    read();
    return std::nullopt;
  } catch (const SceneLoadFailure& failure) {
    return failure.error();
  } catch (const std::exception& e) {
    return SceneError{file, {}, {}, std::string("unexpected failure: ") + e.what()};
  }
}

std::string SceneFile(std::string_view name) {
  return "scenes/" + std::string(name) + ".json";
}

// Builds parents before children, depth first. Components are moved out of the spec, so a spec can
// be built only once.
GameObject* Build(Scene& scene, ObjectSpec& spec, Transform* parent) {
  GameObject* object = scene.CreateGameObject(spec.name, parent);
  object->layer = spec.layer;
  object->tag = spec.tag;
  Transform* placement = object->transform();
  placement->SetLocalPosition(spec.position);
  placement->SetLocalEulerAngles(spec.rotation);
  placement->SetLocalScale(spec.scale);
  object->SetActive(spec.active);
  for (auto& component : spec.components)
    object->Attach(std::move(component.component));
  // Lets references that resolved to this spec find the live object later.
  spec.built = object;
  for (auto& child : spec.children)
    Build(scene, *child, placement);
  return object;
}

std::unique_ptr<Scene> BuildScene(ContentReader& reader, std::string_view name) {
  auto scene = std::make_unique<Scene>(std::string(name));
  scene->BeginLoading();
  for (auto& root : reader.scene()->roots)
    Build(*scene, *root, nullptr);
  if (!reader.templates().empty()) {
    GameObject* holder = scene->CreateGameObject("TemplateLibrary");
    auto* library = holder->AddComponent<TemplateLibrary>();
    GameObject* prototypes = scene->CreateGameObject("Prototypes", holder->transform());
    // Switched off before any template is built beneath it, so no prototype is ever under an
    // active parent.
    prototypes->SetActive(false);
    for (const auto& [templateName, file] : reader.templates()) {
      library->Add(templateName, Build(*scene, *file->roots.front(), prototypes->transform()));
    }
  }
  // Waits until all objects and templates are built, since a reference may point to one built
  // later than its owner. It comes before FinishLoading so that components wake with these fields
  // filled. Component references were already assigned during reading.
  for (PendingReference& ref : reader.references()) {
    if (ref.target == PendingReference::Target::Object) ref.assignObject(ref.resolved->built);
  }
  scene->FinishLoading();
  return scene;
}

}  // namespace

SceneLoader::SceneLoader(const ComponentRegistry& registry, std::filesystem::path contentDir)
    : registry_(registry), contentDir_(std::move(contentDir)) {}

SceneLoadResult SceneLoader::Load(std::string_view sceneName) const {
  ContentReader reader(registry_, contentDir_);
  SceneLoadResult result;
  result.error = Guarded(SceneFile(sceneName), [&] { reader.ReadScene(sceneName); });
  if (!result.error) result.scene = BuildScene(reader, sceneName);
  return result;
}

std::optional<SceneError> SceneLoader::CheckScene(std::string_view sceneName) const {
  ContentReader reader(registry_, contentDir_);
  return Guarded(SceneFile(sceneName), [&] { reader.ReadScene(sceneName); });
}

std::optional<SceneError> SceneLoader::CheckTemplate(std::string_view templateName) const {
  ContentReader reader(registry_, contentDir_);
  return Guarded("templates/" + std::string(templateName) + ".json",
                 [&] { reader.ReadTemplate(templateName); });
}

}  // namespace garrison
