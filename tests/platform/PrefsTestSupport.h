#pragma once
// Shared by the preference-store tests: a scratch folder, a set of values
// that covers every type and its edges, and an exact comparison.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/Prefs.h"

namespace garrison {

// A folder of its own under the system's temporary folder, removed with
// everything in it when the test ends.
class TempDir {
 public:
  TempDir() {
    std::random_device entropy;
    path_ = std::filesystem::temp_directory_path() /
            ("garrison-prefs-" + std::to_string(getpid()) + "-" + std::to_string(entropy()));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Floats compare by their bits, so -0 and NaN must come back exactly.
inline ::testing::AssertionResult SameValue(const PrefValue& expected,
                                            const std::optional<PrefValue>& actual) {
  if (!actual) return ::testing::AssertionFailure() << "the key is missing";
  if (expected.index() != actual->index()) return ::testing::AssertionFailure() << "the type differs";
  if (const auto* real = std::get_if<float>(&expected)) {
    const float other = std::get<float>(*actual);
    if (std::memcmp(real, &other, sizeof other) != 0) {
      return ::testing::AssertionFailure()
             << PrefFloatText(*real) << " came back as " << PrefFloatText(other);
    }
    return ::testing::AssertionSuccess();
  }
  if (expected != *actual) return ::testing::AssertionFailure() << "the value differs";
  return ::testing::AssertionSuccess();
}

// Every type with its edge values, under keys that include the awkward ones.
inline std::vector<std::pair<std::string, PrefValue>> SampleValues() {
  using Limits = std::numeric_limits<std::int32_t>;
  const std::string injection = "x'); DROP TABLE prefs;--";
  return {
      {"int.min", Limits::min()},
      {"int.max", Limits::max()},
      {"int.zero", 0},
      {"float.tenth", 0.1f},
      {"float.negative-zero", -0.0f},
      {"float.minus-infinity", -std::numeric_limits<float>::infinity()},
      {"float.nan", std::numeric_limits<float>::quiet_NaN()},
      {"float.smallest", std::numeric_limits<float>::denorm_min()},
      {"float.largest", std::numeric_limits<float>::max()},
      {"text.empty", std::string()},
      {"text.mixed", std::string("tab\there\nnew line \\ \"quoted\" \xC3\xBCnic\xC3\xB6"
                                 "de")},
      {"text.with-nul", std::string("a\0b", 3)},
      {"text.double-as-text", std::string("1.2345678901234567E+20")},
      {injection, injection},
      {"array.empty", std::vector<std::int32_t>{}},
      {"array.edges", std::vector<std::int32_t>{Limits::min(), -1, 0, 1, Limits::max()}},
      {"key with spaces", 7},
      {"", std::string("the empty key")},
  };
}

}  // namespace garrison
