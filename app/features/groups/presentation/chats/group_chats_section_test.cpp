#include "app/features/groups/presentation/chats/group_chats_section.h"

#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/secondary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/dialogs/halvoren_dialog.h"
#include "app/core/ui/overlay/modal_route.h"
#include "app/features/groups/application/group_chats_provider.h"
#include "app/features/groups/presentation/chats/group_chat_opener.h"
#include "app/features/groups/presentation/chats/group_chat_row.h"
#include "app/features/groups/presentation/chats/group_chats_chat_rows.h"
#include "app/features/groups/presentation/chats/group_section_header.h"
#include "app/l10n/chat_messages_strings.h"
#include "app/l10n/groups_chats_strings.h"
#include "app/l10n/locale_resolution.h"

#include "foundation/async/fake_clock.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/testing/run_async.h"

#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

namespace halvoren {
namespace group_chats_section_test {

using namespace Qt::StringLiterals;

constexpr qint64 kGroup = 7;

GroupChatLink link(qint64 id, std::optional<qint64> chatId, QString title = u"Youth chat"_s) {
  return GroupChatLink{.id = id, .groupId = kGroup, .title = std::move(title), .chatId = chatId};
}

ChatListItem chatRow(qint64 id, QString title, std::optional<QString> text, qint64 unread = 0) {
  ChatListItem item;
  item.id = id;
  item.unreadCount = unread;
  item.editAbout().type = ChatType::GROUP;
  item.editAbout().isGroup = true;
  item.editAbout().title = std::move(title);
  item.editAbout().avatarUrl = u"avatars/"_s + QString::number(id);
  if (text) {
    item.lastMessageAt = foundation::DateTime::fromMicrosecondsSinceEpoch(1'700'000'000'000'000, true);
    item.lastMessageText = text;
    item.lastMessageType = u"TEXT"_s;
  }
  return item;
}

SmallGroupPtr groupAs(GroupViewerRole role) {
  SmallGroup group;
  group.id = kGroup;
  group.name = u"Wednesday group"_s;
  group.viewerRole = role;
  return std::make_shared<const SmallGroup>(group);
}

class GroupChatsSectionTest : public ::testing::Test {
 protected:
  GroupChatsSectionTest() {
    setApplicationTheme(HalvorenTheme::light());
    window_.setLocale(QLocale(QLocale::English));
    window_.resize(420, 900);
    window_.show();
  }
  ~GroupChatsSectionTest() override {
    delete section_;
    container_.reset();
    foundation::testing::settleUi();
    clearApplicationTheme();
  }

  void open(GroupViewerRole role, QList<GroupChatLink> links, QList<ChatListItem> rows = {}) {
    links_ = std::move(links);
    std::vector<foundation::Override> overrides;
    overrides.push_back(
        foundation::clockProvider.overrideWithValue(std::shared_ptr<foundation::Clock>(clock_)));
    overrides.push_back(groupChatsFetchProvider.overrideWithValue(
        GroupChatsFetch([this](qint64) -> QCoro::Task<QList<GroupChatLink>> { return answer(); })));
    overrides.push_back(groupChatsChatRowsProvider.overrideWithValue(std::move(rows)));
    overrides.push_back(groupChatOpenerProvider.overrideWithValue(
        GroupChatOpener([this](const QWidget*, GroupChatOpenRequest request) -> QCoro::Task<> {
          opened_.append(request);
          return done();
        })));
    container_ = std::make_unique<foundation::ProviderContainer>(std::move(overrides));
    section_ = buildGroupChatsSection(*container_, groupAs(role), &window_);
    section_->setGeometry(0, 0, 420, 900);
    foundation::testing::settleUi();
  }
  QCoro::Task<QList<GroupChatLink>> answer() {
    ++reads_;
    co_return links_;
  }
  static QCoro::Task<> done() { co_return; }

  GroupChatRow* row(qint64 linkId) const {
    return section_->findChild<GroupChatRow*>(u"group-chat-row-"_s + QString::number(linkId));
  }
  QString headerText() const {
    auto* header = section_->findChild<GroupSectionHeader*>(u"group-chats-header"_s);
    return header ? header->caption() : QString();
  }
  QWidget* createButton() const { return section_->findChild<SecondaryButton*>(u"group-create-chat"_s); }

  std::shared_ptr<foundation::FakeClock> clock_ = std::make_shared<foundation::FakeClock>();
  QWidget window_;
  std::unique_ptr<foundation::ProviderContainer> container_;
  QWidget* section_ = nullptr;
  QList<GroupChatLink> links_;
  QList<GroupChatOpenRequest> opened_;
  int reads_ = 0;
};

TEST_F(GroupChatsSectionTest, ListsTheLinksNotArchivedAndCountsThoseWithAChat) {
  GroupChatLink archived = link(3, 103);
  archived.archivedAt = foundation::DateTime::fromMicrosecondsSinceEpoch(1'600'000'000'000'000, true);
  GroupChatLink outside = link(4, 104, u"Leaders"_s);
  outside.viewerIsParticipant = false;
  GroupChatLink main = link(1, 101);
  main.isDefault = true;
  open(GroupViewerRole::leader, {main, link(2, std::nullopt, u"Prayer"_s), archived, outside},
       {chatRow(101, u"Youth chat"_s, u"See you"_s, 3), chatRow(104, u"Leaders"_s, u"Plan"_s, 5)});

  EXPECT_EQ(headerText(), u"CHATS \u00B7 2"_s)
      << "the chat being created and the archived one are not counted";
  ASSERT_NE(row(1), nullptr);
  ASSERT_NE(row(2), nullptr);
  ASSERT_NE(row(4), nullptr);
  EXPECT_EQ(row(3), nullptr) << "an archived link is not shown";

  EXPECT_NE(row(1)->findChild<QWidget*>(u"group-chat-row-main"_s), nullptr);
  EXPECT_EQ(row(1)->findChild<QWidget*>(u"group-chat-row-unread"_s) != nullptr, true);
  EXPECT_TRUE(row(1)->hasOnTap());

  EXPECT_EQ(row(2)->subtitle(), u"Creating…"_s);
  EXPECT_EQ(row(2)->state(), GroupChatRowState::creating);
  EXPECT_FALSE(row(2)->hasOnTap()) << "a chat being created does not open";

  EXPECT_EQ(row(4)->subtitle(), u"You are not in this chat"_s);
  EXPECT_NE(row(4)->findChild<QWidget*>(u"group-chat-row-not-participant"_s), nullptr);
  EXPECT_EQ(row(4)->findChild<QWidget*>(u"group-chat-row-unread"_s), nullptr)
      << "the small mark replaces the unread count";
  EXPECT_FALSE(row(4)->hasOnTap());

  EXPECT_NE(createButton(), nullptr) << "a leader may create and link chats";
}

TEST_F(GroupChatsSectionTest, OpeningAChatHandsOverWhatTheRowKnowsAndReadsTheGroupAgain) {
  GroupChatLink unknownParticipation = link(1, 101);  // viewerIsParticipant absent: it opens
  open(GroupViewerRole::member, {unknownParticipation}, {chatRow(101, u"Youth chat"_s, u"Hi"_s)});
  ASSERT_NE(row(1), nullptr);
  ASSERT_TRUE(row(1)->hasOnTap());
  const int readsBefore = reads_;
  row(1)->tap();
  foundation::testing::settleUi();
  ASSERT_EQ(opened_.size(), 1);
  EXPECT_EQ(opened_.at(0), (GroupChatOpenRequest{.chatId = 101,
                                                 .title = u"Youth chat"_s,
                                                 .avatarUrl = u"avatars/101"_s,
                                                 .avatarSeedId = 101,
                                                 .replace = false}));
  EXPECT_EQ(reads_, readsBefore + 1) << "back from the chat the group's chats are read again";
}

TEST_F(GroupChatsSectionTest, MemberSeesNoCreateButtonAndAllArchivedShowsTheBareHeader) {
  GroupChatLink archived = link(1, 101);
  archived.archivedAt = foundation::DateTime::fromMicrosecondsSinceEpoch(1'600'000'000'000'000, true);
  open(GroupViewerRole::member, {archived});
  EXPECT_TRUE(section_->isVisible());
  EXPECT_EQ(headerText(), u"CHATS"_s);
  EXPECT_EQ(row(1), nullptr);
  EXPECT_EQ(section_->findChild<QWidget*>(u"group-chats-card"_s), nullptr);
  EXPECT_EQ(createButton(), nullptr);
}

TEST_F(GroupChatsSectionTest, MainChatHasNoMakeMainAction) {
  GroupChatLink main = link(1, 101);
  main.isDefault = true;
  open(GroupViewerRole::admin, {main, link(2, 102), link(3, std::nullopt)});
  auto* section = static_cast<GroupChatsSection*>(section_);
  const auto actionsOf = [&](const GroupChatLink& l) {
    foundation::spawn(section->showChatActions(l), u"[Test]"_s);
    foundation::testing::settleUi();
    QStringList keys;
    for (auto* button : window_.findChildren<KitTextButton*>()) {
      ModalRoute* route = ModalRoute::of(button);
      if (button->objectName().startsWith(u"group-chat-action-"_s) && route && !route->isClosed()) {
        keys << button->objectName();
      }
    }
    for (auto* button : window_.findChildren<KitTextButton*>(u"group-chat-action-unbind"_s)) {
      if (ModalRoute* route = ModalRoute::of(button); route && !route->isClosed()) closeModal(button);
    }
    foundation::testing::settleUi();
    keys.sort();
    return keys;
  };
  EXPECT_EQ(actionsOf(main), (QStringList{u"group-chat-action-delete"_s, u"group-chat-action-unbind"_s}));
  EXPECT_EQ(actionsOf(link(2, 102)),
            (QStringList{u"group-chat-action-delete"_s, u"group-chat-action-set-default"_s,
                         u"group-chat-action-unbind"_s}));
  EXPECT_EQ(actionsOf(link(3, std::nullopt)),
            (QStringList{u"group-chat-action-delete"_s, u"group-chat-action-unbind"_s}))
      << "a chat being created cannot be made main";
}

TEST(GroupChatRowSubtitleTest, LastMessageLineOfTheChatList) {
  const GroupsChatsStrings s = lookupAppLocalizations(u"en"_s);
  const ChatMessagesStrings m = lookupAppLocalizations(u"en"_s);
  const GroupChatLink l = link(1, 101, u"Youth chat"_s);
  ChatListItem mine = chatRow(101, u"Youth chat"_s, u"Hi all"_s);
  mine.lastMessageIsMine = true;
  ChatListItem fromAnna = chatRow(101, u"Youth chat"_s, u"Hi all"_s);
  fromAnna.lastMessageSenderName = u" Anna "_s;
  ChatListItem fromTitle = chatRow(101, u"Youth chat"_s, u"Hi all"_s);
  fromTitle.lastMessageSenderName = u"Youth chat"_s;
  struct Case {
    const char* name;
    std::optional<ChatListItem> chat;
    QString expected;
  };
  const QList<Case> cases = {
      {"not in the chat list", std::nullopt, u"No messages"_s},
      {"no last message", chatRow(101, u"Youth chat"_s, std::nullopt), u"No messages"_s},
      {"own message", mine, u"\u2068You\u2069: \u2068Hi all\u2069"_s},
      {"another member's", fromAnna, u"\u2068Anna\u2069: \u2068Hi all\u2069"_s},
      {"sender named like the chat", fromTitle, u"\u2068Hi all\u2069"_s},
  };
  for (const Case& c : cases) EXPECT_EQ(groupChatRowSubtitle(s, m, l, c.chat), c.expected) << c.name;
}

}  // namespace group_chats_section_test
}  // namespace halvoren
