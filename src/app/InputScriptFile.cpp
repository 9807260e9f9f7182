/*
 * Reads a script file within its size limit, parses it and moves the commands into a ScriptPlayer;
 * one bad line is enough to get none.
 */
#include "app/InputScriptFile.h"

#include "platform/BoundedFile.h"

namespace garrison {

std::optional<ScriptPlayer> LoadInputScript(const std::string& path, std::ostream& err, Links links) {
  std::string text;
  std::string why;
  if (!ReadBoundedFile(path, kMaxInputScriptBytes, links, &text, &why)) {
    err << "garrison: cannot read the input script " << path << ": " << why << "\n";
    return std::nullopt;
  }
  InputScript::Parsed parsed = InputScript::Parse(text, path);
  if (parsed.badLines > 0) {
    for (const std::string& error : parsed.errors)
      err << "garrison: " << error << "\n";
    // The message list may be shorter than the count: 12 bad lines with 10 messages print "2 more
    // bad lines".
    if (parsed.badLines > parsed.errors.size()) {
      err << "garrison: " << path << ": " << parsed.badLines - parsed.errors.size() << " more bad lines\n";
    }
    return std::nullopt;
  }
  return ScriptPlayer(std::move(parsed.commands), path, kScriptedScene);
}

}  // namespace garrison
