#include "app/core/realtime/active_subscriptions.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace halvoren {
namespace {

QString chat(int id) { return u"chat:"_s + QString::number(id); }

TEST(LruChannelSetTest, EvictsTheLeastRecentlyUsedBeyondCapacity) {
  LruChannelSet set(3);
  for (int id = 1; id <= 3; ++id) EXPECT_TRUE(set.touch(chat(id)).isEmpty());
  EXPECT_TRUE(set.touch(chat(1)).isEmpty()) << "a known channel only moves";
  EXPECT_EQ(set.channels(), (QStringList{chat(2), chat(3), chat(1)}));
  EXPECT_EQ(set.touch(chat(4)), QStringList{chat(2)});
  EXPECT_EQ(set.channels(), (QStringList{chat(3), chat(1), chat(4)}));
}

TEST(ActiveSubscriptionsTest, The121stChatEvictsTheFirstAndRepublishesEveryTouch) {
  QStringList evicted;
  ActiveSubscriptions active(120, [&](const QString& channel) { evicted.append(channel); });
  int publications = 0;
  foundation::Subscription s =
      active.addListener([&](const QStringList&, const QStringList&) { ++publications; });
  for (int id = 1; id <= 120; ++id) active.touch(chat(id));
  EXPECT_TRUE(evicted.isEmpty());
  active.touch(chat(121));
  EXPECT_EQ(evicted, QStringList{chat(1)});
  EXPECT_EQ(active.state().size(), 120);
  EXPECT_EQ(active.state().first(), chat(2));
  EXPECT_EQ(active.state().last(), chat(121));

  active.touch(chat(121));
  active.touch(chat(121));
  EXPECT_EQ(publications, 123) << "an unchanged list is still published";
  EXPECT_EQ(evicted.size(), 1);
}

}  // namespace
}  // namespace halvoren
