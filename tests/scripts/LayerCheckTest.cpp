// scripts/check-layers, run on small trees of its own: an include that
// climbs the layers, or reaches a backend from the rules, fails the check
// with the file, the line and the rule; a tree that keeps the order passes,
// and so does the shipped tree.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/PrefsTestSupport.h"

namespace garrison {
namespace {

namespace fs = std::filesystem;

// A status of -1 means that the script could not be started or did not exit normally, so it
// matches neither the 0 nor the 1 that the tests expect.
struct Outcome {
  int status = -1;
  std::string out;
};

Outcome CheckLayers(const fs::path& root) {
  // popen hands over only standard output, so standard error is merged into it and a Python
  // traceback also shows up in the failure message.
  const std::string command =
      "python3 " + std::string(GARRISON_SOURCE_DIR) + "/scripts/check-layers " + root.string() + " 2>&1";
  Outcome outcome;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return outcome;
  std::array<char, 512> chunk{};
  // fgets ends each piece with a null, so pieces can be appended as they come; a line longer than
  // the buffer simply arrives in several.
  while (fgets(chunk.data(), chunk.size(), pipe))
    outcome.out += chunk.data();
  // pclose waits for the script and returns a wait status, not the exit code, which has to be
  // taken out with the macros.
  const int status = pclose(pipe);
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

void WriteTree(const fs::path& root, const std::vector<std::pair<std::string, std::string>>& files) {
  for (const auto& [path, text] : files) {
    // The parent directories must exist before the file is written; calling this again for a
    // directory already made does no harm.
    fs::create_directories((root / path).parent_path());
    WriteBytes(root / path, text);
  }
}

TEST(LayerCheckTest, AnIncludeAgainstTheOrderFailsNamingTheFileTheLineAndTheRule) {
  TempDir tree;
  WriteTree(tree.Path(), {
                             {"src/economy/Wallet.h", "#pragma once\n\n#include \"ui/PopUp.h\"\n"},
                             {"src/world/Road.cpp", "#include \"platform/detour/Crowd.h\"\n"},
                             {"tests/world/RoadTest.cpp", "#include \"progression/Goal.h\"\n"},
                             {"src/ui/PopUp.h", "#include \"economy/Wallet.h\"\n"},
                         });
  const Outcome outcome = CheckLayers(tree.Path());
  EXPECT_EQ(outcome.status, 1) << outcome.out;
  EXPECT_NE(
      outcome.out.find("src/economy/Wallet.h:3: economy/ includes ui/PopUp.h, but economy lies below ui"),
      std::string::npos)
      << outcome.out;
  EXPECT_NE(outcome.out.find("src/world/Road.cpp:1: world/ includes platform/detour/Crowd.h, but a backend"),
            std::string::npos)
      << outcome.out;
  EXPECT_NE(outcome.out.find("tests/world/RoadTest.cpp:1: world/ includes progression/Goal.h"),
            std::string::npos)
      << outcome.out;
  // The message about Wallet.h does mention ui/PopUp.h, but without the leading src/, so this
  // search finds only a complaint about the file itself.
  EXPECT_EQ(outcome.out.find("src/ui/PopUp.h"), std::string::npos) << outcome.out;
}

TEST(LayerCheckTest, ATreeThatKeepsTheOrderPasses) {
  TempDir tree;
  // App may reach a backend, and both bench and tests/content may include app. Several of the
  // included headers are not in the tree, so the check goes by the path in the include and does
  // not need the file.
  WriteTree(tree.Path(),
            {
                {"src/ui/PopUp.h", "#include \"economy/Wallet.h\"\n#include \"platform/Log.h\"\n"},
                {"src/app/Main.cpp", "#include \"platform/sqlite/Store.h\"\n#include \"ui/PopUp.h\"\n"},
                {"bench/Bench.cpp", "#include \"app/Main.h\"\n"},
                {"tests/content/Play.cpp", "#include \"app/Main.h\"\n"},
            });
  const Outcome outcome = CheckLayers(tree.Path());
  EXPECT_EQ(outcome.status, 0) << outcome.out;
}

TEST(LayerCheckTest, TheShippedTreeKeepsTheOrder) {
  // Runs on the real sources, so an include added anywhere against the order fails here, with the
  // script's report as the message.
  const Outcome outcome = CheckLayers(GARRISON_SOURCE_DIR);
  EXPECT_EQ(outcome.status, 0) << outcome.out;
}

}  // namespace
}  // namespace garrison
