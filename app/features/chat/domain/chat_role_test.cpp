#include "app/features/chat/domain/chat_role.h"
#include "app/features/chat/domain/available_channel.h"
#include "app/features/chat/domain/chat_capabilities.h"
#include "app/features/chat/domain/chat_invite_preview.h"

#include "halvoren_api/model/channels_models.h"
#include "halvoren_api/model/chat_invites_models.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

TEST(ChatRoleTest, RolesGrantTheirBaselineWhateverTheServerLists) {
  struct Case {
    GroupRole role;
    QList<QString> server;
    QString capability;
    bool has;
  };
  const Case cases[] = {
      {GroupRole::admin, {}, ChatCapability::pinMessage, true},
      {GroupRole::admin, {}, ChatCapability::manageInfo, true},
      {GroupRole::admin, {}, ChatCapability::sendMessage, false},
      {GroupRole::admin, {ChatCapability::sendMessage}, ChatCapability::sendMessage, true},
      {GroupRole::owner, {}, ChatCapability::react, true},
      {GroupRole::member, {}, ChatCapability::pinMessage, false},
      {GroupRole::externalGuest,
       {ChatCapability::manageParticipants},
       ChatCapability::manageParticipants,
       true},
      {GroupRole::externalGuest, {}, ChatCapability::sendMessage, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(roleHasCapability(c.role, c.server, c.capability), c.has)
        << toString(c.role).toStdString() << " " << c.capability.toStdString();
  }
  EXPECT_EQ(baselineCapabilities(GroupRole::owner), ChatCapability::all);
  EXPECT_EQ(ChatCapability::all.size(), 7);
  EXPECT_TRUE(baselineCapabilities(GroupRole::member).isEmpty());
  EXPECT_TRUE(baselineCapabilities(GroupRole::externalGuest).isEmpty());
}

TEST(ChatRoleTest, WireValuesReadBackAndUnknownTextsGiveNone) {
  for (GroupRole role : {GroupRole::owner, GroupRole::admin, GroupRole::member, GroupRole::externalGuest}) {
    EXPECT_EQ(groupRoleFromWire(toWire(role)), role);
  }
  EXPECT_EQ(groupRoleFromWire(u"owner"_s), std::nullopt);
  EXPECT_EQ(toString(GroupRole::externalGuest), u"GroupRole.externalGuest"_s);
}

TEST(ChatInvitePreviewTest, ConsentDocumentNeedsVersionHashAndNonBlankText) {
  api::ChatInvitePreviewResponse r;
  r.status = api::ChatInviteStatus::EXHAUSTED;
  r.consentVersion = u"3"_s;
  r.consentHash = u"abc"_s;
  r.consentText = u"   "_s;
  ChatInvitePreview p = ChatInvitePreview::fromResponse(r);
  EXPECT_EQ(p.status, ChatInviteStatusView::exhausted);
  EXPECT_FALSE(p.hasConsentDocument());
  p.consentText = u"Согласие"_s;
  p.consentRequired = false;
  EXPECT_TRUE(p.hasConsentDocument());
  p.consentHash.reset();
  EXPECT_FALSE(p.hasConsentDocument());

  r.status = api::ChatInviteStatus::REVOKED;
  EXPECT_EQ(ChatInvitePreview::fromResponse(r).status, ChatInviteStatusView::revoked);
}

TEST(AvailableChannelTest, KindFromChatTypeAndEqualityOverEveryField) {
  api::AvailableChannelItem item;
  item.id = 5;
  item.name = u"Youth"_s;
  item.chatType = u"GROUP"_s;
  item.subscriberCount = 12;
  EXPECT_EQ(AvailableChannel::fromItem(item).kind, AvailableChatKind::chat);
  for (const QString& type : {u"CHANNEL"_s, u"group"_s, u""_s}) {
    item.chatType = type;
    EXPECT_EQ(AvailableChannel::fromItem(item).kind, AvailableChatKind::channel) << type.toStdString();
  }
  AvailableChannel a = AvailableChannel::fromItem(item);
  AvailableChannel b = a;
  b.subscriberCount.reset();
  EXPECT_NE(a, b);
}

}  // namespace
}  // namespace halvoren
