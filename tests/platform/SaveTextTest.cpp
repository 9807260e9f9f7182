/*
 * Sends saved values out as text and as a clipboard form, expects them back equal, and expects
 * damaged text to be refused with the line at fault. A good export is a format line, one
 * tab-separated KEY, TYPE and VALUE line for each entry, and a checksum line that closes it. The
 * Base64 coder is also tested apart from the save format.
 */
#include "platform/SaveText.h"

#include <gtest/gtest.h>

#include "platform/Base64.h"
#include "platform/PrefsTestSupport.h"

namespace garrison {
namespace {

std::vector<std::pair<std::string, PrefValue>> SortedSample() {
  std::vector<std::pair<std::string, PrefValue>> values = SampleValues();
  std::sort(values.begin(), values.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return values;
}

TEST(SaveTextTest, EveryKeyComesBackExactlyThroughTheTextAndTheClipboardForm) {
  const auto values = SortedSample();
  for (const SaveTextRead& read :
       {SaveFromText(SaveToText(values)), SaveFromClipboardText(SaveToClipboardText(values))}) {
    ASSERT_TRUE(read.ok) << read.error;
    ASSERT_EQ(read.values.size(), values.size());
    for (const auto& [key, value] : values) {
      const auto found = read.values.find(key);
      // A key that did not come back turns into nullopt, so the comparison fails and names it
      // instead of reading through end().
      EXPECT_TRUE(SameValue(value, found == read.values.end() ? std::nullopt : std::optional(found->second)))
          << key;
    }
  }
}

TEST(SaveTextTest, StartsWithItsFormatAndEndsWithItsChecksum) {
  const std::string text = SaveToText({{"gems", 5}, {"speed", 0.5f}});
  EXPECT_TRUE(text.starts_with("garrison-save 1\ngems\tint\t5\nspeed\tfloat\t0.5\nchecksum ")) << text;
  // After "checksum " come 16 characters and the newline, 17 in all.
  EXPECT_EQ(text.size(),
            std::string("garrison-save 1\ngems\tint\t5\nspeed\tfloat\t0.5\nchecksum ").size() + 17);
}

// Each refusal names the line at fault.
TEST(SaveTextTest, RefusesEditedTruncatedAndForeignTextNamingTheLine) {
  const std::string good = SaveToText({{"gems", 5}, {"money", std::string("1E+20")}, {"speed", 0.5f}});
  std::string edited = good;
  edited.replace(edited.find("\t5\n"), 3, "\t9\n");
  std::string versioned = good;
  versioned.replace(0, 15, "garrison-save 2");
  const std::string checksum = good.substr(good.find("checksum"));
  const struct {
    const char* what;
    std::string text;
    const char* error;
  } cases[] = {
      {"edited value", edited, "line 5: the checksum does not match"},
      {"cut after a key", good.substr(0, good.find("money")), "line 3: the file ends without its checksum"},
      {"cut inside a line", good.substr(0, good.size() - 3), "line 5: the line is cut short"},
      {"empty", "", "line 1: the file is empty"},
      {"another version", versioned, "line 1: the export is of version 2; this game reads version 1"},
      {"not an export", "key\tint\t1\n", "line 1: not a Garrison save export"},
      {"bad type", "garrison-save 1\nk\tdouble\t1\n" + checksum, "line 2: unknown type \"double\""},
      {"bad int", "garrison-save 1\nk\tint\t99999999999\n" + checksum, "line 2: bad int value"},
      {"no tabs", "garrison-save 1\njust words\n" + checksum, "line 2: an entry is KEY, TYPE and VALUE"},
      {"twice", "garrison-save 1\nk\tint\t1\nk\tint\t2\n" + checksum, "line 3: the key is listed twice"},
      {"after the checksum", good + "extra\tint\t1\n", "line 6: the file goes on after its checksum"},
  };
  for (const auto& c : cases) {
    const SaveTextRead read = SaveFromText(c.text);
    EXPECT_FALSE(read.ok) << c.what;
    EXPECT_TRUE(read.error.starts_with(c.error)) << c.what << ": " << read.error;
  }
  EXPECT_FALSE(SaveFromClipboardText("not base64 at all!").ok);
  // This one decodes well, so the text reader refuses it: no checksum follows the format line.
  EXPECT_FALSE(SaveFromClipboardText(Base64Encode("garrison-save 1\n")).ok);
}

TEST(Base64Test, EncodesAndRefusesWhatIsNotBase64) {
  EXPECT_EQ(Base64Encode(""), "");
  EXPECT_EQ(Base64Encode("f"), "Zg==");
  EXPECT_EQ(Base64Encode("fo"), "Zm8=");
  EXPECT_EQ(Base64Encode("foo"), "Zm9v");
  EXPECT_EQ(Base64Decode("Zm8="), "fo");
  for (const char* bad : {"Zm8", "Zm=8", "Z===", "Zm9v!A==", "=Zm8"})
    EXPECT_FALSE(Base64Decode(bad)) << bad;
}

}  // namespace
}  // namespace garrison
