/*
 * Checks that script text becomes timed input commands and that commands can be written out as
 * text again. Tests hand a whole script to Parse as one string, then look at the commands and
 * errors it returns together: a line that cannot be read adds an error, while good lines still
 * give commands. Commands come back in time order, so an index means a place in play order and the
 * line field leads back to the text. The last test runs Format first and feeds its output to
 * Parse.
 */
#include "platform/input/InputScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace garrison {
namespace {

TEST(InputScriptTest, EveryKindOfLineReadsAsWritten) {
  const InputScript::Parsed parsed = InputScript::Parse(
      "# opening the first area\n"
      "\n"
      "0 tap 640 360\n"
      "1.5 hold 100.5 20 0.75\n"
      "2 tap Scenarios/Oil Station\n"
      "  3   hold ScenarioPopUp/ValueCell/ActionButton   2.5  \r\n"
      "4 key Escape\n"
      "5 key Left Shift\n",
      "play.txt");
  ASSERT_TRUE(parsed.errors.empty()) << parsed.errors.front();
  const std::vector<InputCommand>& c = parsed.commands;
  ASSERT_EQ(c.size(), 6u);

  EXPECT_EQ(c[0].line, 3);
  EXPECT_EQ(c[0].action, InputAction::Tap);
  EXPECT_EQ(c[0].point, Vector2(640, 360));

  EXPECT_EQ(c[1].action, InputAction::Hold);
  EXPECT_DOUBLE_EQ(c[1].time, 1.5);
  EXPECT_EQ(c[1].point, Vector2(100.5f, 20));
  EXPECT_DOUBLE_EQ(c[1].holdSeconds, 0.75);

  // A command aimed by name leaves its point empty, so whoever plays it can tell the two kinds of
  // target apart.
  ASSERT_TRUE(c[2].target.has_value());
  EXPECT_FALSE(c[2].point.has_value());
  EXPECT_EQ(c[2].target->text(), "Scenarios/Oil Station");

  // The indent, the runs of spaces and the trailing "\r" of this line must not end up in the name
  // or spoil the length.
  EXPECT_EQ(c[3].line, 6);
  EXPECT_EQ(c[3].target->text(), "ScenarioPopUp/ValueCell/ActionButton");
  EXPECT_DOUBLE_EQ(c[3].holdSeconds, 2.5);

  EXPECT_EQ(c[4].action, InputAction::Key);
  EXPECT_EQ(c[4].key, "Escape");
  EXPECT_EQ(c[5].key, "Left Shift");
}

TEST(InputScriptTest, LinesComeInTimeOrderAndTiesKeepTheirOrder) {
  const InputScript::Parsed parsed = InputScript::Parse("2 key B\n1 key A\n2 key C\n0.5 key D\n", "s");
  ASSERT_TRUE(parsed.errors.empty());
  std::string keys;
  for (const InputCommand& command : parsed.commands)
    keys += command.key;
  // D is due at 0.5 and A at 1. B and C tie at 2 and stay as written, which needs a stable sort.
  EXPECT_EQ(keys, "DABC");
}

// A name is whatever is not exactly two numbers, so "Block 1A" is a name.
TEST(InputScriptTest, TwoNumbersAreAPointAndAnythingElseIsAName) {
  const InputScript::Parsed parsed =
      InputScript::Parse("0 tap Block 1A\n0 tap 10 20 30\n0 hold 12 34 1\n0 hold Gate 2 1\n", "s");
  ASSERT_TRUE(parsed.errors.empty());
  ASSERT_EQ(parsed.commands.size(), 4u);
  EXPECT_EQ(parsed.commands[0].target->text(), "Block 1A");
  EXPECT_EQ(parsed.commands[1].target->text(), "10 20 30");
  // A hold gives up its last word as the length before the rest is judged: "12 34 1" leaves two
  // numbers, a point, while "Gate 2 1" leaves the name "Gate 2".
  EXPECT_EQ(parsed.commands[2].point, Vector2(12, 34));
  EXPECT_EQ(parsed.commands[3].target->text(), "Gate 2");
}

TEST(InputScriptTest, ABadLineIsReportedWithItsNumberAndText) {
  struct Case {
    const char* line;
    // A piece of the expected message. "1 hold 5" counts as a missing target, since the 5 is taken
    // as the length and nothing is left to press.
    const char* reason;
  } cases[] = {
      {"tap 1 2", "must start with a time"},
      {"-1 tap 1 2", "must start with a time"},
      {"nan tap 1 2", "must start with a time"},
      {"1 click 1 2", "unknown command \"click\""},
      {"1", "unknown command \"\""},
      {"1 tap", "is missing"},
      {"1 tap 1300 10", "off the 1280x720 reference screen"},
      {"1 tap 10 -1", "off the 1280x720 reference screen"},
      {"1 hold 10 10 0", "ends with its length"},
      {"1 hold Oil Station", "ends with its length"},
      {"1 hold 5", "is missing"},
      {"1 tap Scenarios//Oil Station", "an empty name"},
      {"1 tap /Oil Station", "an empty name"},
      {"1 key", "key's name is missing"},
  };
  for (const Case& c : cases) {
    const std::string text = std::string("0 key Escape\n") + c.line + "\n";
    const InputScript::Parsed parsed = InputScript::Parse(text, "play.txt");
    ASSERT_EQ(parsed.errors.size(), 1u) << c.line;
    const std::string& error = parsed.errors.front();
    // rfind from position 0 can match at the very start alone, so this is a prefix test.
    EXPECT_EQ(error.rfind("play.txt:2: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_NE(error.find(c.line), std::string::npos) << error;
    EXPECT_EQ(parsed.commands.size(), 1u) << c.line;
  }
}

}  // namespace
}  // namespace garrison

namespace garrison {
namespace {

// Recordings are written with Format and must read back to the very same
// numbers, or a replay would land its input on another frame.
TEST(InputScriptTest, FormattedLinesReadBackExactly) {
  InputCommand hold;
  // The sum is not exactly 0.3 and needs 17 significant digits in text to come back as the same
  // double.
  hold.time = 0.1 + 0.2;
  hold.action = InputAction::Hold;
  hold.point = Vector2(100.33333f, 5.5f);
  hold.holdSeconds = 1.0 / 3.0;
  InputCommand named;
  named.time = 12345.678901234;
  std::string error;
  named.target = ObjectPath::Parse("ScenarioPopUp/Value Cell/ActionButton", &error);
  InputCommand key;
  key.time = 7.0;
  key.action = InputAction::Key;
  key.key = "Left Shift";

  const std::string text =
      InputScript::Format(hold) + "\n" + InputScript::Format(named) + "\n" + InputScript::Format(key) + "\n";
  const InputScript::Parsed parsed = InputScript::Parse(text, "rec");
  ASSERT_TRUE(parsed.errors.empty()) << parsed.errors.front();
  ASSERT_EQ(parsed.commands.size(), 3u);
  // Compared with EXPECT_EQ, as EXPECT_DOUBLE_EQ would let a difference in the last bits pass.
  EXPECT_EQ(parsed.commands[0].time, hold.time);
  EXPECT_EQ(parsed.commands[0].point, hold.point);
  EXPECT_EQ(parsed.commands[0].holdSeconds, hold.holdSeconds);
  // Parse sorts by time, so the key at 7 s comes ahead of the named tap at about 12345.7 s,
  // although it was written after it.
  EXPECT_EQ(parsed.commands[1].action, InputAction::Key);
  EXPECT_EQ(parsed.commands[1].key, "Left Shift");
  EXPECT_EQ(parsed.commands[2].time, named.time);
  EXPECT_EQ(parsed.commands[2].target->text(), "ScenarioPopUp/Value Cell/ActionButton");
}

}  // namespace
}  // namespace garrison
