#pragma once
// Scene and template names become file names under the content folder, so
// only plain names are accepted: letters, digits, spaces, '_' and '-'. A name
// can then never climb out of the folder ("../x") or pick an absolute path.

#include <string_view>

namespace garrison {

bool IsValidContentName(std::string_view name);

}  // namespace garrison
