// What a chats list row says: its time label, title, preview line, counter and marks, and what it offers.
#include "app/features/chat/presentation/list_rows/chat_row_actions.h"
#include "app/features/chat/presentation/list_rows/chat_row_content.h"
#include "app/features/chat/presentation/list_rows/chat_row_time_label.h"
#include "app/l10n/locale_resolution.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::DateTime;

ChatRowTexts textsIn(const char16_t* language) {
  return ChatRowTexts::of(lookupAppLocalizations(QString::fromUtf16(language)));
}

TEST(ChatRowTimeLabelTest, TodayYesterdayThisYearAndOlderByTheCalendar) {
  struct Case {
    DateTime time, now;
    QString label;
  };
  const std::vector<Case> cases = {
      {DateTime::local(2026, 12, 16, 9, 5), DateTime::local(2026, 12, 16, 15, 0), u"09:05"_s},
      {DateTime::local(2026, 12, 16, 18, 30), DateTime::local(2026, 12, 16, 15, 0),
       u"18:30"_s},  // ahead of now
      {DateTime::local(2026, 12, 15, 23, 59), DateTime::local(2026, 12, 16, 0, 1), u"Yesterday"_s},
      {DateTime::local(2026, 12, 15, 0, 0), DateTime::local(2026, 12, 16, 23, 59), u"Yesterday"_s},
      {DateTime::local(2026, 12, 14, 23, 59), DateTime::local(2026, 12, 16, 0, 1), u"14.12"_s},
      {DateTime::local(2026, 3, 7, 12, 0), DateTime::local(2026, 12, 16, 15, 0), u"07.03"_s},
      {DateTime::local(2025, 12, 31, 22, 0), DateTime::local(2026, 1, 1, 0, 30), u"Yesterday"_s},
      {DateTime::local(2025, 12, 30, 22, 0), DateTime::local(2026, 1, 1, 0, 30), u"30.12.25"_s},
      {DateTime::local(2024, 3, 7, 8, 15), DateTime::local(2026, 12, 16, 15, 0), u"07.03.24"_s},
      {DateTime::local(2009, 1, 2, 8, 15), DateTime::local(2026, 12, 16, 15, 0), u"02.01.09"_s},
      // A server time in UTC is shown on the local calendar.
      {DateTime::local(2026, 12, 16, 9, 5).toUtc(), DateTime::local(2026, 12, 16, 15, 0), u"09:05"_s},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(chatRowTimeLabel(c.time, c.now, u"Yesterday"_s), c.label)
        << c.time.toIso8601String().toStdString();
  }
  EXPECT_EQ(textsIn(u"ru").yesterday, u"Вчера"_s);
}

ChatListItem itemOf(ChatType type, QString title) {
  ChatListItem item;
  item.id = 9;
  item.editAbout().type = type;
  item.editAbout().isGroup = type != ChatType::PERSONAL;
  item.editAbout().title = std::move(title);
  item.lastMessageText = u"See you at seven"_s;
  item.lastMessageType = u"TEXT"_s;
  item.lastMessageAt = DateTime::local(2026, 12, 16, 9, 5);
  return item;
}

const DateTime kNow = DateTime::local(2026, 12, 16, 15, 0);

TEST(ChatRowContentTest, TitlesAvatarsAndSeals) {
  struct Case {
    const char* what;
    std::function<void(ChatListItem&)> shape;
    ChatRowAvatar avatar;
    QString title;
    bool sealed, channelMark;
  };
  const std::vector<Case> cases = {
      {"saved messages", [](ChatListItem& i) { i.editAbout().savedSelf = true; }, ChatRowAvatar::saved,
       u"Saved Messages"_s, false, false},
      {"service chat titled anything", [](ChatListItem& i) { i.editAbout().serviceChat = true; },
       ChatRowAvatar::service, u"Halvoren"_s, true, false},
      {"blank notices chat",
       [](ChatListItem& i) {
         i.editAbout().workspaceNotice = true;
         i.editAbout().title = u" "_s;
       },
       ChatRowAvatar::workspaceNotice, u"Notifications"_s, true, false},
      {"blank announcements",
       [](ChatListItem& i) {
         i.editAbout().platformBroadcast = true;
         i.editAbout().title.clear();
       },
       ChatRowAvatar::platformBroadcast, u"What's new in Halvoren"_s, true, false},
      // The avatar asks about the announcements first, the title about the notices first.
      {"both flags",
       [](ChatListItem& i) {
         i.editAbout().platformBroadcast = i.editAbout().workspaceNotice = true;
         i.editAbout().title.clear();
       },
       ChatRowAvatar::platformBroadcast, u"Notifications"_s, true, false},
      {"blank group",
       [](ChatListItem& i) {
         i.editAbout().type = ChatType::GROUP;
         i.editAbout().title = u"   "_s;
       },
       ChatRowAvatar::standard, u"Chat"_s, false, false},
      {"channel", [](ChatListItem& i) { i.editAbout().type = ChatType::CHANNEL; }, ChatRowAvatar::standard,
       u"Anna"_s, false, true},
  };
  const ChatRowTexts en = textsIn(u"en");
  for (const Case& c : cases) {
    ChatListItem item = itemOf(ChatType::PERSONAL, u"Anna"_s);
    c.shape(item);
    const ChatRowContent row = chatRowContent(item, std::nullopt, kNow, en);
    EXPECT_EQ(row.avatar, c.avatar) << c.what;
    EXPECT_EQ(row.title, c.title) << c.what;
    EXPECT_EQ(row.sealed, c.sealed) << c.what;
    EXPECT_EQ(row.channelMark, c.channelMark) << c.what;
  }
  ChatListItem service = itemOf(ChatType::PERSONAL, u"support"_s);
  service.editAbout().serviceChat = true;
  EXPECT_EQ(chatRowContent(service, std::nullopt, kNow, textsIn(u"ru")).title, u"Халвория"_s);
}

TEST(ChatRowContentTest, PreviewLinesDraftsAndSenderPrefixes) {
  struct Case {
    const char* what;
    ChatType type;
    std::function<void(ChatListItem&)> shape;
    std::optional<QString> draft;
    ChatRowPreview preview;
  };
  using Kind = ChatRowPreview::Kind;
  const std::vector<Case> cases = {
      {"draft replaces the message",
       ChatType::GROUP,
       [](ChatListItem&) {},
       u"  call Anna  "_s,
       {Kind::draft, u"Draft"_s, u"call Anna"_s}},
      {"a draft of spaces does not",
       ChatType::GROUP,
       [](ChatListItem& i) { i.lastMessageIsMine = true; },
       u"   "_s,
       {Kind::message, u"You"_s, u"See you at seven"_s}},
      {"group: the sender's name",
       ChatType::GROUP,
       [](ChatListItem& i) { i.lastMessageSenderName = u" Maria "_s; },
       std::nullopt,
       {Kind::message, u"Maria"_s, u"See you at seven"_s}},
      {"personal: the sender is the title",
       ChatType::PERSONAL,
       [](ChatListItem& i) { i.lastMessageSenderName = u"Anna"_s; },
       std::nullopt,
       {Kind::message, QString(), u"See you at seven"_s}},
      {"system message: no prefix",
       ChatType::GROUP,
       [](ChatListItem& i) {
         i.lastMessageType = u"SYSTEM"_s;
         i.lastMessageText = u"Welcome"_s;
         i.lastMessageIsMine = true;
       },
       std::nullopt,
       {Kind::message, QString(), u"Service message"_s, /*system*/ true}},
      {"no message yet",
       ChatType::GROUP,
       [](ChatListItem& i) { i.lastMessageAt.reset(); },
       std::nullopt,
       {Kind::empty, QString(), u"No messages yet"_s}},
  };
  const ChatRowTexts en = textsIn(u"en");
  for (const Case& c : cases) {
    ChatListItem item = itemOf(c.type, u"Anna"_s);
    c.shape(item);
    const ChatRowPreview preview = chatRowContent(item, c.draft, kNow, en).preview;
    EXPECT_EQ(preview, c.preview) << c.what << ": " << preview.prefix.toStdString() << " | "
                                  << preview.text.toStdString();
  }
  ChatListItem mine = itemOf(ChatType::GROUP, u"Choir"_s);
  mine.lastMessageIsMine = true;
  EXPECT_EQ(chatRowContent(mine, std::nullopt, kNow, textsIn(u"ru")).preview.prefix, u"Вы"_s);
  EXPECT_EQ(chatRowContent(mine, u"x"_s, kNow, textsIn(u"ru")).preview.prefix, u"Черновик"_s);
}

TEST(ChatRowContentTest, TheCounterTakesThePinsPlaceAndIsGreyWhenMuted) {
  struct Case {
    qint64 unread;
    bool pinned, muted;
    qint64 badge;
    bool badgeMuted, pinMark;
  };
  const std::vector<Case> cases = {
      {0, true, false, 0, false, true},
      {4, true, false, 4, false, false},
      {4, false, true, 4, true, false},
      {0, false, true, 0, false, false},
  };
  for (const Case& c : cases) {
    ChatListItem item = itemOf(ChatType::GROUP, u"Choir"_s);
    item.unreadCount = c.unread;
    item.editAbout().pinned = c.pinned;
    item.editAbout().muted = c.muted;
    const ChatRowContent row = chatRowContent(item, std::nullopt, kNow, textsIn(u"en"));
    EXPECT_EQ(row.badge, c.badge);
    EXPECT_EQ(row.badgeMuted, c.badgeMuted);
    EXPECT_EQ(row.pinMark, c.pinMark);
    EXPECT_EQ(row.mutedMark, c.muted);
    EXPECT_EQ(row.time, u"09:05"_s);
  }
}

TEST(ChatRowActionsTest, TheSheetOffersTheSwipeActionsThenFolderAndDelete) {
  ChatListItem item = itemOf(ChatType::GROUP, u"Choir"_s);
  item.editAbout().canDelete = true;
  using A = ChatRowAction;
  EXPECT_EQ(chatRowSheetActions(item, true),
            (QList<A>{A::pin, A::mute, A::archive, A::addToFolder, A::deleteChat}));
  item.editAbout().pinned = item.editAbout().muted = item.editAbout().archived = true;
  item.editAbout().canDelete = false;
  EXPECT_EQ(chatRowLeadingAction(item, true), A::unpin);
  EXPECT_EQ(chatRowTrailingActions(item), (QList<A>{A::unmute, A::unarchive}));
  // The archive screen gives no pin callback: no pin anywhere.
  EXPECT_EQ(chatRowLeadingAction(item, false), std::nullopt);
  EXPECT_EQ(chatRowSheetActions(item, false), (QList<A>{A::unmute, A::unarchive, A::addToFolder}));

  const ChatListRowsStrings ru = lookupAppLocalizations(u"ru"_s);
  EXPECT_EQ(chatRowActionLabel(A::unmute, ru), u"Включить звук"_s);
  EXPECT_EQ(chatRowActionLabel(A::addToFolder, ru), u"В папку"_s);
  EXPECT_EQ(chatRowActionKey(A::deleteChat), u"chat-row-delete"_s);
}

TEST(ChatRowActionsTest, OutcomesOtherThanSuccessBecomeTheirToasts) {
  const ChatListRowsStrings en = lookupAppLocalizations(u"en"_s);
  EXPECT_EQ(chatMembershipFailureText(ChatMembershipOutcome::success, en), std::nullopt);
  EXPECT_EQ(chatMembershipFailureText(ChatMembershipOutcome::pinLimit, en), u"You can pin up to 5 chats."_s);
  EXPECT_EQ(chatMembershipFailureText(ChatMembershipOutcome::failure, en),
            u"Couldn't complete that action."_s);
  EXPECT_EQ(chatDeleteFailureText(GroupActionOutcome::chatDeleted, en), std::nullopt);
  EXPECT_EQ(chatDeleteFailureText(GroupActionOutcome::success, en), u"Couldn't delete the chat"_s);
  EXPECT_TRUE(
      chatDeleteFailureText(GroupActionOutcome::chatOrgManaged, en)->startsWith(u"This chat is managed"_s));
}

}  // namespace
}  // namespace halvoren
