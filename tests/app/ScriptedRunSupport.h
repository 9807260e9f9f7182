#pragma once
// A headless run of the shipped base driven by an input script, for the
// tests that play the game as a player would.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/HeadlessRunner.h"

namespace garrison {

struct ScriptedRun {
  int status = -1;
  std::string out;
  std::string err;
  nlohmann::json summary;  // the --json line; null when there is none
};

// `seconds` of the base, seed 7, saving under `folder`/save, with `script`
// written to `folder`/play.txt.
inline ScriptedRun PlayScript(const std::filesystem::path& folder, const std::string& script,
                              double seconds) {
  const std::filesystem::path file = folder / "play.txt";
  std::ofstream(file) << script;
  GameOptions options;
  options.headless = true;
  options.seconds = seconds;
  options.seed = 7;
  options.dataDir = (folder / "save").string();
  options.contentDir = GARRISON_TEST_CONTENT_DIR;
  options.inputScript = file.string();
  options.json = true;
  std::ostringstream out, err;
  ScriptedRun run;
  run.status = RunHeadless(options, out, err);
  run.out = out.str();
  run.err = err.str();
  const std::size_t lastLine = run.out.rfind('\n', run.out.size() - 2);
  if (lastLine != std::string::npos) {
    run.summary = nlohmann::json::parse(run.out.substr(lastLine + 1), nullptr, false);
  }
  return run;
}

}  // namespace garrison
