#pragma once
// The build's version, as --version prints it and recordings keep it.

namespace garrison {

inline constexpr const char* kGarrisonVersion = "garrison 0.1.0";

}  // namespace garrison
