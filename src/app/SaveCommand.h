#pragma once
// `garrison save`: the player's copies of the save, and moving a save to
// another machine.
//
//   backups          the backups kept at each start: NAME, time, money, areas open
//   restore NAME     the current save is moved aside (never deleted), then
//                    the backup NAME (a name from the list) becomes the save
//   export FILE      every key of the save as portable text (platform/SaveText.h)
//   import FILE      a checked export replaces the save, after a backup of it;
//                    values the game's load would mend are mended first, each
//                    with the load's message (app/ImportCheck.h)
//
// A refused command changes nothing. Returns 0 on success, 1 when the save
// or a file cannot be read or written, 2 for a usage error or a file or
// name that is refused.

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace garrison {

int RunSaveCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir,
                   std::ostream& out, std::ostream& err);

}  // namespace garrison
