#pragma once
// `garrison prefs`: the save inspector for players, support and tests.
//
//   list                  every key, in key order: key TAB type TAB value
//   get KEY               the value alone
//   set KEY TYPE VALUE    TYPE is int, float, string or intarray; committed at once
//   delete KEY
//
// Floats are written in round-trip form, int arrays as 1,2,3. Keys and texts
// write a tab, newline, carriage return and backslash as \t \n \r \\ so an
// entry stays on one line; get and set read that same form back.

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace garrison {

// args are the words after "prefs"; dataDir holds prefs.db. Returns 0 on
// success, 1 when the key is missing or the save cannot be read or written,
// 2 for a usage error or a value that does not fit its type (nothing is
// written then). A damaged save is reported and left untouched: the game
// moves it aside when it next starts. list and get read while a game runs;
// set and delete are refused (status 1) while a game holds the save.
int RunPrefsCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir,
                    std::ostream& out, std::ostream& err);

}  // namespace garrison
