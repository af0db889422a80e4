// The stored form of dismissed invite banners: what a row reads as, and that only the newest 64 are kept.
#include "app/features/membership/domain/dismissed_invite_banner_keys.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

TEST(DismissedInviteBannerKeysTest, AStoredValueReadsAsItsNonEmptyTextsInOrderEachOnce) {
  struct Case {
    std::optional<QString> stored;
    QStringList keys;
  };
  const std::vector<Case> cases = {
      {std::nullopt, {}},
      {u""_s, {}},
      {u"not json"_s, {}},
      {u"{\"a\": \"tok\"}"_s, {}},
      {u"\"tok\""_s, {}},
      {u"[1, \"\", null]"_s, {}},
      {u"[\"b\", 7, \"a\", \"b\", \"\", \"c\"]"_s, {u"b"_s, u"a"_s, u"c"_s}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decodeDismissedInviteBanners(c.stored), c.keys) << c.stored.value_or(u"<none>"_s).toStdString();
  }
}

TEST(DismissedInviteBannerKeysTest, The65thDismissalDropsTheOldestKey) {
  QStringList keys;
  for (int i = 1; i <= 65; ++i) keys = withDismissedInviteBanner(keys, u"tok-%1"_s.arg(i));
  ASSERT_EQ(keys.size(), 65);  // the list in memory keeps every key

  const std::optional<QString> stored = encodeDismissedInviteBanners(keys);
  ASSERT_TRUE(stored);
  const QStringList kept = decodeDismissedInviteBanners(stored);
  ASSERT_EQ(kept.size(), kMaxDismissedInviteBanners);
  EXPECT_EQ(kept.first(), u"tok-2"_s);
  EXPECT_EQ(kept.last(), u"tok-65"_s);
  EXPECT_FALSE(kept.contains(u"tok-1"_s));
}

TEST(DismissedInviteBannerKeysTest, AnEmptyListIsNoRowAndARepeatedKeyKeepsItsPlace) {
  EXPECT_EQ(encodeDismissedInviteBanners({}), std::nullopt);
  const QStringList keys = withDismissedInviteBanner({u"a"_s, u"b"_s}, u"a"_s);
  EXPECT_EQ(keys, QStringList({u"a"_s, u"b"_s}));
  EXPECT_EQ(encodeDismissedInviteBanners(keys), u"[\"a\",\"b\"]"_s);
}

}  // namespace
}  // namespace halvoren
