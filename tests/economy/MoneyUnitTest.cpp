#include "economy/MoneyUnit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "economy/Formatter.h"
#include "platform/Log.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/Prefs.h"

namespace garrison {
namespace {

constexpr const char* kOverspent = "can't spent more money than already has";

// An amount as it sits in memory, built without normalising so that the
// states spending leaves behind (0.5 with groups left) can be set up.
MoneyUnit M(double value, int zeros = 0) {
  MoneyUnit unit;
  unit._uniqueId = "m";
  unit.value = value;
  unit.numberOfThreeZeros = zeros;
  return unit;
}

void ExpectAmount(const MoneyUnit& unit, double value, int zeros, const std::string& context) {
  EXPECT_DOUBLE_EQ(unit.value, value) << context;
  EXPECT_EQ(unit.numberOfThreeZeros, zeros) << context;
}

struct Binary {
  MoneyUnit a;
  MoneyUnit b;
  double value;
  int zeros;
  int messages = 0;
};

// The amount itself, for checks that must not trust the type's own arithmetic.
long double AmountOf(const MoneyUnit& unit) {
  return unit.value * std::pow(1000.0L, unit.numberOfThreeZeros);
}

std::string Describe(const Binary& c) {
  return c.a.ToString() + " with " + c.b.ToString();
}

TEST(MoneyUnitTest, InitNormalisesUpwardOnly) {
  struct Case {
    MoneyUnit unit;
    double value;
    int zeros;
    const char* id;
  };
  const std::vector<Case> cases = {
      {MoneyUnit::Init("x", 999.9), 999.9, 0, "x_baseValue"},
      {MoneyUnit::Init("x", 1000), 1, 1, "x_baseValue"},
      {MoneyUnit::Init("x", 1e9), 1, 3, "x_baseValue"},
      {MoneyUnit::Init("totalMoney", 2'500'000), 2.5, 2, "totalMoney_baseValue"},
      {MoneyUnit::Init("x", 0.4), 0.4, 0, "x_baseValue"},
      {MoneyUnit::Init(5, 2), 5, 2, "a"},
      {MoneyUnit::Init(0.5, 2), 0.5, 2, "a"},
      {MoneyUnit::Init(1e6, 1), 1, 3, "a"},
      {MoneyUnit::Init(-5000, 0), -5000, 0, "a"},
  };
  for (const Case& c : cases) {
    ExpectAmount(c.unit, c.value, c.zeros, c.id);
    EXPECT_EQ(c.unit._uniqueId, c.id);
  }
}

TEST(MoneyUnitTest, InitRefusesNonFiniteAmounts) {
  LogCapture capture;
  ExpectAmount(MoneyUnit::Init("x", std::numeric_limits<double>::infinity()), 0, 0, "inf");
  ExpectAmount(MoneyUnit::Init(std::numeric_limits<double>::quiet_NaN(), 3), 0, 3, "nan");
  EXPECT_EQ(capture.CountLevel(LogLevel::Error), 2);
}

TEST(MoneyUnitTest, Addition) {
  const std::vector<Binary> cases = {
      {M(0.5), M(1), 2, 0},  // 1.5 rounds half to even
      {M(0.5), M(0), 0, 0},
      {M(2.5), M(0), 2, 0},
      {M(999), M(1), 1, 1},
      {M(5, 4), M(1, 1), 5, 4},
      {M(1, 1), M(5, 4), 5, 4},
      {M(5, 3), M(1, 1), 5.000001, 3},
      {M(1.2, 1), M(300), 1.5, 1},  // mixed exponents keep fractions
      {M(300), M(1.2, 1), 1.5, 1},
      {M(1.2, 1), M(0.3), 1.2003, 1},
      // Ending at the lowest group after a mixed-exponent sum keeps the fraction.
      {M(0.5, 1), M(62.43), 562.43, 0},
      {M(62.43), M(0.5, 1), 562.43, 0},
      // A mantissa below 1 does not make the other side negligible.
      {M(0, 3), M(5), 5, 0},
      {M(5), M(0, 3), 5, 0},
      {M(0.001, 3), M(999), 1.000999, 2},
  };
  for (const Binary& c : cases)
    ExpectAmount(c.a + c.b, c.value, c.zeros, Describe(c));
  // Two groups apart the factor is 1 000 000, one rounding, not 1000 twice.
  const MoneyUnit mixed = M(279.5, 4) + M(725.89407206972032, 6);
  EXPECT_EQ(mixed.value, 725.8943515697204);
  EXPECT_EQ(mixed.numberOfThreeZeros, 6);
}

TEST(MoneyUnitTest, ResultsCarryTheLeftKeyStem) {
  MoneyUnit wallet = MoneyUnit::Init("totalMoney", 10);
  wallet.description = "wallet";
  const MoneyUnit price = MoneyUnit::Init("price", 4);
  for (const MoneyUnit& result : {wallet + price, wallet - price, wallet * 2.0, wallet - M(50)}) {
    EXPECT_EQ(result._uniqueId, "totalMoney_baseValue");
  }
  EXPECT_EQ((wallet + price).description, "");
}

TEST(MoneyUnitTest, SubtractionAndItsRefusals) {
  const std::vector<Binary> cases = {
      {M(1.5, 1), M(999), 501, 0},
      {M(1, 2), M(999.9), 999.0001, 1},
      {M(1, 2), M(999.9, 1), 0.1000000000000227, 1},
      {M(1.5, 1), M(1.5, 1), 0, 1},  // an exact zero keeps its exponent
      {M(7.5), M(2), 6, 0},          // 5.5 to even
      {M(6.5), M(2), 4, 0},          // 4.5 to even
      {M(5, 4), M(1, 1), 5, 4},
      // A mantissa below 1 that holds less than the lower price: refused.
      {M(0.5, 1), M(999), 0.5, 1, 1},
      {M(0, 7), M(385.69, 6), 0, 7, 1},
      {M(100), M(200), 100, 0, 2},
      {MoneyUnit::Init("w", 1500), MoneyUnit::Init("p", 2000), 1.5, 1, 2},
      {M(1), M(1, 1), 1, 0, 1},
      {M(1), M(1, 5), 1, 0, 2},
      // The price sits a group higher yet is affordable: it is paid.
      {M(999), M(0.5, 1), 499, 0},
      {M(600, 1), M(0.5, 2), 100, 1},
      // A wallet of a million shown as 0.001 billion pays for a 999 price.
      {M(0.001, 3), M(999), 999.001, 1},
  };
  for (const Binary& c : cases) {
    LogCapture capture;
    ExpectAmount(c.a - c.b, c.value, c.zeros, Describe(c));
    EXPECT_EQ(capture.Count(kOverspent), c.messages) << Describe(c);
  }
}

TEST(MoneyUnitTest, RefusedSpendingReturnsTheWalletItself) {
  LogCapture capture;
  MoneyUnit wallet = MoneyUnit::Init("totalMoney", 100);
  wallet.description = "kept";
  const MoneyUnit after = wallet - MoneyUnit::Init("price", 200);
  EXPECT_EQ(after._uniqueId, "totalMoney_baseValue");
  EXPECT_EQ(after.description, "kept");
  ExpectAmount(after, 100, 0, "refused");
}

TEST(MoneyUnitTest, Multiplication) {
  struct Case {
    MoneyUnit a;
    double multiplier;
    double value;
    int zeros;
  };
  const std::vector<Case> cases = {
      {M(10.4), 1.5, 16, 0}, {M(2, 1), 0.25, 0.5, 1}, {M(999), 2, 1.998, 1},
      {M(2.5), 1, 2, 0},     {M(5, 2), 1e9, 5, 5},
  };
  for (const Case& c : cases)
    ExpectAmount(c.a * c.multiplier, c.value, c.zeros, c.a.ToString());
}

TEST(MoneyUnitTest, OverflowKeepsTheLeftOperand) {
  LogCapture capture;
  ExpectAmount(M(1e300) * 1e10, 1e300, 0, "product");
  ExpectAmount(M(1e308, 2) + M(1e308), 1e308, 2, "sum");
  EXPECT_EQ(capture.CountLevel(LogLevel::Error), 2);
}

TEST(MoneyUnitTest, ComparesAmountsNotRepresentations) {
  struct Case {
    MoneyUnit a;
    MoneyUnit b;
    std::weak_ordering expected;
  };
  const auto less = std::weak_ordering::less;
  const auto equal = std::weak_ordering::equivalent;
  const auto greater = std::weak_ordering::greater;
  const std::vector<Case> cases = {
      {M(0.5, 1), M(999), less},  // 500 < 999
      {M(1), M(1), equal},
      {M(1, 1), M(1000), equal},
      {MoneyUnit::Init("x", 1234), M(1234), equal},
      {M(0, 3), M(999), less},
      {M(0, 3), M(0), equal},
      {M(1.5, 1), M(999), greater},
      {M(5, 4), M(1, 1), greater},
      {M(1), M(1, 5), less},
      {M(0.000001, 4), M(999, 1), greater},
      {M(-5, 1), M(1), less},
      {M(1, 200), M(1e300), greater},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.a <=> c.b, c.expected) << c.a.ToString() << " vs " << c.b.ToString();
  }
  EXPECT_FALSE(M(0.5, 1) >= M(999));
  EXPECT_TRUE(M(1, 1) == M(1000));
  EXPECT_FALSE(M(1, 1) != M(1000));
}

// Over a spread of amounts: exactly one of <, =, > holds, the two directions
// agree, and whenever the wallet is at least the price the spending goes
// through without a refusal, leaves no debt and takes the price (up to the
// millionth that the three-groups-apart shortcut may ignore).
TEST(MoneyUnitTest, AffordabilityAndSpendingAgree) {
  const std::vector<MoneyUnit> amounts = {
      M(0),        M(1),      M(999),    M(1000), M(0.5, 1), M(1, 1),    M(1.5, 1), M(999, 1),  M(0, 3),
      M(0.001, 3), M(0.5, 2), M(2.5, 2), M(1, 3), M(5, 4),   M(1e-7, 4), M(3, 10),  M(0.2, 11),
  };
  for (const MoneyUnit& wallet : amounts) {
    for (const MoneyUnit& price : amounts) {
      const std::string pair = wallet.ToString() + " / " + price.ToString();
      EXPECT_EQ((wallet < price) + (wallet == price) + (wallet > price), 1) << pair;
      EXPECT_EQ(wallet<price, price> wallet) << pair;
      if (wallet < price) continue;
      LogCapture capture;
      const MoneyUnit left = wallet - price;
      EXPECT_EQ(capture.Count(kOverspent), 0) << pair;
      EXPECT_GE(left.value, 0.0) << pair;
      EXPECT_NEAR(AmountOf(left) + AmountOf(price), AmountOf(wallet), 1e-6L * AmountOf(wallet)) << pair;
    }
  }
}

// Random wallets and prices at every exponent gap 0..5, either side higher,
// with mantissas below 1 and prices within an ulp or two of the wallet's own
// amount: "can pay" holds exactly when the subtraction goes through, which
// never leaves debt; a refusal returns the wallet unchanged.
TEST(MoneyUnitTest, CanPayHoldsExactlyWhenTheSpendingGoesThrough) {
  std::mt19937_64 random(25);
  std::uniform_real_distribution<double> mantissa(-9.0, 3.0);  // 1e-9 up to 1000
  std::uniform_int_distribution<int> ulps(-2, 2);
  std::uniform_int_distribution<int> exponent(0, 6);
  const auto check = [](const MoneyUnit& wallet, const MoneyUnit& price) {
    const std::string pair = wallet.ToString() + " / " + price.ToString();
    LogCapture capture;
    const MoneyUnit left = wallet - price;
    const bool refused = capture.Count(kOverspent) > 0;
    EXPECT_EQ(MoneyUnit::CanPay(wallet, price), !refused) << pair;
    EXPECT_EQ(MoneyUnit::Compare(wallet, price) >= 0, !refused) << pair;
    EXPECT_GE(left.value, 0.0) << pair;
    if (refused) ExpectAmount(left, wallet.value, wallet.numberOfThreeZeros, pair);
  };
  // The case that was seen: 30 coins held as 3e-8 billions against a price of 30.
  check(MoneyUnit::Init(3e-8, 3), MoneyUnit::Init(30, 0));
  for (int gap = 0; gap <= 5; ++gap) {
    for (int trial = 0; trial < 400; ++trial) {
      const int low = exponent(random);
      MoneyUnit high = M(std::pow(10.0, mantissa(random)), low + gap);
      // The same amount at the lower exponent, nudged by a few ulps.
      double same = high.value * std::pow(1000.0, gap);
      for (int step = ulps(random); step != 0; step += step > 0 ? -1 : 1)
        same = std::nextafter(same, step > 0 ? 2 * same + 1 : 0.0);
      const MoneyUnit lowSide = M(same, low);
      check(high, lowSide);
      check(lowSide, high);
    }
  }
}

class MoneyUnitPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override { PlayerPrefs::Use(&store_); }
  void TearDown() override { PlayerPrefs::Use(nullptr); }

  MemoryPrefsStore store_;
};

TEST_F(MoneyUnitPrefsTest, SaveThenLoadRestoresBothKeys) {
  MoneyUnit money = MoneyUnit::Init("totalMoney", 0);
  money.value = 2.5;
  money.numberOfThreeZeros = 2;
  money.Save();
  EXPECT_EQ(PlayerPrefs::GetString("totalMoney_baseValueval"), "2.5");
  EXPECT_EQ(PlayerPrefs::GetInt("totalMoney_baseValuezzo"), 2);

  MoneyUnit loaded = MoneyUnit::Init("totalMoney", 0);
  loaded.Load();
  ExpectAmount(loaded, 2.5, 2, "loaded");
}

TEST_F(MoneyUnitPrefsTest, LoadDoesNotNormaliseAndKeepsDefaults) {
  PlayerPrefs::SetString("coins_baseValueval", "123456");
  MoneyUnit coins = MoneyUnit::Init("coins", 7);
  coins.Load();
  ExpectAmount(coins, 123456, 0, "zzo missing");

  MoneyUnit untouched = MoneyUnit::Init("nothing", 42);
  untouched.Load();
  ExpectAmount(untouched, 42, 0, "no keys");
}

TEST_F(MoneyUnitPrefsTest, UnreadableMantissaKeepsTheCurrentAmount) {
  PlayerPrefs::SetString("totalMoney_baseValueval", "lots");
  PlayerPrefs::SetInt("totalMoney_baseValuezzo", 1);
  LogCapture capture;
  MoneyUnit money = MoneyUnit::Init("totalMoney", 1500);
  money.Load();
  ExpectAmount(money, 1.5, 1, "kept");
  EXPECT_TRUE(capture.ContainsFragment("totalMoney_baseValueval"));
  EXPECT_TRUE(capture.ContainsFragment("lots"));
}

TEST(MoneyUnitTest, TextForm) {
  EXPECT_EQ(M(2.5, 2).ToString(), "value:2.5; numberOfZeros: 2");
  EXPECT_EQ(M(0.1, -1).ToString(), "value:0.1; numberOfZeros: -1");
  EXPECT_EQ(MoneyUnit::Init("x", 5).GetResourceURL(), "x_baseValueMoneyUnit");
}

}  // namespace
}  // namespace garrison
