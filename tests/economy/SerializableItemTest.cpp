/*
 * An item type that overrides neither Load nor Save logs two errors, both with the Load wording,
 * and its resource URL ends in the base type's name.
 */
#include "economy/SerializableItem.h"

#include <gtest/gtest.h>

#include "platform/Log.h"

namespace garrison {
namespace {

class Forgetful : public SerializableItem {};

TEST(SerializableItemTest, BaseLoadAndSaveReportTheMissingOverride) {
  Forgetful item;
  item._uniqueId = "stem";
  LogCapture capture;
  item.Load();
  item.Save();
  EXPECT_EQ(capture.Count(LogLevel::Error, "Forgot to override Load SerializableItem"), 2);
  EXPECT_EQ(item.GetResourceURL(), "stemSerializableItem");
}

}  // namespace
}  // namespace garrison
