// Presence visibility on the wire: the three known texts both ways, and anything else read as the most
// private choice.
#include "app/features/settings/domain/presence_visibility.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

TEST(PresenceVisibilityTest, ReadsKnownTextsAndTreatsEverythingElseAsNobody) {
  const struct {
    QString wire;
    PresenceVisibility read;
  } cases[] = {
      {u"ALL"_s, PresenceVisibility::all},        {u"CONTACTS"_s, PresenceVisibility::contacts},
      {u"NOBODY"_s, PresenceVisibility::nobody},  {u"all"_s, PresenceVisibility::nobody},
      {u"FRIENDS"_s, PresenceVisibility::nobody}, {QString(), PresenceVisibility::nobody},
      {u" ALL"_s, PresenceVisibility::nobody},
  };
  for (const auto& c : cases) EXPECT_EQ(presenceVisibilityFromWire(c.wire), c.read) << c.wire.toStdString();
}

TEST(PresenceVisibilityTest, WritesTheTextItReadsBack) {
  const QString written[] = {u"ALL"_s, u"CONTACTS"_s, u"NOBODY"_s};
  for (size_t i = 0; i < kPresenceVisibilities.size(); ++i) {
    EXPECT_EQ(presenceVisibilityToWire(kPresenceVisibilities[i]), written[i]);
    EXPECT_EQ(presenceVisibilityFromWire(written[i]), kPresenceVisibilities[i]);
  }
}

}  // namespace
}  // namespace halvoren
