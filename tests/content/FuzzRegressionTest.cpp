// Every input that once crashed the content loader (fuzz/regressions: found
// by the fuzz target or reported from outside) is read again as a scene and
// as a template, beside the shipped templates, with the game's components.
// Each must end in a clean result or in one short, one-line error; the
// sanitizers of the test build catch the rest.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/GameComponents.h"
#include "platform/PrefsTestSupport.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/PlatformComponents.h"
#include "platform/scene/SceneLoader.h"

namespace garrison {
namespace {

namespace fs = std::filesystem;

TEST(FuzzRegressionTest, InputsThatOnceCrashedTheLoaderEndInAShortError) {
  ComponentRegistry registry;
  RegisterPlatformComponents(registry);
  RegisterGameComponents(registry);
  TempDir content;
  fs::create_directories(content.Path() / "scenes");
  fs::copy(fs::path(GARRISON_TEST_CONTENT_DIR) / "templates", content.Path() / "templates");
  const SceneLoader loader(registry, content.Path());

  int inputs = 0;
  for (const auto& entry : fs::directory_iterator(GARRISON_FUZZ_REGRESSIONS_DIR)) {
    SCOPED_TRACE(entry.path().filename().string());
    ++inputs;
    const std::string input = ReadBytes(entry.path());
    WriteBytes(content.Path() / "scenes" / "Case.json", input);
    WriteBytes(content.Path() / "templates" / "Case.json", input);
    for (const std::optional<SceneError>& error : {loader.CheckScene("Case"), loader.CheckTemplate("Case")}) {
      if (!error) continue;
      const std::string text = error->Text();
      EXPECT_EQ(text.find('\n'), std::string::npos) << text;
      EXPECT_LT(text.size(), 600u) << text;
    }
  }
  EXPECT_GT(inputs, 0) << "no inputs in " << GARRISON_FUZZ_REGRESSIONS_DIR;
}

}  // namespace
}  // namespace garrison
