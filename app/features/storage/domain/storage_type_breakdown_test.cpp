// The overview's usage rows and pool bar: entries of one group summed, unknown groups gathered as "other",
// empty groups left out, and the bar's share clamped.
#include "app/features/storage/domain/storage_type_breakdown.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

api::StorageTypeUsage usage(const char* group, qint64 bytes, qint64 count) {
  api::StorageTypeUsage u;
  u.kindGroup = QString::fromLatin1(group);
  u.bytesUsed = bytes;
  u.filesCount = count;
  return u;
}

TEST(StorageTypeBreakdownTest, SumsKnownGroupsInOrderAndGathersTheRest) {
  struct Case {
    const char* what;
    QList<api::StorageTypeUsage> byType;
    QList<StorageTypeRow> rows;
  };
  const Case cases[] = {
      {"nothing", {}, {}},
      {"two entries of one group, in display order",
       {usage("VIDEO", 300, 1), usage("IMAGE", 10, 2), usage("VIDEO", 200, 4)},
       {{u"IMAGE"_s, 10, 2}, {u"VIDEO"_s, 500, 5}}},
      {"unknown groups go to other",
       {usage("STICKER", 40, 2), usage("FILE", 7, 1), usage("GIF", 0, 3)},
       {{u"FILE"_s, 7, 1}, {std::nullopt, 40, 5}}},
      {"a group with files but no bytes keeps its row", {usage("VOICE", 0, 3)}, {{u"VOICE"_s, 0, 3}}},
      {"empty and negative groups go", {usage("IMAGE", 0, 0), usage("FILE", -5, 0), usage("X", 0, 0)}, {}},
      {"lower case is not a known group", {usage("image", 5, 1)}, {{std::nullopt, 5, 1}}},
  };
  for (const Case& c : cases) EXPECT_EQ(storageTypeBreakdown(c.byType), c.rows) << c.what;
}

TEST(StorageTypeBreakdownTest, ThePoolShareStaysWithinTheBar) {
  EXPECT_DOUBLE_EQ(storagePoolShare(500, 0), 0.0);
  EXPECT_DOUBLE_EQ(storagePoolShare(500, -1), 0.0);
  EXPECT_DOUBLE_EQ(storagePoolShare(250, 1000), 0.25);
  EXPECT_DOUBLE_EQ(storagePoolShare(3000, 1000), 1.0);
  EXPECT_DOUBLE_EQ(storagePoolShare(-3, 1000), 0.0);
}

}  // namespace
}  // namespace halvoren
