#pragma once
// `garrison --check-content`: reads and checks every scene and template of
// a content folder, as the game would load them, and prints what is wrong.
// Returns 0 when everything passes, 1 otherwise.

#include <filesystem>
#include <ostream>

namespace garrison {

int RunCheckContent(const std::filesystem::path& contentDir, std::ostream& out, std::ostream& err);

}  // namespace garrison
