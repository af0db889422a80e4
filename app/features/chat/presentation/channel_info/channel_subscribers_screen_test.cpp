#include "app/features/chat/presentation/channel_info/channel_subscribers_screen.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

ChatParticipantInfo subscribersTestPerson(qint64 id, const QString& name, GroupRole role) {
  ChatParticipantInfo p;
  p.id = id;
  p.firstName = name;
  p.role = role;
  return p;
}

TEST(ChannelSubscribersOrderTest, OwnersFirstThenAdminsByNameIgnoringCaseThenMembersAndGuests) {
  const QList<ChatParticipantInfo> roster = {
      subscribersTestPerson(1, u"guest"_s, GroupRole::externalGuest),
      subscribersTestPerson(2, u"bob"_s, GroupRole::admin),
      subscribersTestPerson(3, u"Zed"_s, GroupRole::owner),
      subscribersTestPerson(4, u"Alice"_s, GroupRole::admin),
      subscribersTestPerson(5, u"Mia"_s, GroupRole::member),
  };
  QStringList names;
  for (const ChatParticipantInfo& p : channelSubscribersOrder(roster)) names << p.displayName();
  EXPECT_EQ(names, (QStringList{u"Zed"_s, u"Alice"_s, u"bob"_s, u"Mia"_s, u"guest"_s}));
}

}  // namespace
}  // namespace halvoren
