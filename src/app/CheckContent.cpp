/*
 * Lists the scenes and templates by file name, runs each through the loader and counts the
 * problems found. Templates are checked first, then scenes, and a scene that passes the loader is
 * read a second time for its entrance layout. Passing files go to `out` and problems to `err`,
 * through one shared lambda that also keeps the count. A problem does not stop the check, so one
 * run shows them all; only a missing content folder ends it early.
 */
#include "app/CheckContent.h"

#include <algorithm>
#include <exception>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/EntranceCheck.h"
#include "app/GameComponents.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ContentName.h"
#include "platform/scene/JsonDocument.h"
#include "platform/scene/PlatformComponents.h"
#include "platform/scene/SceneLoader.h"

namespace garrison {
namespace {

namespace fs = std::filesystem;

// The scenes the game loads by name; a content folder without them cannot start.
constexpr const char* kRequiredScenes[] = {"LoadingScene", "LevelScene"};

// The names of the .json files of a folder, sorted; none when it is missing.
std::vector<std::string> JsonNames(const fs::path& folder) {
  std::vector<std::string> names;
  // With an error code the iterator does not throw: a missing folder gives an empty list, and an
  // error midway ends the listing with the names found so far.
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() == ".json") names.push_back(it->path().stem().string());
  }
  // Directory order is unspecified, so sorting keeps the report the same from run to run.
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> EntranceProblems(const fs::path& path, const std::string& file) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // A parse or layout check that throws becomes a single problem with the exception's text, so the
  // remaining scenes are still checked.
  try {
    return EntranceCheck::Problems(JsonDocument::Parse(text.str(), file, JsonDocument::Kind::Scene));
  } catch (const std::exception& e) {
    return {e.what()};
  }
}

}  // namespace

int RunCheckContent(const fs::path& contentDir, std::ostream& out, std::ostream& err) {
  std::error_code ec;
  if (!fs::is_directory(contentDir, ec)) {
    err << "garrison: no content folder at " << contentDir.string() << "\n";
    return 1;
  }
  ComponentRegistry registry;
  RegisterPlatformComponents(registry);
  RegisterGameComponents(registry);
  const SceneLoader loader(registry, contentDir);

  int failures = 0;
  // Called with an error, it prints the error's text and counts it; the file name is used only for
  // the "ok" line. That is why the missing-scene call below can pass an empty name.
  const auto report = [&](const std::string& file, const std::optional<SceneError>& error) {
    if (error) {
      err << error->Text() << "\n";
      ++failures;
    } else {
      out << "ok " << file << "\n";
    }
  };
  const std::vector<std::string> scenes = JsonNames(contentDir / "scenes");
  const std::vector<std::string> templates = JsonNames(contentDir / "templates");
  for (const char* required : kRequiredScenes) {
    // JsonNames returns stems, so the required names are compared without their extension.
    if (std::find(scenes.begin(), scenes.end(), required) == scenes.end()) {
      report({},
             SceneError{
                 std::string("scenes/") + required + ".json", {}, {}, "missing: the game loads this scene"});
    }
  }
  for (const std::string& name : templates) {
    const std::string file = "templates/" + name + ".json";
    // The name is tested first, so the loader is never asked for a name that is not valid.
    report(file, IsValidContentName(name) ? loader.CheckTemplate(name)
                                          : SceneError{file, {}, {}, "the file name is not a template name"});
  }
  for (const std::string& name : scenes) {
    const std::string file = "scenes/" + name + ".json";
    std::optional<SceneError> error = IsValidContentName(name)
                                          ? loader.CheckScene(name)
                                          : SceneError{file, {}, {}, "the file name is not a scene name"};
    if (!error) {
      // A scene that loads may still be laid out so that soldiers cannot
      // walk to an area without crossing another's lot.
      const std::vector<std::string> problems = EntranceProblems(contentDir / file, file);
      // Reports all problems but the last, which becomes `error` and is reported after this block.
      // With three problems, two are printed here and the third below, so the count rises by three
      // and no "ok" line appears. Writing `i + 1 < size` also keeps an empty list from wrapping
      // around, as `size - 1` would.
      for (std::size_t i = 0; i + 1 < problems.size(); ++i)
        report(file, SceneError{file, {}, {}, problems[i]});
      if (!problems.empty()) error = SceneError{file, {}, {}, problems.back()};
    }
    report(file, error);
  }
  // This counts problems, not files: one scene can add several.
  if (failures > 0) {
    err << "content check failed: " << failures << (failures == 1 ? " problem" : " problems") << " in "
        << contentDir.string() << "\n";
    return 1;
  }
  out << "content ok: " << scenes.size() << " scenes, " << templates.size() << " templates\n";
  return 0;
}

}  // namespace garrison
