// The preference store's contract, held by both stores: the memory store,
// the SQLite store within one run, and the SQLite store across a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>

#include "platform/MemoryPrefsStore.h"
#include "platform/Prefs.h"
#include "platform/PrefsTestSupport.h"
#include "platform/sqlite/SqlitePrefsStore.h"

namespace garrison {
namespace {

// Sqlite and SqliteReopened use the same store class; they differ only in what Reload() does.
enum class Backend { Memory, Sqlite, SqliteReopened };

// These names become part of the test names, so they must be unique and hold only characters that
// GoogleTest accepts there.
std::string BackendName(Backend backend) {
  switch (backend) {
    case Backend::Memory:
      return "Memory";
    case Backend::Sqlite:
      return "Sqlite";
    case Backend::SqliteReopened:
      return "SqliteReopened";
  }
  return "Unknown";
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// Backend.
void PrintTo(Backend backend, std::ostream* os) {
  *os << BackendName(backend);
}

class PrefsStoreTest : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    if (GetParam() == Backend::Memory) {
      store_ = std::make_unique<MemoryPrefsStore>();
    } else {
      store_ = OpenSqlite();
    }
  }
  // Runs before the fixture's members are destroyed, so PlayerPrefs lets go of store_ before the
  // store is freed.
  void TearDown() override { PlayerPrefs::Use(nullptr); }

  std::unique_ptr<PrefsStore> OpenSqlite() {
    SqlitePrefsStore::OpenResult opened = SqlitePrefsStore::Open(dir_.Path() / kPrefsFileName);
    // ASSERT_TRUE can't be used in a function that returns a value, so a failed open is recorded
    // here and a null store is returned.
    EXPECT_TRUE(opened.store) << opened.error;
    return std::move(opened.store);
  }

  // Commits, and for the restart case quits and starts the game again.
  void Reload() {
    store_->Commit();
    if (GetParam() != Backend::SqliteReopened) return;
    // The old store is closed and freed before the file is opened again, so what the new one reads
    // must have come from disk.
    store_->Close();
    store_.reset();
    store_ = OpenSqlite();
    // A fatal failure leaves only this method. Tests therefore wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well, rather than go on with a null store.
    ASSERT_TRUE(store_);
  }

  // Declared before store_ and so destroyed after it: the folder is removed only once the store is
  // gone.
  TempDir dir_;
  std::unique_ptr<PrefsStore> store_;
};

TEST_P(PrefsStoreTest, EveryTypeRoundTripsExactly) {
  const auto samples = SampleValues();
  for (const auto& [key, value] : samples)
    store_->Set(key, value);
  ASSERT_NO_FATAL_FAILURE(Reload());

  std::vector<std::string> expectedKeys;
  for (const auto& [key, value] : samples) {
    EXPECT_TRUE(SameValue(value, store_->Get(key))) << "key \"" << key << "\"";
    EXPECT_TRUE(store_->HasKey(key));
    expectedKeys.push_back(key);
  }
  // All() must list its keys in sorted order. The samples are not sorted, so the expected keys are
  // sorted first.
  std::sort(expectedKeys.begin(), expectedKeys.end());
  std::vector<std::string> listedKeys;
  for (const auto& [key, value] : store_->All())
    listedKeys.push_back(key);
  EXPECT_EQ(listedKeys, expectedKeys);
}

TEST_P(PrefsStoreTest, GetterOfAnotherTypeOrMissingKeyGivesTheDefault) {
  PlayerPrefs::Use(store_.get());
  PlayerPrefs::SetInt("int", 5);
  PlayerPrefs::SetFloat("float", 2.5f);
  // A text that looks like a number: GetInt must still give the default, not 7.
  PlayerPrefs::SetString("text", "7");
  PlayerPrefs::SetIntArray("array", {1, 2});
  PlayerPrefs::SetInt("retyped", 1);
  PlayerPrefs::SetString("retyped", "now a text");
  ASSERT_NO_FATAL_FAILURE(Reload());
  // In the restart case Reload() freed the store that PlayerPrefs pointed to, so the new one has
  // to be installed before any getter runs.
  PlayerPrefs::Use(store_.get());

  EXPECT_EQ(PlayerPrefs::GetInt("int", -1), 5);
  EXPECT_EQ(PlayerPrefs::GetFloat("float", -1.0f), 2.5f);
  EXPECT_EQ(PlayerPrefs::GetString("text", "default"), "7");
  EXPECT_EQ(PlayerPrefs::GetIntArray("array", {9}), (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(PlayerPrefs::GetString("retyped", "default"), "now a text");

  for (const char* key : {"float", "text", "array", "retyped", "missing"}) {
    EXPECT_EQ(PlayerPrefs::GetInt(key, -1), -1) << key;
  }
  for (const char* key : {"int", "text", "array", "missing"}) {
    EXPECT_EQ(PlayerPrefs::GetFloat(key, -1.0f), -1.0f) << key;
  }
  for (const char* key : {"int", "float", "array", "missing"}) {
    EXPECT_EQ(PlayerPrefs::GetString(key, "default"), "default") << key;
  }
  for (const char* key : {"int", "float", "text", "missing"}) {
    EXPECT_EQ(PlayerPrefs::GetIntArray(key, {9}), std::vector<std::int32_t>{9}) << key;
  }
}

TEST_P(PrefsStoreTest, DeleteKeyAndDeleteAllLast) {
  for (const char* key : {"a", "b", "c"})
    store_->Set(key, 1);
  ASSERT_NO_FATAL_FAILURE(Reload());

  // "b" has already been committed, so the delete must remove the stored value, not just a pending
  // write.
  store_->DeleteKey("b");
  store_->DeleteKey("never set");
  ASSERT_NO_FATAL_FAILURE(Reload());
  EXPECT_TRUE(store_->HasKey("a"));
  EXPECT_FALSE(store_->HasKey("b"));
  EXPECT_TRUE(store_->HasKey("c"));

  // The delete and the Set share one commit and must take effect in this order; the other way
  // round, "after reset" would be lost too.
  store_->DeleteAll();
  store_->Set("after reset", std::string("kept"));
  ASSERT_NO_FATAL_FAILURE(Reload());
  ASSERT_EQ(store_->All().size(), 1u);
  EXPECT_TRUE(SameValue(std::string("kept"), store_->Get("after reset")));
}

INSTANTIATE_TEST_SUITE_P(Backends, PrefsStoreTest,
                         ::testing::Values(Backend::Memory, Backend::Sqlite, Backend::SqliteReopened),
                         [](const ::testing::TestParamInfo<Backend>& param) {
                           return BackendName(param.param);
                         });

TEST(PlayerPrefsTest, BuiltInStoreServesUntilAnotherIsInstalled) {
  PlayerPrefs::Use(nullptr);
  PlayerPrefs::SetInt("PlayerPrefsTest.builtin", 3);
  MemoryPrefsStore installed;
  PlayerPrefs::Use(&installed);
  // The installed store neither inherits the built-in store's keys nor erases them: the 3 is back
  // once the built-in store serves again.
  EXPECT_FALSE(PlayerPrefs::HasKey("PlayerPrefsTest.builtin"));
  PlayerPrefs::SetInt("PlayerPrefsTest.installed", 4);
  EXPECT_EQ(installed.Get("PlayerPrefsTest.installed"), PrefValue(4));

  PlayerPrefs::Use(nullptr);
  EXPECT_EQ(PlayerPrefs::GetInt("PlayerPrefsTest.builtin"), 3);
  // Removed so that the key doesn't linger in the built-in store for later tests.
  PlayerPrefs::DeleteKey("PlayerPrefsTest.builtin");
}

TEST(PrefFloatTextTest, ShortestTextReadsBackAndJunkIsRefused) {
  // 0.1f isn't exactly one tenth, but "0.1" is the shortest text that reads back as the same
  // float.
  EXPECT_EQ(PrefFloatText(0.1f), "0.1");
  EXPECT_EQ(PrefFloatText(1e20f), "1e+20");
  // The whole text must be a number in the accepted form, without spaces, a leading plus or a hex
  // prefix. "1e40" is well formed but beyond the largest float, about 3.4e38.
  for (const char* junk : {"", " 1", "1 ", "1.5x", "0x10", "1e40", "+1", "one"}) {
    EXPECT_FALSE(ParsePrefFloat(junk).has_value()) << '"' << junk << '"';
  }
}

}  // namespace
}  // namespace garrison
