/*
 * Pins the exact texts made from doubles, money, prices, durations and time stamps, and how the
 * stored ones are read back. Most tests walk a table of inputs and expected texts, and the failure
 * message names the row. Tests that touch saved values run on a store in memory, and the stamp
 * tests add a clock set by hand on top of it. The store, the clock source and the chosen notation
 * are static state, so whatever a test changes there has to be put back before the next one runs.
 */
#include "economy/Formatter.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "economy/MoneyUnit.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/Prefs.h"

namespace garrison {
namespace {

// Each test gets a new fixture and so an empty store. TearDown detaches the store before the
// member is destroyed, or PlayerPrefs would keep a dangling pointer.
class FormatterPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override { PlayerPrefs::Use(&store_); }
  void TearDown() override { PlayerPrefs::Use(nullptr); }

  MemoryPrefsStore store_;
};

TEST(FormatterTest, StoredDoublesRoundTripBitForBit) {
  const std::vector<double> values = {0.1,
                                      1.0 / 3.0,
                                      1e-300,
                                      std::numeric_limits<double>::max(),
                                      std::numeric_limits<double>::denorm_min(),
                                      2.5,
                                      -0.75,
                                      -0.0,
                                      123456789012345680.0,
                                      999.0001,
                                      1e15,
                                      1e-5};
  for (double value : values) {
    const std::string text = Formatter::DoubleToString(value);
    // The bits are compared because == takes 0.0 and -0.0 as equal and would miss a lost sign.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(Formatter::StringToDouble(text)),
              std::bit_cast<std::uint64_t>(value))
        << text;
  }
}

TEST(FormatterTest, StoredDoubleTexts) {
  struct Case {
    double value;
    const char* text;
  };
  // The rows fix where the exponent form begins. 1e14 is written out and 1e15 is not, yet
  // 12345678901234568 stays plain because all its 17 digits are significant; with one more place,
  // 123456789012345680 turns to an exponent. On the small side 0.0001 is plain and 0.00001 becomes
  // 1E-05, with at least two exponent digits.
  const std::vector<Case> cases = {
      {50, "50"},
      {1e20, "1E+20"},
      {0, "0"},
      {-0.0, "-0"},
      {2.5, "2.5"},
      {-0.75, "-0.75"},
      {0.1, "0.1"},
      {1.0 / 3.0, "0.3333333333333333"},
      {0.0001, "0.0001"},
      {0.00001, "1E-05"},
      {1e14, "100000000000000"},
      {1e15, "1E+15"},
      {12345678901234568.0, "12345678901234568"},
      {123456789012345680.0, "1.2345678901234568E+17"},
      {std::numeric_limits<double>::max(), "1.7976931348623157E+308"},
      {std::numeric_limits<double>::denorm_min(), "5E-324"},
      {1e-300, "1E-300"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Formatter::DoubleToString(c.value), c.text);
}

TEST(FormatterTest, ParsingAcceptsOnlyWholeFiniteNumbers) {
  // An empty text reads as zero, unlike the malformed ones below, which also have to leave a
  // message.
  EXPECT_EQ(Formatter::StringToDouble(""), 0.0);
  EXPECT_EQ(Formatter::StringToDouble("1E+20"), 1e20);
  EXPECT_EQ(Formatter::StringToDouble("1E-05"), 1e-5);
  for (const char* bad : {"abc", "nan", "NaN", "inf", "-Infinity", "1e999", "12x", " 5", "0x10", "1,5"}) {
    EXPECT_FALSE(Formatter::TryParseDouble(bad).has_value()) << bad;
    // A new capture for each text, opened after the TryParseDouble check, so only the message of
    // this StringToDouble call can satisfy the check below.
    LogCapture capture;
    EXPECT_EQ(Formatter::StringToDouble(bad), 0.0) << bad;
    EXPECT_TRUE(capture.ContainsFragment(bad)) << bad;
  }
}

TEST_F(FormatterPrefsTest, PrefGetDoubleDefaults) {
  EXPECT_EQ(Formatter::PrefGetDouble("k", 7), 7);
  EXPECT_EQ(Formatter::GetDouble("k"), 0);
  PlayerPrefs::SetString("k", "");
  // A key that holds an empty text counts as present and gives 0; the default 7 is for a missing
  // key.
  EXPECT_EQ(Formatter::PrefGetDouble("k", 7), 0);
  PlayerPrefs::SetInt("k", 3);  // another type reads like a missing key
  EXPECT_EQ(Formatter::PrefGetDouble("k", 7), 7);

  Formatter::PrefSetDouble("k", 1e20);
  EXPECT_EQ(PlayerPrefs::GetString("k"), "1E+20");
  EXPECT_EQ(Formatter::PrefGetDouble("k", 7), 1e20);
}

TEST_F(FormatterPrefsTest, UnreadableStoredDoubleKeepsTheDefaultAndNamesKeyAndText) {
  for (const char* bad : {"garbage", "nan", "inf", "1e400"}) {
    PlayerPrefs::SetString("price_val", bad);
    LogCapture capture;
    // The default is not zero, so the check tells it from the 0 that StringToDouble gives for the
    // same kind of text.
    EXPECT_EQ(Formatter::PrefGetDouble("price_val", 12.5), 12.5) << bad;
    ASSERT_EQ(capture.CountLevel(LogLevel::Error), 1) << bad;
    EXPECT_TRUE(capture.ContainsFragment("\"price_val\"")) << bad;
    EXPECT_TRUE(capture.ContainsFragment(std::string("\"") + bad + "\"")) << bad;
  }
}

TEST_F(FormatterPrefsTest, NonFiniteValuesAreNotSaved) {
  Formatter::PrefSetDouble("k", 2.5);
  LogCapture capture;
  Formatter::PrefSetDouble("k", std::numeric_limits<double>::infinity());
  Formatter::PrefSetDouble("k", std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(capture.CountLevel(LogLevel::Error), 2);
  // A refused value leaves the earlier one in place instead of clearing the key.
  EXPECT_EQ(PlayerPrefs::GetString("k"), "2.5");
}

// Builds value times 1000 to the power of zeros by setting the fields directly, so unusual shapes
// such as 0.5 with two groups, or a negative group count, can be given to the formatter.
MoneyUnit Amount(double value, int zeros) {
  MoneyUnit unit;
  unit.value = value;
  unit.numberOfThreeZeros = zeros;
  return unit;
}

// Money keeps one decimal, rounds halves away from zero and drops a trailing zero and the sign of
// a rounded zero: -3.25 gives -3.3, -0.04 gives 0. Rounding does not move to the next suffix, so
// 999.96 reads 1000.
TEST(FormatterTest, MoneyDisplayTexts) {
  struct Case {
    double value;
    int zeros;
    const char* text;
  };
  // Thousands below ten are written out, so 1.5 with one group is 1500 but 10 is 10k. A mantissa
  // below one borrows a group: 0.5 with 40 groups is 500 with 39, hence 500hhh. Letters run on
  // from ee at 10 to zz at 31, then aaa at 32, up to zzzzz at 109; from 110 groups on there is no
  // suffix left and the power is written, 3 * 110 = 330.
  const std::vector<Case> cases = {
      {0, 0, "0"},
      {12.34, 0, "12.3"},
      {12.35, 0, "12.4"},
      {0.05, 0, "0.1"},
      {999.96, 0, "1000"},
      {-3.25, 0, "-3.3"},
      {-0.04, 0, "0"},
      {1.5, 1, "1500"},
      {12.34, 1, "12.3k"},
      {0.5, 1, "500"},
      {10, 1, "10k"},
      {0.5, 2, "500k"},
      {2.5, 2, "2.5m"},
      {0.5, 3, "500m"},
      {1, 3, "1b"},
      {999.9, 9, "999.9dd"},
      {7, 10, "7ee"},
      {7, 11, "7ff"},
      {0.5, 11, "500ee"},
      {0.5, 12, "500ff"},
      {3, 31, "3zz"},
      {3, 32, "3aaa"},
      {3, 57, "3zzz"},
      {3, 58, "3aaaa"},
      {179.7, 102, "179.7sssss"},  // about the largest double
      {3, 109, "3zzzzz"},
      {3, 110, "3e330"},
      {0.5, 40, "500hhh"},
      {5, -2, "5"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Formatter::StringFormat(Amount(c.value, c.zeros)), c.text) << c.value << " z=" << c.zeros;
  }
}

// Each notation at 10^0 ... 10^306 in groups of three zeros, and the largest
// amount a double holds.
TEST(FormatterTest, NotationTable) {
  struct Case {
    double value;
    int zeros;
    const char* suffixes;
    const char* scientific;
    const char* engineering;
  };
  // Scientific and engineering keep three significant digits, and engineering holds the power to a
  // multiple of three: 123.456 with 5 groups is 1.23456e17, so 1.23e17 and 123e15. For 999.6
  // thousand the three digits round up to 1000e3, which both write as 1e6, while the suffix form
  // still has room for 999.6k. Below a thousand all three agree.
  const std::vector<Case> cases = {
      {123.456, 0, "123.5", "123.5", "123.5"},
      {123.456, 1, "123.5k", "1.23e5", "123e3"},
      {123.456, 5, "123.5q", "1.23e17", "123e15"},
      {123.456, 10, "123.5ee", "1.23e32", "123e30"},
      {123.456, 11, "123.5ff", "1.23e35", "123e33"},
      {123.456, 34, "123.5ccc", "1.23e104", "123e102"},
      {123.456, 102, "123.5sssss", "1.23e308", "123e306"},
      {std::numeric_limits<double>::max(), 0, "179.8sssss", "1.8e308", "180e306"},
      // Trailing zeros dropped, and a rounding that reaches the next power.
      {1.5, 1, "1500", "1.5e3", "1.5e3"},
      {12, 1, "12k", "1.2e4", "12e3"},
      {999.6, 1, "999.6k", "1e6", "1e6"},
      {1.25, 2, "1.3m", "1.25e6", "1.25e6"},
      // A mantissa below one, as spending leaves it: 500 thousand.
      {0.5, 2, "500k", "5e5", "500e3"},
      {0.5, 1, "500", "500", "500"},
      {0, 0, "0", "0", "0"},
      {0, 4, "0b", "0", "0"},
  };
  // Pointers to the members of Case let one loop check the three text columns, each with its
  // notation.
  const struct {
    NumberNotation notation;
    const char* Case::*text;
  } columns[] = {{NumberNotation::Suffixes, &Case::suffixes},
                 {NumberNotation::Scientific, &Case::scientific},
                 {NumberNotation::Engineering, &Case::engineering}};
  for (const Case& c : cases) {
    // Rows without groups pass a plain double through Init, up to the largest one; the others set
    // the fields directly so that a mantissa below one stays as written.
    const MoneyUnit amount = c.zeros == 0 ? MoneyUnit::Init("x", c.value) : Amount(c.value, c.zeros);
    for (const auto& column : columns) {
      EXPECT_EQ(Formatter::StringFormat(amount, column.notation), c.*column.text)
          << c.value << " z=" << c.zeros << " notation " << static_cast<int>(column.notation);
    }
  }
}

// The chosen notation, not an argument: money, and the amounts per
// training, which keep two decimals below a thousand.
TEST(FormatterTest, StringFormatFollowsTheChosenNotation) {
  // The tests that call StringFormat without a notation count on this default.
  ASSERT_EQ(Formatter::notation, NumberNotation::Suffixes);
  struct Case {
    NumberNotation notation;
    MoneyUnit money;
    const char* moneyText;
    double price;
    const char* priceText;
  };
  const std::vector<Case> cases = {
      {NumberNotation::Suffixes, Amount(1.234, 5), "1.2q", 123456.5, "123456.5"},
      {NumberNotation::Scientific, Amount(1.234, 5), "1.23e15", 123456.5, "1.23e5"},
      {NumberNotation::Scientific, Amount(1.234, 5), "1.23e15", 999.125, "999.13"},
  };
  // EXPECT goes on after a failed row, so the reset after the loop is still reached; an ASSERT
  // here would return early and leave the notation changed.
  for (const Case& c : cases) {
    Formatter::notation = c.notation;
    EXPECT_EQ(Formatter::StringFormat(c.money), c.moneyText) << static_cast<int>(c.notation);
    EXPECT_EQ(Formatter::StringPriceormat(c.price), c.priceText) << c.price;
  }
  Formatter::notation = NumberNotation::Suffixes;
}

TEST(FormatterTest, TimeToAfford) {
  struct Case {
    MoneyUnit price;
    MoneyUnit money;
    MoneyUnit perMinute;
    const char* text;  // nullptr: nothing shown
  };
  // The wait is the missing money divided by the income per minute, rounded up to whole minutes.
  // 13 thousand at 100 a minute is 130 minutes, so 2 h 10 min; a part that is zero is left out, as
  // in 2 h. In the row with 200 groups, 3e600 is missing at 25e597 a minute, which makes 120
  // minutes.
  const std::vector<Case> cases = {
      {Amount(300, 0), Amount(0, 0), Amount(100, 0), "in 3 min"},
      {Amount(300, 0), Amount(150, 0), Amount(100, 0), "in 2 min"},  // 1.5 minutes, rounded up
      {Amount(10, 0), Amount(0, 0), Amount(100, 0), "in 1 min"},
      {Amount(13, 1), Amount(0, 0), Amount(100, 0), "in 2 h 10 min"},
      {Amount(12, 1), Amount(0, 0), Amount(100, 0), "in 2 h"},
      {Amount(432, 1), Amount(0, 0), Amount(100, 0), "in 3 d"},
      {Amount(5, 4), Amount(0, 0), Amount(1, 0), "in over 999 d"},
      // Amounts far beyond a double's range still give their ratio.
      {Amount(6, 200), Amount(3, 200), Amount(25, 199), "in 2 h"},
      {Amount(300, 0), Amount(0, 0), Amount(0, 0), nullptr},      // no income
      {Amount(300, 0), Amount(300, 0), Amount(100, 0), nullptr},  // paid already
  };
  for (const Case& c : cases) {
    const auto text = Formatter::TimeToAfford(c.price, c.money, c.perMinute);
    if (c.text == nullptr) {
      // The streamed *text is evaluated only when the check fails, that is, when there is a value
      // to read.
      EXPECT_FALSE(text.has_value()) << *text;
    } else {
      EXPECT_EQ(text.value_or("nothing"), c.text) << c.price.ToString();
    }
  }
}

TEST(FormatterTest, PriceAndSecondsTexts) {
  struct Case {
    double value;
    const char* text;
  };
  // Two decimals, halves away from zero, trailing zeros dropped. 1.005 is held as a double
  // slightly below the half and must still give 1.01, so the rounding has to follow the decimal
  // text and not the binary value. Large prices stay written out under the suffix notation.
  const std::vector<Case> prices = {
      {50, "50"},        {50.25, "50.25"}, {50.125, "50.13"}, {50.1, "50.1"},
      {12.345, "12.35"}, {1.005, "1.01"},  {0.125, "0.13"},   {-50.125, "-50.13"},
      {0.004, "0"},      {-0.004, "0"},    {99.999, "100"},   {1e20, "100000000000000000000"},
  };
  for (const Case& c : prices)
    EXPECT_EQ(Formatter::StringPriceormat(c.value), c.text) << c.value;
  EXPECT_EQ(Formatter::StringSecondsFormat(59.2), "59.2s");
  EXPECT_EQ(Formatter::StringSecondsFormat(12), "12s");
  EXPECT_EQ(Formatter::StringSecondsFormat(0.755), "0.76s");
}

TEST(FormatterTest, Countdowns) {
  struct Case {
    float time;
    const char* text;
  };
  // Minutes are rounded down and seconds rounded separately, so 119.6 gives minute 1 and second
  // 60, and -5 gives minute -1. The hours part is absent at exactly 3600 and present at 3661; it
  // may grow past two digits.
  const std::vector<Case> cases = {
      {45, "00:45"},         {3600, "60:00"},
      {3661, "01:01:01"},    {119.6f, "01:60"},
      {-5, "-01:-05"},       {59.5f, "00:60"},
      {59.4f, "00:59"},      {0, "00:00"},
      {7322.4f, "02:02:02"}, {359999, "99:59:59"},
      {360001, "100:00:01"}, {59.4999962f, "00:59"},  // the float just below 59.5, not its seven-digit text
  };
  for (const Case& c : cases)
    EXPECT_EQ(Formatter::TimeFrom(c.time), c.text) << c.time;
}

TEST(FormatterTest, WordedDurations) {
  struct Case {
    float time;
    const char* text;
  };
  // Seconds are cut off, not rounded, so 59 is 00 minutes, and -59 goes down to -01. The limits
  // belong to the lower side: 3600 is still told in minutes, and the plural of hour begins after
  // 7200.
  const std::vector<Case> cases = {
      {1200, "20 minutes"},        {3600, "60 minutes"},         {4200, "1 hour 10 minutes"},
      {7200, "2 hour 00 minutes"}, {7201, "2 hours 00 minutes"}, {59, "00 minutes"},
      {1800, "30 minutes"},        {-59, "-01 minutes"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Formatter::TimeDescriptionFrom(c.time), c.text) << c.time;
}

// A clock that stands at a chosen UTC moment in a chosen zone.
class TimeStampTest : public FormatterPrefsTest {
 protected:
  void SetUp() override {
    FormatterPrefsTest::SetUp();
    Clock::SetSource(&clock_);
  }
  // Undone in reverse order of SetUp; the clock must be detached while clock_ still exists.
  void TearDown() override {
    Clock::SetSource(nullptr);
    FormatterPrefsTest::TearDown();
  }

  ManualClock clock_{DateTime{638'400'000'000'000'000}};
};

TEST_F(TimeStampTest, TextIsTheTicksWithTheTopBitSet) {
  // Setting the top bit of a signed 64-bit number takes 2^63 away: 638400000000000000 -
  // 9223372036854775808 = -8584972036854775808. A readable stamp is therefore a negative number.
  EXPECT_EQ(Formatter::TimeStampToString(DateTime{638'400'000'000'000'000}), "-8584972036854775808");
  EXPECT_EQ(Formatter::TimeStampFromString("-8584972036854775808"), DateTime{638'400'000'000'000'000});
  // The bit below the mark is cleared too.
  EXPECT_EQ(Formatter::TimeStampFromString("-4611686018427387904"), DateTime{0});
}

TEST_F(TimeStampTest, ReadsBackTheSameMomentInEveryZone) {
  // Zones west and east of UTC, and one that is off by a half hour.
  for (std::int64_t offsetSeconds : {0, 2 * 3600, -5 * 3600, 5 * 3600 + 1800}) {
    clock_.SetOffsetSeconds(offsetSeconds);
    // Read anew in each round, because the advance at the end of the loop body stays in the clock.
    const DateTime saved = Clock::UtcNow();
    Formatter::PrefSetTimeStamp("sysString", saved);
    const auto read = Formatter::PrefGetTimeStamp("sysString");
    ASSERT_TRUE(read.has_value()) << offsetSeconds;
    EXPECT_EQ(*read, saved) << offsetSeconds;
    // The stamp is UTC and the second argument local time, so SecondsSince has to take the zone
    // out; two hours ahead, a plain difference would be 7200.
    EXPECT_EQ(Formatter::SecondsSince(*read, Clock::LocalNow()), 0.0) << offsetSeconds;
    clock_.AdvanceSeconds(90.5);
    EXPECT_DOUBLE_EQ(Formatter::SecondsSince(*read, Clock::LocalNow()), 90.5) << offsetSeconds;
  }
}

TEST_F(TimeStampTest, ClockSetBackGivesANegativeSpan) {
  const DateTime saved = Clock::UtcNow();
  clock_.AdvanceSeconds(-3600);
  // The sign is kept and not cut off at zero, so a clock set back can be told from no time passed.
  EXPECT_DOUBLE_EQ(Formatter::SecondsSince(saved, Clock::LocalNow()), -3600.0);
}

TEST_F(TimeStampTest, MissingOrEmptyStampIsSilentlyAbsent) {
  LogCapture capture;
  EXPECT_FALSE(Formatter::PrefGetTimeStamp("sysString").has_value());
  PlayerPrefs::SetString("sysString", "");
  EXPECT_FALSE(Formatter::PrefGetTimeStamp("sysString").has_value());
  // No entry of any level, since having no stamp yet is a normal state.
  EXPECT_EQ(capture.Entries().size(), 0u);
}

// The text 638400000000000000 is a fine tick count but positive, so the mark is missing. -1 has
// all bits set; with the top two cleared it leaves 4611686018427387903 ticks, which is too late a
// date.
TEST_F(TimeStampTest, UnreadableStampIsLoggedWithKeyAndText) {
  // Not a number, trailing junk, no mark bit, past year 9999.
  for (const char* bad : {"yesterday", "-8584972036854775808x", "638400000000000000", "-1", "1E+18"}) {
    PlayerPrefs::SetString("sysGoalTimeString", bad);
    LogCapture capture;
    EXPECT_FALSE(Formatter::PrefGetTimeStamp("sysGoalTimeString").has_value()) << bad;
    ASSERT_EQ(capture.CountLevel(LogLevel::Error), 1) << bad;
    EXPECT_TRUE(capture.ContainsFragment("\"sysGoalTimeString\"")) << bad;
    EXPECT_TRUE(capture.ContainsFragment(std::string("\"") + bad + "\"")) << bad;
  }
}

// Runs on the machine's own clock and zone without a fixture. One second leaves room for a slow
// run, while a zone counted wrongly would be off by many minutes.
TEST(FormatterTest, StampWrittenAndReadWithinASecondOnTheSystemClock) {
  const std::string text = Formatter::TimeStampToString(Clock::UtcNow());
  const auto read = Formatter::TimeStampFromString(text);
  ASSERT_TRUE(read.has_value());
  const double elapsed = Formatter::SecondsSince(*read, Clock::LocalNow());
  EXPECT_GE(elapsed, 0.0);
  EXPECT_LT(elapsed, 1.0);
}

}  // namespace
}  // namespace garrison
