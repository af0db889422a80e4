// The chats list rows on the virtual list with their action sheet and its flows, the notifications switch,
// the notices footer and the facepile, over test sources.
#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/first_screen_content.h"
#include "app/core/ui/avatar/halvoren_avatar.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/halvoren_switch.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/list/virtual_list_view.h"
#include "app/features/chat/domain/chat_rows.h"
#include "app/features/chat/presentation/folder_views/chat_folder_icon_views.h"
#include "app/features/chat/presentation/folder_views/chat_list_view_test_support.h"
#include "app/features/chat/presentation/list_rows/chat_list_rows_view.h"
#include "app/features/chat/presentation/list_rows/chat_notifications_toggle_card.h"
#include "app/features/chat/presentation/list_rows/chat_row_action_runner.h"
#include "app/features/chat/presentation/list_rows/workspace_notice_avatar.h"
#include "app/features/chat/presentation/list_rows/workspace_notice_footer.h"

#include "app/core/ui/testing/accessibility_tree_testing.h"
#include "app/core/ui/testing/row_menu_keys_testing.h"
#include "app/features/chat/domain/chat_message_people.h"
#include "app/features/presence/application/presence_providers.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"

#include <QtTest/QTest>

#include <chrono>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using testing::chatRow;

class ChatListRowsViewsTest : public testing::ChatListViewTestBase {
 protected:
  void tap(const QString& key) {
    auto* target = find<TapTarget>(key);
    ASSERT_NE(target, nullptr) << key.toStdString();
    target->tap();
    settle();
  }
  QStringList sheetKeys() {
    settle();
    QStringList keys;
    for (auto* w : window.findChildren<QWidget*>()) {
      if (w->objectName().startsWith(u"chat-row-"_s) && w->isVisibleTo(&window)) keys.append(w->objectName());
    }
    return keys;
  }
  // Row callbacks that record what they were asked and answer the scripted outcomes.
  ChatRowActions recordingActions(bool withPin) {
    ChatRowActions a;
    a.onMuteChanged = [this](bool v) {
      calls.append(u"mute:%1"_s.arg(v ? u"true"_s : u"false"_s));
      return membership(outcome);
    };
    a.onArchivedChanged = [this](bool v) {
      calls.append(u"archive:%1"_s.arg(v ? u"true"_s : u"false"_s));
      return membership(outcome);
    };
    if (withPin) {
      a.onPinnedChanged = [this](bool v) {
        calls.append(u"pin:%1"_s.arg(v ? u"true"_s : u"false"_s));
        return membership(outcome);
      };
    }
    a.onDelete = [this] {
      calls.append(u"delete"_s);
      return deletion(deleteOutcome);
    };
    return a;
  }
  static QCoro::Task<GroupActionOutcome> deletion(GroupActionOutcome o) { co_return o; }

  ChatListRowsView* rowsView(ChatRows items, bool withPin = true) {
    auto* view = new ChatListRowsView(*container, &window);
    view->setGeometry(window.rect());
    view->setItems(std::move(items), foundation::DateTime::local(2026, 12, 16, 15, 0));
    view->setActionsFor([this, withPin](const ChatListItem&) { return recordingActions(withPin); });
    view->setOnTap([this](const ChatListItem& item) { calls.append(u"open:%1"_s.arg(item.id)); });
    view->show();
    settle();
    return view;
  }

  QStringList calls;
  ChatMembershipOutcome outcome = ChatMembershipOutcome::success;
  GroupActionOutcome deleteOutcome = GroupActionOutcome::chatDeleted;
};

TEST_F(ChatListRowsViewsTest, AClickOpensTheChatAndARightClickAMenuAtThePointerWithTheSheetsActions) {
  ChatListItem deletable = chatRow(2, u"Choir"_s);
  deletable.editAbout().canDelete = true;
  auto* view = rowsView({chatRow(1, u"Anna"_s), deletable});
  const auto rect = view->listView()->rowRect(u"chat-row-2"_s);
  ASSERT_TRUE(rect.has_value());
  QTest::mouseClick(view->listView()->viewport(), Qt::LeftButton, {}, rect->center().toPoint());
  settle();
  EXPECT_EQ(calls, (QStringList{u"open:2"_s}));
  const QPoint pointer = rect->center().toPoint() + QPoint(-40, 0);
  QTest::mousePress(view->listView()->viewport(), Qt::RightButton, {}, pointer);
  QTest::mouseRelease(view->listView()->viewport(), Qt::RightButton, {}, pointer);
  EXPECT_EQ(sheetKeys(),
            (QStringList{u"chat-row-menu"_s, u"chat-row-pin"_s, u"chat-row-mute"_s, u"chat-row-archive"_s,
                         u"chat-row-add-to-folder"_s, u"chat-row-delete"_s}));
  auto* menu = find<QWidget>(u"chat-row-menu"_s);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->mapTo(&window, QPoint()), view->listView()->viewport()->mapTo(&window, pointer))
      << "its corner at the pointer";
  EXPECT_LT(menu->width(), window.width() - 100) << "a menu, not a sheet across the window";
  tap(u"chat-row-mute"_s);
  EXPECT_EQ(calls.back(), u"mute:true"_s);
  EXPECT_EQ(find(u"chat-row-menu"_s), nullptr);  // the menu closed before the action ran

  view->openSheetFor(2);
  EXPECT_EQ(sheetKeys(),
            (QStringList{u"chat-row-sheet"_s, u"chat-row-pin"_s, u"chat-row-mute"_s, u"chat-row-archive"_s,
                         u"chat-row-add-to-folder"_s, u"chat-row-delete"_s, u"chat-row-cancel"_s}));
}

// The keyboard: the row keyboard walks the chats, Return opens one, and the menu key opens the row's menu
// under it, whose keys choose its last action (Add to folder).
TEST_F(ChatListRowsViewsTest, TheRowKeyboardOpensTheChatOrItsMenuUnderTheRow) {
  setFolders({builtInAllChatsFolder(), testing::customFolder(u"f"_s, u"Family"_s)});
  auto* view = rowsView({chatRow(1, u"Anna"_s), chatRow(2, u"Choir"_s), chatRow(3, u"Youth"_s)});
  view->listView()->setFocus();
  QTest::keyClick(view->listView(), Qt::Key_End);
  QTest::keyClick(view->listView(), Qt::Key_Up);
  QTest::keyClick(view->listView(), Qt::Key_Return);
  settle();
  EXPECT_EQ(calls, (QStringList{u"open:2"_s}));
  testing::expectRowMenuKeys(window, {.list = view->listView(),
                                      .row = u"chat-row-3"_s,
                                      .menu = u"chat-row-menu"_s,
                                      .items = {u"chat-row-pin"_s, u"chat-row-mute"_s, u"chat-row-archive"_s,
                                                u"chat-row-add-to-folder"_s},
                                      .settle = [this] { settle(); }});
  EXPECT_NE(find(u"chat-add-to-folder-sheet"_s), nullptr);
  EXPECT_EQ(calls, (QStringList{u"open:2"_s}));
}

TEST_F(ChatListRowsViewsTest, TheArchiveScreensRowsOfferNoPinAndUndeletableChatsNoDelete) {
  ChatListItem archived = chatRow(3, u"Old"_s);
  archived.editAbout().archived = true;
  auto* view = rowsView({archived}, false);
  view->openSheetFor(3);
  EXPECT_EQ(sheetKeys(), (QStringList{u"chat-row-sheet"_s, u"chat-row-mute"_s, u"chat-row-unarchive"_s,
                                      u"chat-row-add-to-folder"_s, u"chat-row-cancel"_s}));
  tap(u"chat-row-unarchive"_s);
  EXPECT_EQ(calls, (QStringList{u"archive:false"_s}));
}

TEST_F(ChatListRowsViewsTest, ARefusedPinTellsThePinLimitEvenWhenTheRowIsGone) {
  outcome = ChatMembershipOutcome::pinLimit;
  auto* view = rowsView({chatRow(1, u"Anna"_s)});
  view->openSheetFor(1);
  tap(u"chat-row-pin"_s);
  EXPECT_EQ(shownToast(), u"You can pin up to 5 chats."_s);
  EXPECT_EQ(calls, (QStringList{u"pin:true"_s}));
}

TEST_F(ChatListRowsViewsTest, DeletingAsksFirstAndTellsWhyTheOrganisationsChatStays) {
  ChatListItem managed = chatRow(4, u"Ministry"_s);
  managed.editAbout().canDelete = true;
  deleteOutcome = GroupActionOutcome::chatOrgManaged;
  auto* view = rowsView({managed});
  view->openSheetFor(4);
  tap(u"chat-row-delete"_s);
  tap(u"halvoren-dialog-secondary"_s);  // dismissed: nothing happens
  EXPECT_TRUE(calls.isEmpty());
  view->openSheetFor(4);
  tap(u"chat-row-delete"_s);
  auto* dialog = find<QWidget>(u"halvoren-dialog"_s);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->accessibleName(), u"Delete the chat for everyone?"_s);
  EXPECT_TRUE(dialog->accessibleDescription().startsWith(u"The chat disappears for every participant."_s))
      << dialog->accessibleDescription().toStdString();
  auto* confirm = find<PrimaryButton>(u"delete-chat-confirm-cta"_s);
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->label(), u"Delete chat"_s);
  tap(u"delete-chat-confirm-cta"_s);
  EXPECT_EQ(calls, (QStringList{u"delete"_s}));
  EXPECT_TRUE(shownToast().startsWith(u"This chat is managed by the organization"_s));
}

TEST_F(ChatListRowsViewsTest, AddToFolderOpensTheSheetTitledChatForABlankTitle) {
  setFolders({builtInAllChatsFolder(), testing::customFolder(u"f"_s, u"Family"_s)});
  auto* view = rowsView({chatRow(5, u"  "_s)});
  view->openSheetFor(5);
  tap(u"chat-row-add-to-folder"_s);
  ASSERT_NE(find(u"chat-add-to-folder-sheet"_s), nullptr);
  bool titled = false;
  for (auto* caption : window.findChildren<ChatFolderCaption*>())
    titled = titled || caption->text() == u"Chat"_s;
  EXPECT_TRUE(titled);
}

TEST_F(ChatListRowsViewsTest, RowsShowTheSavedDraftOnceItHasLoaded) {
  drafts.insert(1, u"  see you  "_s);
  auto* view = rowsView({chatRow(1, u"Anna"_s), chatRow(2, u"Boris"_s)});
  EXPECT_EQ(view->rows()->contentOf(0, view).preview,
            (ChatRowPreview{ChatRowPreview::Kind::draft, u"Draft"_s, u"see you"_s}));
  EXPECT_EQ(view->rows()->contentOf(1, view).preview.kind, ChatRowPreview::Kind::message);
  EXPECT_FALSE(view->listView()->grab().isNull());
}

// The marks a row paints beside its title and preview (the seal of the church's own chat, the bell of a muted
// one, the pin of a pinned one with nothing unread) are said with the row, as a sighted member sees them.
TEST_F(ChatListRowsViewsTest, RowsSayTheMarksTheyPaint) {
  ChatListItem pinned = chatRow(3, u"Youth"_s);
  pinned.editAbout().pinned = true;
  ChatListItem service = chatRow(4, QString());
  service.editAbout().serviceChat = true;
  ChatListItem channel = chatRow(5, u"News"_s);
  channel.editAbout().type = ChatType::CHANNEL;
  auto* view = rowsView({chatRow(1, u"Anna"_s), chatRow(2, u"Choir"_s, 0, true), pinned, service, channel});
  EXPECT_EQ(testing::unsaidShownWords(&window), QStringList());
  const QStringList rows = testing::childNamesOf(&window, view->listView()->objectName());
  ASSERT_EQ(rows.size(), 5);
  EXPECT_TRUE(rows[4].startsWith(u"News, Channel"_s)) << rows[4].toStdString();
  EXPECT_FALSE(rows[0].contains(u"Channel"_s)) << rows[0].toStdString();
  EXPECT_FALSE(rows[0].contains(u"Muted"_s) || rows[0].contains(u"Pinned"_s)) << rows[0].toStdString();
  EXPECT_TRUE(rows[1].contains(u"Muted"_s)) << rows[1].toStdString();
  EXPECT_TRUE(rows[2].endsWith(u"Pinned"_s)) << rows[2].toStdString();
  EXPECT_TRUE(rows[3].contains(u"Verified"_s)) << rows[3].toStdString();
}

// New rows for the same chats in the same order, on the same day, repaint the rows that show something new
// and nothing else; another order, another chat or another day (every time label may read anew) is a new list.
TEST_F(ChatListRowsViewsTest, NewRowsRepaintOnlyTheChatsThatChangedUnlessTheListOrTheDayDid) {
  const foundation::DateTime afternoon = foundation::DateTime::local(2026, 12, 16, 15, 0);
  const ChatRows shown{chatRow(1, u"Anna"_s), chatRow(2, u"Boris"_s), chatRow(3, u"Choir"_s)};
  const auto withUnread = [&](int index, qint64 unread) {
    ChatRows next = shown;
    ChatListItem item = next[index];
    item.unreadCount = unread;
    next.replace(index, item);
    return next;
  };
  struct Case {
    const char* name;
    ChatRows next;
    foundation::DateTime now;
    QStringList repainted;
    bool reset;
  };
  const Case cases[] = {
      {"one chat's badge", withUnread(1, 4), afternoon + std::chrono::minutes(1), {u"chat-row-2"_s}, false},
      {"a copy of the same rows",
       ChatRows(QList<ChatListItem>{shown[0], shown[1], shown[2]}),
       afternoon,
       {},
       false},
      {"the same rows", shown, afternoon, {}, false},
      {"a chat moved up", ChatRows{shown[1], shown[0], shown[2]}, afternoon, {}, true},
      {"a chat fewer", ChatRows{shown[0], shown[1]}, afternoon, {}, true},
      {"the next day", withUnread(1, 4), afternoon + std::chrono::hours(24), {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChatListRows rows;
    rows.setItems(shown, afternoon);
    QStringList repainted;
    int resets = 0;
    QObject::connect(&rows, &ListRowModel::rowRepaintRequested,
                     [&](const QString& key) { repainted << key; });
    QObject::connect(&rows, &ListRowModel::modelReset, [&] { ++resets; });
    rows.setItems(c.next, c.now);
    EXPECT_EQ(resets, c.reset ? 1 : 0);
    EXPECT_EQ(repainted, c.repainted);
    EXPECT_EQ(rows.items(), c.next);
  }
}

// Who of the rows' peers is online is followed at once, but while the window holds its frame for the start's
// first screen only once that screen has shown and its frame has been drawn.
TEST_F(ChatListRowsViewsTest, APersonalRowsPresenceWaitsForTheHeldFirstScreensFrame) {
  ChatListItem anna = chatRow(1, u"Anna"_s);
  anna.editAbout().type = ChatType::PERSONAL;
  anna.editAbout().isGroup = false;
  anna.editAbout().peerUserId = 77;
  for (const bool held : {false, true}) {
    SCOPED_TRACE(held ? "held" : "not held");
    foundation::ProviderContainer scope({
        foundation::clockProvider.overrideWithValue(
            std::shared_ptr<foundation::Clock>(&clock, [](foundation::Clock*) {})),
        chatDraftsProvider.overrideWith([](foundation::Ref&) {
          return foundation::StreamController<QHash<qint64, QString>>::single().stream();
        }),
    });
    const std::shared_ptr<FirstScreenContent> firstScreen = scope.read(firstScreenContentProvider);
    if (held) firstScreen->noteHeld();
    auto view = std::make_unique<ChatListRowsView>(scope, &window);
    view->setWatchesPresence(true);
    view->setItems({anna}, foundation::DateTime::local(2026, 12, 16, 15, 0));
    EXPECT_EQ(scope.exists(userOnlineProvider(77)), !held);
    if (!held) continue;
    firstScreen->noteShown();
    EXPECT_FALSE(scope.exists(userOnlineProvider(77))) << "before the frame";
    clock.advance(std::chrono::milliseconds(0));
    EXPECT_TRUE(scope.exists(userOnlineProvider(77)));
  }
}

TEST_F(ChatListRowsViewsTest, TheNotificationsSwitchFollowsTheListAndReportsARefusal) {
  ChatListItem muted = chatRow(8, u"News"_s, 0, true);
  setRows(foundation::AsyncValue<ChatRows>::data({muted}));
  auto* missing = new ChatNotificationsToggleCard(*container, 99, &window);
  auto* card = new ChatNotificationsToggleCard(*container, 8, &window);
  missing->show();
  card->show();
  settle();
  EXPECT_TRUE(missing->toggle()->isOn());  // a chat the list does not hold counts as not muted
  EXPECT_FALSE(card->toggle()->isOn());
  muteOutcome = ChatMembershipOutcome::failure;
  card->toggle()->tap();
  settle();
  EXPECT_EQ(mutes, (QList<std::pair<qint64, bool>>{{8, false}}));
  EXPECT_EQ(shownToast(), u"Couldn't complete that action."_s);
  EXPECT_FALSE(card->toggle()->isOn());  // the list did not change: the switch stays as the list says
  muted.editAbout().muted = false;
  setRows(foundation::AsyncValue<ChatRows>::data({muted}));
  EXPECT_TRUE(card->toggle()->isOn());
}

TEST(WorkspaceNoticeFooterTest, TheAskButtonNeedsAShowcaseThatTakesQuestions) {
  const NoticeWorkspace ws{7, u"Grace"_s, u"grace"_s, std::nullopt};
  const NoticeShowcase oneTopic{false, {{3, u"Baptism"_s}}};
  const NoticeShowcase twoTopics{false, {{3, u"Baptism"_s}, {4, u"Prayer"_s}}};
  struct Case {
    const char* what;
    std::optional<NoticeWorkspace> workspace;
    std::optional<NoticeShowcase> showcase;
    std::optional<NoticeAskAction> action;
  };
  NoticeWorkspace noSlug = ws;
  noSlug.slug = u" "_s;
  const std::vector<Case> cases = {
      {"one topic", ws, oneTopic,
       NoticeAskAction{u"Baptism"_s, AppRoutes::churchQuestionAskPath(u"grace"_s, 3)}},
      {"two topics", ws, twoTopics,
       NoticeAskAction{u"Ask"_s, AppRoutes::churchQuestionAskPath(u"grace"_s, std::nullopt)}},
      {"questions without topics", ws, NoticeShowcase{true, {}},
       NoticeAskAction{u"Ask"_s, AppRoutes::churchQuestionAskPath(u"grace"_s, std::nullopt)}},
      {"neither", ws, NoticeShowcase{false, {}}, std::nullopt},
      {"showcase loading or failed", ws, std::nullopt, std::nullopt},
      {"not one of the user's workspaces", std::nullopt, oneTopic, std::nullopt},
      {"no slug", noSlug, oneTopic, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(workspaceNoticeAskAction(c.workspace, c.showcase, u"Ask"_s), c.action) << c.what;
}

TEST(WorkspaceNoticeAvatarTest, ALogoShowsOnlyForAWorkspaceWithOne) {
  WorkspaceNoticeAvatar avatar(52);
  avatar.setWorkspace(std::nullopt);
  EXPECT_FALSE(avatar.showsLogo());
  avatar.setWorkspace(NoticeWorkspace{7, u"Grace"_s, u"grace"_s, u"  "_s});
  EXPECT_FALSE(avatar.showsLogo());
  avatar.setWorkspace(NoticeWorkspace{7, u"Grace"_s, u"grace"_s, u"logos/7.png"_s});
  EXPECT_TRUE(avatar.showsLogo());
}

}  // namespace
}  // namespace halvoren
