// ctest-label: realtime (the local database answers from its own thread)
// A ministry's chats on a scripted server: the section's rows, count and buttons by role, a chat still being
// made turning into a normal row, opening a chat and reading the ministry again, the chat actions and their
// confirmations, and the create and link screens.
#include "app/features/ministries/presentation/chats/ministry_chats_section.h"

#include "app/core/navigation/app_router.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/secondary_button.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/dialogs/halvoren_dialog.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/overlay/modal_route.h"
#include "app/features/chat/application/list/chat_list_shown_rows.h"
#include "app/features/ministries/application/ministries_http_test_support.h"
#include "app/features/ministries/domain/ministries_exception.h"
#include "app/features/ministries/presentation/chats/bind_ministry_chat_screen.h"
#include "app/features/ministries/presentation/chats/create_ministry_chat_screen.h"
#include "app/features/ministries/presentation/chats/ministry_chat_opener.h"
#include "app/features/ministries/presentation/chats/ministry_chat_row.h"
#include "app/features/ministries/presentation/chats/ministry_chats_texts.h"
#include "app/features/ministries/presentation/widgets/ministry_section_header.h"
#include "app/l10n/chat_messages_strings.h"
#include "app/l10n/locale_resolution.h"
#include "app/l10n/ministries_chats_strings.h"

#include "foundation/async/spawn.h"
#include "foundation/testing/settle_ui.h"
#include "foundation/testing/widget_keys.h"

#include <QtGui/QContextMenuEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::Json;

const QString kChats = u"GET /api/v1/ministries/12/chats"_s;

ChatListItem chatRow(qint64 id, QString title, std::optional<QString> text, qint64 unread = 0,
                     ChatType type = ChatType::GROUP) {
  ChatListItem item;
  item.id = id;
  item.unreadCount = unread;
  item.editAbout().type = type;
  item.editAbout().isGroup = type != ChatType::PERSONAL;
  item.editAbout().title = std::move(title);
  item.editAbout().avatarUrl = u"avatars/"_s + QString::number(id);
  if (text) {
    item.lastMessageAt = foundation::DateTime::fromMicrosecondsSinceEpoch(1'700'000'000'000'000, true);
    item.lastMessageText = text;
    item.lastMessageType = u"TEXT"_s;
  }
  return item;
}

class MinistryChatsTest : public testing::MinistriesHttpFixture {
 protected:
  MinistryChatsTest() { setApplicationTheme(HalvorenTheme::light()); }
  ~MinistryChatsTest() override {
    window_.reset();
    foundation::testing::settleUi(*clock);
    clearApplicationTheme();
  }
  std::vector<foundation::Override> overrides() override {
    auto list = MinistriesHttpFixture::overrides();
    list.push_back(chatListShownRowsProvider.overrideWith([this](foundation::Ref&) { return chatRows; }));
    list.push_back(ministryChatOpenerProvider.overrideWithValue(
        MinistryChatOpener([this](const QWidget*, MinistryChatOpenRequest request) -> QCoro::Task<> {
          opened.append(request);
          return openedChatClosed();
        })));
    std::vector<foundation::Route> routes;
    for (const QString& pattern :
         {u"/home"_s, u"/ministries/:ministryId"_s, u"/ministries/:ministryId/chats/create"_s,
          u"/ministries/:ministryId/chats/bind"_s})
      routes.push_back(
          foundation::Route::screen(pattern, [](const foundation::RouteState&) { return new QWidget; }));
    router = std::make_shared<foundation::Router>(foundation::Router::Options{routes, {}, u"/home"_s});
    list.push_back(appRouterProvider.overrideWithValue(router));
    return list;
  }
  static QCoro::Task<> openedChatClosed() { co_return; }

  void showSection(const char* role, Json links) {
    answer(kChats, ok(std::move(links)));
    window_ = std::make_unique<QWidget>();
    window_->setLocale(QLocale(QLocale::English));
    window_->resize(420, 900);
    section_ = new MinistryChatsSection(*container, *ministry(12, u"Choir"_s, {{"viewerRole", role}}),
                                        window_.get());
    section_->setGeometry(window_->rect());
    window_->show();
    ASSERT_TRUE(foundation::testing::driveUntil(*clock, [this] { return section_->isVisible(); }));
    settle();
  }
  void settle() { foundation::testing::settleUi(*clock); }
  MinistryChatRow* row(qint64 linkId) const {
    return section_->findChild<MinistryChatRow*>(u"ministry-chat-row-"_s + QString::number(linkId));
  }
  QString headerText() const {
    auto* header = section_->findChild<MinistrySectionHeader*>(u"ministry-chats-header"_s);
    return header ? header->caption() : QString();
  }
  QWidget* createButton() const { return section_->findChild<SecondaryButton*>(u"ministry-create-chat"_s); }
  // The keys of the open sheet's rows, sorted.
  QStringList openSheetKeys(const QString& prefix) const {
    QStringList keys;
    for (auto* button : window_->findChildren<KitTextButton*>()) {
      ModalRoute* route = ModalRoute::of(button);
      if (button->objectName().startsWith(prefix) && route && !route->isClosed())
        keys << button->objectName();
    }
    keys.sort();
    return keys;
  }
  QWidget* findShown(const QString& key) const { return foundation::testing::findShownKey(*window_, key); }
  void click(const QString& key) {
    foundation::testing::clickCentre(findShown(key), key);
    settle();
  }

  QList<ChatListItem> chatRows;
  QList<MinistryChatOpenRequest> opened;
  std::shared_ptr<foundation::Router> router;
  std::unique_ptr<QWidget> window_;
  MinistryChatsSection* section_ = nullptr;
};

TEST_F(MinistryChatsTest, ListsTheLiveLinksAndCountsThoseWithAChat) {
  chatRows = {chatRow(101, u"Choir chat"_s, u"See you"_s, 3), chatRow(104, u"Leaders"_s, u"Plan"_s, 5)};
  showSection(
      "LEADER",
      Json::array({chatLinkJson(1, u"Choir chat"_s, {{"chatId", 101}, {"isDefault", true}}),
                   chatLinkJson(2, u"Prayer"_s),
                   chatLinkJson(3, u"Old"_s, {{"chatId", 103}, {"archivedAt", "2025-01-11T10:00:00Z"}}),
                   chatLinkJson(4, u"Leaders"_s, {{"chatId", 104}, {"viewerIsParticipant", false}})}));
  EXPECT_EQ(headerText(), u"CHATS \u00B7 2"_s) << "neither the chat being made nor the archived one counts";
  ASSERT_NE(row(1), nullptr);
  ASSERT_NE(row(2), nullptr);
  ASSERT_NE(row(4), nullptr);
  EXPECT_EQ(row(3), nullptr) << "an archived link is not shown";

  EXPECT_NE(row(1)->findChild<QWidget*>(u"ministry-chat-row-main"_s), nullptr);
  EXPECT_NE(row(1)->findChild<QWidget*>(u"ministry-chat-row-unread"_s), nullptr);
  EXPECT_EQ(row(1)->subtitle(), u"\u2068See you\u2069"_s) << "the last message's words, a run of their own";
  EXPECT_TRUE(row(1)->hasOnTap());

  EXPECT_EQ(row(2)->subtitle(), u"Creating…"_s);
  EXPECT_EQ(row(2)->state(), MinistryChatRowState::creating);
  EXPECT_FALSE(row(2)->hasOnTap()) << "a chat being made does not open";

  EXPECT_EQ(row(4)->subtitle(), u"You are not in this chat"_s);
  EXPECT_NE(row(4)->findChild<QWidget*>(u"ministry-chat-row-not-participant"_s), nullptr);
  EXPECT_EQ(row(4)->findChild<QWidget*>(u"ministry-chat-row-unread"_s), nullptr);
  EXPECT_FALSE(row(4)->hasOnTap());

  EXPECT_NE(createButton(), nullptr) << "a leader may create and link chats";
}

TEST_F(MinistryChatsTest, AMemberSeesTheRowsButNoCreateButtonAndNoActions) {
  showSection("MEMBER", Json::array({chatLinkJson(1, u"Choir chat"_s, {{"chatId", 101}})}));
  ASSERT_NE(row(1), nullptr);
  EXPECT_EQ(createButton(), nullptr);
  QContextMenuEvent press(QContextMenuEvent::Mouse, row(1)->rect().center(),
                          row(1)->mapToGlobal(row(1)->rect().center()));
  QApplication::sendEvent(row(1), &press);
  settle();
  EXPECT_TRUE(openSheetKeys(u"ministry-chat-action-"_s).isEmpty()) << "a long press does nothing";
}

TEST_F(MinistryChatsTest, AChatBeingMadeTurnsIntoANormalRowOnceAPollBringsItsChat) {
  answer(kChats, ok(Json::array({chatLinkJson(2, u"Prayer"_s)})));
  showSection("ADMIN", Json::array({chatLinkJson(2, u"Prayer"_s, {{"chatId", 102}})}));
  // The first read was still pending; the scripted second one has the chat.
  ASSERT_TRUE(foundation::testing::driveUntil(
      *clock, [this] { return row(2) && row(2)->state() == MinistryChatRowState::ready; }));
  EXPECT_EQ(row(2)->subtitle(), u"No messages"_s);
  EXPECT_EQ(headerText(), u"CHATS \u00B7 1"_s);
  EXPECT_EQ(requestsTo(kChats).size(), 2);
}

TEST_F(MinistryChatsTest, OpeningAChatHandsOverWhatTheRowKnowsAndThenReadsTheMinistryAgain) {
  chatRows = {chatRow(101, u"Choir chat"_s, u"Hi"_s)};
  showSection("MEMBER", Json::array({chatLinkJson(1, u"Choir chat"_s, {{"chatId", 101}})}));
  const qsizetype readsBefore = requestsTo(kChats).size();
  row(1)->tap();
  settle();
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(
      opened.at(0),
      (MinistryChatOpenRequest{
          .chatId = 101, .title = u"Choir chat"_s, .avatarUrl = u"avatars/101"_s, .avatarSeedId = 101}));
  ASSERT_TRUE(foundation::testing::driveUntil(*clock, [&] {
    return requestsTo(kChats).size() > readsBefore;
  })) << "back from the chat the ministry's chats are read again";
}

TEST_F(MinistryChatsTest, TheMainChatHasNoMakeMainAction) {
  showSection("ADMIN",
              Json::array({chatLinkJson(1, u"Main"_s, {{"chatId", 101}, {"isDefault", true}}),
                           chatLinkJson(2, u"Second"_s, {{"chatId", 102}}), chatLinkJson(3, u"New"_s)}));
  const auto actionsOf = [&](const MinistryChatLink& link) {
    foundation::spawn(section_->showChatActions(link), u"[Test]"_s);
    settle();
    const QStringList keys = openSheetKeys(u"ministry-chat-action-"_s);
    for (auto* button : window_->findChildren<KitTextButton*>(u"ministry-chat-action-unbind"_s)) {
      if (ModalRoute* route = ModalRoute::of(button); route && !route->isClosed()) closeModal(button);
    }
    settle();
    return keys;
  };
  EXPECT_EQ(actionsOf(chatLink(1, u"Main"_s, {{"chatId", 101}, {"isDefault", true}})),
            (QStringList{u"ministry-chat-action-delete"_s, u"ministry-chat-action-unbind"_s}));
  EXPECT_EQ(actionsOf(chatLink(2, u"Second"_s, {{"chatId", 102}})),
            (QStringList{u"ministry-chat-action-delete"_s, u"ministry-chat-action-set-default"_s,
                         u"ministry-chat-action-unbind"_s}));
  EXPECT_EQ(actionsOf(chatLink(3, u"New"_s)),
            (QStringList{u"ministry-chat-action-delete"_s, u"ministry-chat-action-unbind"_s}))
      << "a chat being made cannot be made main";
}

TEST_F(MinistryChatsTest, EachActionCallsTheServerOnlyWhenConfirmedAndReadsTheChatsAgain) {
  struct Case {
    const char* name;
    MinistryChatsSection::ChatAction action;
    std::optional<QString> confirmKey;  // none: no confirmation; "halvoren-dialog-secondary": Cancel
    QString request;
    bool sent;
  };
  const std::vector<Case> cases = {
      {"make main", MinistryChatsSection::ChatAction::setDefault, std::nullopt,
       u"POST /api/v1/ministries/12/chats/2/default"_s, true},
      {"unlink confirmed", MinistryChatsSection::ChatAction::unbind, u"ministry-chat-unbind-confirm"_s,
       u"DELETE /api/v1/ministries/12/chats/2"_s, true},
      {"unlink cancelled", MinistryChatsSection::ChatAction::unbind, u"halvoren-dialog-secondary"_s,
       u"DELETE /api/v1/ministries/12/chats/2"_s, false},
      {"delete confirmed", MinistryChatsSection::ChatAction::remove, u"ministry-chat-delete-confirm"_s,
       u"POST /api/v1/ministries/12/chats/2/delete"_s, true},
      {"delete cancelled", MinistryChatsSection::ChatAction::remove, u"halvoren-dialog-secondary"_s,
       u"POST /api/v1/ministries/12/chats/2/delete"_s, false},
  };
  showSection("ADMIN", Json::array({chatLinkJson(2, u"Second"_s, {{"chatId", 102}})}));
  answer(u"POST /api/v1/ministries/12/chats/2/default"_s,
         ok(chatLinkJson(2, u"Second"_s, {{"chatId", 102}})));
  answer(u"DELETE /api/v1/ministries/12/chats/2"_s, ok(nullptr));
  answer(u"POST /api/v1/ministries/12/chats/2/delete"_s, ok(nullptr));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const qsizetype sentBefore = requestsTo(c.request).size();
    const qsizetype readsBefore = requestsTo(kChats).size();
    foundation::spawn(section_->runChatAction(chatLink(2, u"Second"_s, {{"chatId", 102}}), c.action),
                      u"[Test]"_s);
    settle();
    if (c.confirmKey) click(*c.confirmKey);
    if (c.sent) {
      foundation::testing::driveUntil(*clock, [&] { return requestsTo(kChats).size() > readsBefore; });
    }
    settle();
    EXPECT_EQ(requestsTo(c.request).size(), sentBefore + (c.sent ? 1 : 0));
    EXPECT_EQ(requestsTo(kChats).size() > readsBefore, c.sent) << "the chats are read again after a change";
  }
}

TEST(MinistryChatRowSubtitleTest, TheSecondLineOfARow) {
  const MinistriesChatsStrings s = lookupAppLocalizations(u"en"_s);
  const ChatMessagesStrings m = lookupAppLocalizations(u"en"_s);
  const MinistryChatLink ready{.id = 1, .ministryId = 12, .title = u"Choir chat"_s, .chatId = 101};
  ChatListItem mine = chatRow(101, u"Choir chat"_s, u"Hi all"_s);
  mine.lastMessageIsMine = true;
  ChatListItem fromAnna = chatRow(101, u"Choir chat"_s, u"Hi all"_s);
  fromAnna.lastMessageSenderName = u" Anna "_s;
  ChatListItem fromTitle = chatRow(101, u"Choir chat"_s, u"Hi all"_s);
  fromTitle.lastMessageSenderName = u"Choir chat"_s;
  MinistryChatLink pending = ready;
  pending.chatId.reset();
  MinistryChatLink outside = ready;
  outside.viewerIsParticipant = false;
  struct Case {
    const char* name;
    MinistryChatLink link;
    std::optional<ChatListItem> chat;
    QString expected;
  };
  const QList<Case> cases = {
      {"being made", pending, mine, u"Creating…"_s},
      {"not a participant", outside, mine, u"You are not in this chat"_s},
      {"not in the chat list", ready, std::nullopt, u"No messages"_s},
      {"no last message", ready, chatRow(101, u"Choir chat"_s, std::nullopt), u"No messages"_s},
      {"own message", ready, mine, u"\u2068You\u2069: \u2068Hi all\u2069"_s},
      {"another member's", ready, fromAnna, u"\u2068Anna\u2069: \u2068Hi all\u2069"_s},
      {"sender named like the chat", ready, fromTitle, u"\u2068Hi all\u2069"_s},
  };
  for (const Case& c : cases) EXPECT_EQ(ministryChatRowSubtitle(s, m, c.link, c.chat), c.expected) << c.name;
}

TEST_F(MinistryChatsTest, CreatingNeedsANameAndExplainsAChatWithoutOwner) {
  answer(u"GET /api/v1/ministries/12/members"_s, ok(Json::array()));
  answer(u"POST /api/v1/ministries/12/chats"_s, refused(409, "MINISTRY.CHAT_NO_OWNER", "no owner"));
  window_ = std::make_unique<QWidget>();
  window_->resize(420, 900);
  auto* screen = new CreateMinistryChatScreen(*container, ministry(12, u"Choir"_s), window_.get());
  screen->setGeometry(window_->rect());
  window_->show();
  settle();
  foundation::testing::runAsync(*clock, [screen]() -> QCoro::Task<> { co_await screen->submit(); });
  EXPECT_EQ(screen->errorText(), u"Enter the chat name"_s);
  EXPECT_TRUE(requestsTo(u"POST /api/v1/ministries/12/chats"_s).isEmpty());

  auto* field = qobject_cast<HalvorenTextField*>(findShown(u"ministry-chat-title"_s));
  ASSERT_NE(field, nullptr);
  QTest::keyClicks(field->input()->editor(), u" Band "_s);
  click(u"ministry-chat-include-self"_s);
  EXPECT_FALSE(screen->includeSelf());
  foundation::testing::runAsync(*clock, [screen]() -> QCoro::Task<> { co_await screen->submit(); });
  EXPECT_EQ(screen->errorText(), u"Select at least one leader, or join the chat yourself"_s);
  EXPECT_FALSE(screen->isSubmitting());
  EXPECT_EQ(bodyOf(u"POST /api/v1/ministries/12/chats"_s),
            Json({{"title", "Band"}, {"participantUserIds", Json::array()}, {"includeSelf", false}}));
}

TEST_F(MinistryChatsTest, LinkingOffersGroupChatsNotYetLinkedArchivedLinksIncluded) {
  const QList<ChatListItem> chats = {chatRow(101, u"Linked"_s, std::nullopt),
                                     chatRow(102, u"Free"_s, std::nullopt),
                                     chatRow(103, u"Once linked"_s, std::nullopt),
                                     chatRow(104, u"Anna"_s, std::nullopt, 0, ChatType::PERSONAL),
                                     chatRow(105, u"News"_s, std::nullopt, 0, ChatType::CHANNEL)};
  const QList<MinistryChatLink> links = {
      chatLink(1, u"Linked"_s, {{"chatId", 101}}),
      chatLink(2, u"Once linked"_s, {{"chatId", 103}, {"archivedAt", "2025-01-11T10:00:00Z"}}),
      chatLink(3, u"Being made"_s)};
  QList<qint64> offered;
  for (const ChatListItem& chat : bindableMinistryChats(chats, links)) offered.append(chat.id);
  EXPECT_EQ(offered, (QList<qint64>{102, 105}));
}

TEST_F(MinistryChatsTest, ALinkRefusalSaysWhyAndTheScreenStays) {
  chatRows = {chatRow(102, u"Free"_s, std::nullopt)};
  answer(kChats, ok(Json::array()));
  answer(u"POST /api/v1/ministries/12/chats/bind"_s, refused(409, "MINISTRY.CHAT_ALREADY_BOUND", "bound"));
  window_ = std::make_unique<QWidget>();
  window_->resize(420, 900);
  auto* screen = new BindMinistryChatScreen(*container, ministry(12, u"Choir"_s), window_.get());
  screen->setGeometry(window_->rect());
  window_->show();
  settle();
  click(u"bind-102"_s);
  foundation::testing::driveUntil(
      *clock, [this] { return !requestsTo(u"POST /api/v1/ministries/12/chats/bind"_s).isEmpty(); });
  settle();
  EXPECT_EQ(bodyOf(u"POST /api/v1/ministries/12/chats/bind"_s), Json({{"chatId", 102}}));
  EXPECT_NE(findShown(u"bind-102"_s), nullptr) << "the screen stays after a refusal";
  const MinistriesChatsStrings s = lookupAppLocalizations(u"en"_s);
  EXPECT_EQ(
      ministryChatsBindFailureText(s, MinistriesException(MinistriesErrorReason::chatAlreadyBound, u"x"_s)),
      u"This chat is already linked to a ministry"_s);
  EXPECT_EQ(
      ministryChatsBindFailureText(s, MinistriesException(MinistriesErrorReason::unknown, std::nullopt)),
      u"Check your connection and try again."_s);
}

}  // namespace
}  // namespace halvoren
