#include "app/InputScriptFile.h"

#include <fstream>
#include <sstream>

namespace garrison {

std::optional<ScriptPlayer> LoadInputScript(const std::string& path, std::ostream& err) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    err << "garrison: cannot read the input script " << path << "\n";
    return std::nullopt;
  }
  std::ostringstream text;
  text << file.rdbuf();
  InputScript::Parsed parsed = InputScript::Parse(text.str(), path);
  if (!parsed.errors.empty()) {
    for (const std::string& error : parsed.errors)
      err << "garrison: " << error << "\n";
    return std::nullopt;
  }
  return ScriptPlayer(std::move(parsed.commands), path, kScriptedScene);
}

}  // namespace garrison
