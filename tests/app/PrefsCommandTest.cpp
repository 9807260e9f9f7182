/*
 * Drives the prefs command in process, with argument lists as a shell would pass them, and checks
 * its exit status, its two output streams and the save it leaves behind. The fixture first creates
 * an empty save, because the command works on an existing one and does not create it. Statuses
 * follow one scheme: 0 for success, 1 when the key or a readable save is missing, 2 for wrong
 * words, types or values. Refused commands must leave the stored data as it was.
 */
#include "app/PrefsCommand.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/PrefsTestSupport.h"
#include "platform/sqlite/SqlitePrefsStore.h"

namespace garrison {
namespace {

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

class PrefsCommandTest : public ::testing::Test {
 protected:
  // The game has run in the folder once: an empty save is there.
  void SetUp() override {
    SqlitePrefsStore::OpenResult opened = SqlitePrefsStore::Open(dir_.Path() / kPrefsFileName);
    ASSERT_TRUE(opened.store) << opened.error;
    // Closed before the command opens the same file by itself.
    opened.store->Close();
  }

  // Fresh streams for each call, so an outcome holds the text of that one command.
  Outcome Run(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = RunPrefsCommand(args, dir_.Path(), out, err);
    return {status, out.str(), err.str()};
  }

  // For steps that must succeed; a successful set prints nothing. The ASSERT leaves this helper
  // only, so the calling test goes on after a failure.
  void Set(const std::string& key, const std::string& type, const std::string& value) {
    const Outcome set = Run({"set", key, type, value});
    ASSERT_EQ(set.status, 0) << set.err;
    EXPECT_EQ(set.out, "");
  }

  TempDir dir_;
};

TEST_F(PrefsCommandTest, ListShowsEveryTypeTabSeparatedInKeyOrder) {
  Set("money mantissa", "string", "1.5E+20");
  Set("gems", "int", "-5");
  Set("speed", "float", "0.1");
  Set("Ach_Values0", "intarray", "1,-2,2147483647");
  // An empty array is a valid value, while an empty int or float is refused further down.
  Set("empty", "intarray", "");
  Set("note", "string", "tab\\tnewline\\nbackslash\\\\");

  const Outcome list = Run({"list"});
  EXPECT_EQ(list.status, 0) << list.err;
  // The keys come back in byte order, not in the order they were set: the capital A sorts before
  // the lower-case letters.
  EXPECT_EQ(list.out,
            "Ach_Values0\tintarray\t1,-2,2147483647\n"
            "empty\tintarray\t\n"
            "gems\tint\t-5\n"
            "money mantissa\tstring\t1.5E+20\n"
            "note\tstring\ttab\\tnewline\\nbackslash\\\\\n"
            "speed\tfloat\t0.1\n");

  // The escapes are only the text form: the save holds the real characters.
  SqlitePrefsStore::OpenResult opened = SqlitePrefsStore::Open(dir_.Path() / kPrefsFileName);
  ASSERT_TRUE(opened.store);
  EXPECT_EQ(opened.store->Get("note"), PrefValue(std::string("tab\tnewline\nbackslash\\")));
}

TEST_F(PrefsCommandTest, GetPrintsTheValueAloneAndDeleteRemovesIt) {
  Set("line\\tkey", "string", "a\\tb");
  // Negative zero has to keep its sign through the save and back to text.
  Set("ratio", "float", "-0");

  EXPECT_EQ(Run({"get", "line\\tkey"}).out, "a\\tb\n");
  EXPECT_EQ(Run({"get", "ratio"}).out, "-0\n");

  EXPECT_EQ(Run({"delete", "ratio"}).status, 0);
  const Outcome gone = Run({"get", "ratio"});
  EXPECT_EQ(gone.status, 1);
  EXPECT_EQ(gone.out, "");
  EXPECT_NE(gone.err.find("no key \"ratio\""), std::string::npos) << gone.err;
  // A second delete finds no key and reports that with status 1 instead of passing silently.
  EXPECT_EQ(Run({"delete", "ratio"}).status, 1);
}

TEST_F(PrefsCommandTest, BadTypeOrValueIsRefusedAndWritesNothing) {
  Set("k", "int", "1");
  // One case for each way to fail: trailing characters, one past the largest int (2147483647), an
  // empty number, a float out of range, empty array elements, a wrong separator, an unknown or
  // unfinished escape, and type names that are unknown or in the wrong case.
  const std::vector<std::pair<std::string, std::string>> bad = {
      {"int", "12x"},      {"int", "2147483648"}, {"int", ""},         {"int", "1.0"},
      {"float", "abc"},    {"float", "1e40"},     {"float", ""},       {"intarray", "1,,2"},
      {"intarray", "1;2"}, {"intarray", "1,"},    {"string", "C:\\x"}, {"string", "ends\\"},
      {"double", "1"},     {"Int", "1"},
  };
  for (const auto& [type, value] : bad) {
    const Outcome set = Run({"set", "k", type, value});
    EXPECT_EQ(set.status, 2) << type << " " << value;
    EXPECT_NE(set.err.find("garrison prefs:"), std::string::npos) << set.err;
  }
  // The key still holds the int set at the start, so none of the refused values replaced it.
  EXPECT_EQ(Run({"list"}).out, "k\tint\t1\n");
}

TEST_F(PrefsCommandTest, WrongWordsPrintUsage) {
  const std::vector<std::vector<std::string>> wrong = {
      {}, {"list", "extra"}, {"get"}, {"set", "k", "int"}, {"delete"}, {"remove", "k"},
  };
  for (const auto& args : wrong) {
    const Outcome outcome = Run(args);
    EXPECT_EQ(outcome.status, 2);
    // rfind with position 0 can match at the start only, so the usage text must come first on the
    // error stream.
    EXPECT_EQ(outcome.err.rfind("usage:", 0), 0u) << outcome.err;
  }
}

TEST_F(PrefsCommandTest, AFolderWithoutASaveIsReportedAndGetsNone) {
  const auto folder = dir_.Path() / "never-played";
  const std::vector<std::vector<std::string>> commands{
      {"list"}, {"get", "k"}, {"set", "k", "int", "1"}, {"delete", "k"}};
  for (const auto& args : commands) {
    SCOPED_TRACE(args[0]);
    std::ostringstream out, err;
    EXPECT_EQ(RunPrefsCommand(args, folder, out, err), 1);
    EXPECT_NE(err.str().find("no saved game in " + folder.string()), std::string::npos) << err.str();
    // Even a set must not create the folder, or a mistyped path would leave a new save behind.
    EXPECT_FALSE(std::filesystem::exists(folder));
  }
}

TEST_F(PrefsCommandTest, DamagedSaveIsReportedAndLeftUntouched) {
  const auto file = dir_.Path() / kPrefsFileName;
  WriteBytes(file, "not a database");
  const Outcome list = Run({"list"});
  EXPECT_EQ(list.status, 1);
  EXPECT_NE(list.err.find("cannot read " + file.string()), std::string::npos) << list.err;
  // Compared byte for byte: opening the file must not repair, replace or truncate it.
  EXPECT_EQ(ReadBytes(file), "not a database");
}

}  // namespace
}  // namespace garrison
