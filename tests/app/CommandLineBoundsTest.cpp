// Numbers no run can have and empty paths are refused before anything
// starts, with the option's name, rather than running for ever or falling
// back to the player's own save.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GarrisonCli.h"

namespace garrison {
namespace {

// Each command line goes through RunGarrison inside the test process and must return a non-zero
// status. The wording of the refusal is checked for two of them only, after the loop.
TEST(CommandLineBoundsTest, NumbersOutOfBoundsAndEmptyPathsAreRefused) {
  const std::vector<std::vector<std::string>> refused = {
      {"--headless", "--seconds", "1e308"}, {"--headless", "--seconds", "nan"},
      {"--headless", "--seconds", "-1"},    {"--headless", "--speed", "nan"},
      {"--headless", "--speed", "1e30"},    {"--headless", "--time-step", "nan"},
      {"--headless", "--time-step", "inf"}, {"--after", "nan"},
      {"--headless", "--data-dir", ""},     {"--replay", ""},
      {"--headless", "--input", ""},        {"simulate", "--hours", "1e9"},
      {"simulate", "--hours", "nan"},       {"simulate", "--data-dir", ""},
      {"simulate", "--report", ""},         {"prefs", "list", "--data-dir", ""},
  };
  // Both streams stay captured across the whole loop, so the messages of all the runs gather in
  // one string.
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  for (const std::vector<std::string>& words : refused) {
    std::vector<std::string> args = {"garrison"};
    args.insert(args.end(), words.begin(), words.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of `args`, so it must be complete first: a later insert
    // could move them.
    for (std::string& word : args)
      argv.push_back(word.data());
    // The quotes keep an empty argument visible in a failure message: `'--replay' '' `.
    std::string line;
    for (const std::string& word : words)
      line += "'" + word + "' ";
    EXPECT_NE(RunGarrison(static_cast<int>(argv.size()), argv.data()), 0) << line;
  }
  testing::internal::GetCapturedStdout();
  const std::string errors = testing::internal::GetCapturedStderr();
  // 1e308 is still a finite double, so it is the upper bound that refuses it.
  EXPECT_NE(errors.find("--seconds: \"1e308\" must be a finite number from 0 to 315576000"),
            std::string::npos)
      << errors;
  EXPECT_NE(errors.find("--data-dir: the path is empty"), std::string::npos) << errors;
}

}  // namespace
}  // namespace garrison
