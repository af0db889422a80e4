#include "app/features/chat/domain/chat_conversation.h"

#include "app/features/chat/domain/chat_capabilities.h"
#include "app/features/chat/domain/chat_domain_test_support.h"
#include "app/features/chat/domain/chat_header_labels.h"
#include "app/features/chat/domain/pinned_message.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using testing::kMe;

using namespace Qt::StringLiterals;

ChatParticipantInfo participant(qint64 id, GroupRole role, QSet<QString> capabilities = {}) {
  ChatParticipantInfo p;
  p.id = id;
  p.firstName = u"P"_s + QString::number(id);
  p.role = role;
  p.capabilities = std::move(capabilities);
  return p;
}

ChatConversation group(QList<ChatParticipantInfo> roster = {}) {
  ChatConversation c;
  c.id = 1;
  c.type = api::ChatType::GROUP;
  c.participants = std::move(roster);
  return c;
}

TEST(ChatConversationTest, PinAndModerationRightsFollowTheServerThenTheRosterThenTheRole) {
  struct Case {
    const char* what;
    ChatConversation conversation;
    bool canPin;
    bool canModerate;
  };
  ChatConversation personal;
  personal.type = api::ChatType::PERSONAL;
  ChatConversation verdicts = group({participant(kMe, GroupRole::owner)});
  verdicts.canPinMessages = false;
  verdicts.canModerateMessages = false;
  ChatConversation memberWithServerCaps = group({participant(kMe, GroupRole::member)});
  memberWithServerCaps.myCapabilities = QSet<QString>{ChatCapability::pinMessage};
  ChatConversation notInRoster = group({participant(8, GroupRole::owner)});
  notInRoster.serverRole = GroupRole::admin;
  ChatConversation onlyCaps = group();
  onlyCaps.myCapabilities = QSet<QString>{ChatCapability::pinMessage};
  const Case cases[] = {
      {"a personal chat without verdicts", personal, true, false},
      {"the server's verdicts", verdicts, false, false},
      {"an admin without explicit capabilities", group({participant(kMe, GroupRole::admin)}), true, true},
      {"a member whose capabilities lack the pin", memberWithServerCaps, false, false},
      {"a member allowed to pin", group({participant(kMe, GroupRole::member, {ChatCapability::pinMessage})}),
       true, false},
      {"absent from the roster, admin by the chat object", notInRoster, true, true},
      {"absent from the roster, capabilities only", onlyCaps, true, false},
      {"nothing known", group(), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.conversation.canPin(kMe), c.canPin);
    EXPECT_EQ(c.conversation.canModerate(kMe), c.canModerate);
  }
}

TEST(ChatConversationTest, MeAndTheOtherParticipant) {
  const ChatConversation pair =
      group({participant(kMe, GroupRole::admin), participant(8, GroupRole::member)});
  EXPECT_EQ(pair.me(kMe)->id, kMe);
  EXPECT_EQ(pair.myRole(kMe), GroupRole::admin);
  EXPECT_EQ(pair.me(std::nullopt), std::nullopt);
  EXPECT_EQ(pair.otherParticipant(kMe)->id, 8);
  EXPECT_EQ(pair.otherParticipant(std::nullopt)->id, kMe);

  ChatConversation saved = group({participant(kMe, GroupRole::owner)});
  saved.serverRole = GroupRole::member;
  EXPECT_EQ(saved.otherParticipant(kMe)->id, kMe) << "saved messages: the user is the other participant";
  EXPECT_EQ(group().otherParticipant(kMe), std::nullopt);
  EXPECT_EQ(group().myRole(kMe), std::nullopt) << "myRole never falls back to the chat object's role";
}

TEST(ChatConversationTest, ChatObjectsAndListRowsBecomeConversations) {
  api::ChatResponse chat;
  chat.id = 5;
  chat.type = api::ChatType::CHANNEL;
  chat.participants = {api::ChatUserResponse{.id = 8, .firstName = u"Boris"_s}};
  chat.myRole = api::ChatRole::EXTERNAL_GUEST;
  chat.defaultMemberCapabilities = QList<QString>{ChatCapability::react, ChatCapability::pinMessage};
  chat.historyVisibleToNewMembers = false;
  const ChatConversation c = ChatConversation::fromResponse(chat);
  EXPECT_EQ(c.serverRole, GroupRole::externalGuest);
  EXPECT_TRUE(c.membersCanPin());
  EXPECT_EQ(c.myCapabilities, std::nullopt);
  ASSERT_EQ(c.participants.size(), 1);
  EXPECT_EQ(c.participants[0].role, GroupRole::member) << "chat objects carry no roles";
  EXPECT_FALSE(c.historyVisibleToNewMembers);

  api::ChatListItemResponse row;
  row.id = 6;
  row.type = api::ChatType::GROUP;
  row.name = u"Choir"_s;
  row.workspaceNotice = true;
  const ChatConversation fromRow = ChatConversation::fromListRow(row);
  EXPECT_EQ(fromRow.name, u"Choir"_s);
  EXPECT_TRUE(fromRow.workspaceNotice);
  EXPECT_TRUE(fromRow.historyVisibleToNewMembers);
  EXPECT_EQ(fromRow.description, std::nullopt);
  EXPECT_FALSE(fromRow.membersCanPin());
}

TEST(ChatParticipantInfoTest, CapabilitiesNamesAndRoles) {
  const ChatParticipantInfo admin = participant(1, GroupRole::admin);
  EXPECT_TRUE(admin.hasCapability(ChatCapability::pinMessage));
  EXPECT_TRUE(admin.hasCapability(ChatCapability::manageInfo));
  EXPECT_FALSE(admin.hasCapability(ChatCapability::sendMessage));
  EXPECT_TRUE(participant(1, GroupRole::admin, {ChatCapability::sendMessage})
                  .hasCapability(ChatCapability::sendMessage));
  for (const QString& name : ChatCapability::all)
    EXPECT_TRUE(participant(1, GroupRole::owner).hasCapability(name));
  EXPECT_FALSE(participant(1, GroupRole::externalGuest).hasCapability(ChatCapability::react));

  api::ChatParticipantResponse wire;
  wire.id = 3;
  wire.role = api::ChatRole::EXTERNAL_GUEST;
  wire.firstName = u"  Ann  "_s;
  wire.joinedAt = foundation::DateTime::utc(2026, 1, 2);
  wire.effectiveCapabilities = QList<QString>{ChatCapability::react};
  const ChatParticipantInfo guest = ChatParticipantInfo::fromParticipantDto(wire);
  EXPECT_EQ(guest.role, GroupRole::externalGuest);
  EXPECT_EQ(guest.capabilities, QSet<QString>{ChatCapability::react});
  EXPECT_EQ(guest.capabilityOverride, std::nullopt);
  EXPECT_EQ(guest.displayName(), u"Ann"_s);
  EXPECT_EQ(guest.withName(u""_s, u" "_s, u"ann_l"_s).displayName(), u"ann_l"_s);
  EXPECT_EQ(guest.withName(u""_s, std::nullopt, std::nullopt).displayName(), QString());
}

TEST(PinnedMessageTest, ScopesAndTheBannerOrder) {
  EXPECT_EQ(pinScopeFromWire(u"  self "_s), PinScope::self);
  EXPECT_EQ(pinScopeFromWire(u"SELF"_s), PinScope::self);
  EXPECT_EQ(pinScopeFromWire(u"ALL"_s), PinScope::all);
  EXPECT_EQ(pinScopeFromWire(u"everyone"_s), PinScope::all);
  EXPECT_EQ(toString(PinScope::self), u"PinScope.self"_s);

  auto pin = [](qint64 id) {
    PinnedMessage p;
    p.messageId = id;
    return p;
  };
  const QList<PinnedMessage> ordered = pinsInChatOrder(QList<PinnedMessage>{pin(30), pin(10), pin(20)});
  ASSERT_EQ(ordered.size(), 3);
  const std::pair<qint64, qint64> shown[] = {{0, 30}, {1, 20}, {2, 10}, {3, 30}, {-1, 10}};
  for (const auto& [cursor, messageId] : shown) {
    EXPECT_EQ(ordered[activePinIndex(ordered.size(), cursor)].messageId, messageId) << "cursor " << cursor;
  }
  EXPECT_NE(qHash(pin(1)), qHash(pin(2)));
}

}  // namespace
}  // namespace halvoren
