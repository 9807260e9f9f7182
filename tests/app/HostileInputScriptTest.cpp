// --input files from outside: whatever they are, the run refuses them at
// once with a short message, or plays them within the frame budget.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "app/HeadlessRunner.h"
#include "app/InputScriptFile.h"
#include "platform/PrefsTestSupport.h"
#include "platform/input/InputScript.h"

namespace garrison {
namespace {

namespace fs = std::filesystem;

TEST(HostileInputScriptTest, FilesThatCouldHangOrFloodTheRunAreRefusedBriefly) {
  TempDir dir;
  const auto write = [&dir](const char* name, const std::function<void(std::ofstream&)>& fill) {
    const fs::path file = dir.Path() / name;
    std::ofstream out(file, std::ios::binary);
    fill(out);
    return file.string();
  };
  const std::string fifo = (dir.Path() / "fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string oversize = write("oversize.txt", [](std::ofstream&) {});
  fs::resize_file(oversize, kMaxInputScriptBytes + 1);
  struct Case {
    std::string what;
    std::string file;
    std::string reason;
  } cases[] = {
      {"an endless device", "/dev/zero", "it is not a regular file"},
      {"a pipe with no writer", fifo, "it is not a regular file"},
      {"a folder", dir.Path().string(), "it is a folder"},
      {"a file past the limit", oversize, "it is larger than 16 MB, the most it may hold"},
      {"a 10 MB line",
       write("long.txt", [](std::ofstream& out) { out << "0 key " << std::string(10 << 20, 'A'); }),
       "the line is longer than 4096 characters"},
      {"a hundred thousand bad lines",
       write("bad.txt",
             [](std::ofstream& out) {
               for (int i = 0; i < 100000; ++i)
                 out << "0 jump\n";
             }),
       "99995 more bad lines"},
      {"a misspelt key", write("key.txt", [](std::ofstream& out) { out << "0 key Escpe\n"; }),
       "key.txt:1: unknown key \"Escpe\""},
      {"a lower-case letter", write("lower.txt", [](std::ofstream& out) { out << "0 key a\n"; }),
       "unknown key \"a\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ostringstream err;
    EXPECT_FALSE(LoadInputScript(c.file, err).has_value());
    EXPECT_NE(err.str().find(c.reason), std::string::npos) << err.str().substr(0, 500);
    EXPECT_LT(err.str().size(), 2000u) << "a refusal is a few lines";
  }
}

// Every line due at the very start: the base plays them all, a thousand a
// frame, and the run ends. Ten thousand holds pressed at once cost as
// many pointer ids and releases, without a search of the others for each;
// taps cost what a mouse's do (a hit test of the widgets and the world),
// so a few thousand show the same.
TEST(HostileInputScriptTest, ThousandsOfLinesAtTimeZeroArePlayedOverTheNextFrames) {
  TempDir dir;
  struct Case {
    const char* what;
    const char* line;
    int count;
  } cases[] = {
      {"taps", "0 tap 640 360\n", 2000},
      {"holds", "0 hold 640 360 1\n", 10000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path script = dir.Path() / (std::string(c.what) + ".txt");
    {
      std::ofstream out(script);
      for (int i = 0; i < c.count; ++i)
        out << c.line;
    }
    GameOptions options;
    options.headless = true;
    options.seconds = 5.0;
    options.seed = 1;
    options.dataDir = (dir.Path() / c.what).string();
    options.contentDir = GARRISON_TEST_CONTENT_DIR;
    options.inputScript = script.string();
    int delivered = 0;
    HeadlessHooks hooks;
    hooks.onInput = [&delivered](const InputCommand&) { ++delivered; };
    std::ostringstream out, err;
    EXPECT_EQ(RunHeadless(options, out, err, hooks), 0) << err.str();
    EXPECT_EQ(delivered, c.count);
    EXPECT_EQ(err.str().find("came due"), std::string::npos) << err.str();
  }
}

}  // namespace
}  // namespace garrison
