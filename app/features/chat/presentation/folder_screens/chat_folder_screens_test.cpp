// The folders screen and the folder editor over test sources: the order after a drag, the refusal banner, the
// name limit, the unavailable folder, the lists and what Save hands to the folder set.
#include "app/core/ui/common/halvoren_switch.h"
#include "app/core/ui/common/tap_target.h"
#include "app/features/chat/domain/folders/chat_folder_glyph.h"
#include "app/features/chat/presentation/folder_screens/chat_folder_edit_model.h"
#include "app/features/chat/presentation/folder_screens/chat_folder_edit_screen.h"
#include "app/features/chat/presentation/folder_screens/chat_folder_order.h"
#include "app/features/chat/presentation/folder_screens/chat_folder_screens_sources.h"
#include "app/features/chat/presentation/folder_screens/chat_folders_screen.h"
#include "app/features/chat/presentation/folder_views/chat_folder_icon_views.h"
#include "app/features/chat/presentation/folder_views/chat_list_view_test_support.h"

#include "foundation/di/clock_provider.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using testing::customFolder;

ChatFolderDef folderScreensUnread() {
  ChatFolderDef f;
  f.id = u"unread"_s;
  f.kind = ChatFolderKind::systemUnread;
  f.iconKey = u"envelope"_s;
  return f;
}

class ChatFolderScreensTest : public testing::ChatListViewTestBase {
 protected:
  ChatFolderScreensTest() {
    // The base's sources plus the folder sync's refusal and the reorder and display operations.
    container = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        chatListViewFoldersProvider.overrideWith(
            [](foundation::Ref& ref) { return ref.watch(testing::testFoldersProvider); }),
        chatListViewSelectedFolderProvider.overrideWith([this](foundation::Ref&) { return selectedFolder; }),
        chatListViewDisplayProvider.overrideWith([this](foundation::Ref&) { return prefs; }),
        chatListViewOpsProvider.overrideWith([this](foundation::Ref&) { return ops(); }),
        chatFolderScreensRejectionProvider.overrideWith([this](foundation::Ref&) { return rejection; }),
        chatFolderScreensOpsProvider.overrideWith([this](foundation::Ref&) { return screenOps(); }),
        foundation::clockProvider.overrideWithValue(
            std::shared_ptr<foundation::Clock>(&clock, [](foundation::Clock*) {})),
    });
  }

  ChatFolderScreensOps screenOps() {
    ChatFolderScreensOps o;
    o.reorder = [this](QList<QString> ids) {
      reorders.append(ids);
      return noop();
    };
    o.setCompactBar = [](bool) { return noop(); };
    o.setShowUnreadCounters = [](bool) { return noop(); };
    o.setShowUnreadFolder = [this](bool on) {
      unreadShown.append(on);
      return noop();
    };
    return o;
  }
  bool tappable(const QString& key) {
    auto* target = find<TapTarget>(key);
    EXPECT_NE(target, nullptr) << key.toStdString();
    return target && target->isEnabled();
  }

  ChatFoldersRejection rejection;
  QList<QList<QString>> reorders;
  QList<bool> unreadShown;
};

TEST(ChatFolderOrderTest, ACustomFolderNeverLandsBeforeAll) {
  const QList<ChatFolderDef> set{builtInAllChatsFolder(), folderScreensUnread(), customFolder(u"a"_s, u"A"_s),
                                 customFolder(u"b"_s, u"B"_s)};
  struct Case {
    int from;
    int to;
    QList<QString> ids;
  };
  const std::vector<Case> cases = {
      {2, 0, {u"all"_s, u"a"_s, u"unread"_s, u"b"_s}},  // to the very top: right after All
      {3, 1, {u"all"_s, u"b"_s, u"unread"_s, u"a"_s}},  // between All and the unread folder
      {2, 4, {u"all"_s, u"unread"_s, u"b"_s, u"a"_s}},  // to the end
      {0, 3, {u"all"_s, u"unread"_s, u"a"_s, u"b"_s}},  // All does not move
      {1, 0, {u"all"_s, u"unread"_s, u"a"_s, u"b"_s}},  // nor does the unread folder
      {7, 0, {u"all"_s, u"unread"_s, u"a"_s, u"b"_s}},  // an index outside the list
  };
  for (const Case& c : cases) {
    EXPECT_EQ(orderedChatFolderIds(set, c.from, c.to), c.ids) << c.from << " -> " << c.to;
  }
  const QList<ChatFolderDef> allSecond{folderScreensUnread(), builtInAllChatsFolder(),
                                       customFolder(u"a"_s, u"A"_s)};
  EXPECT_EQ(orderedChatFolderIds(allSecond, 2, 0), (QList<QString>{u"unread"_s, u"all"_s, u"a"_s}));
  const QList<ChatFolderDef> noAll{customFolder(u"a"_s, u"A"_s), customFolder(u"b"_s, u"B"_s)};
  EXPECT_EQ(orderedChatFolderIds(noAll, 1, 0), (QList<QString>{u"b"_s, u"a"_s}));
}

TEST_F(ChatFolderScreensTest, TheRejectionTextFollowsTheCodeAndFallsBackOnTheMessage) {
  const ChatFolderScreensStrings s = ChatFolderScreensStrings::of(&window);
  struct Case {
    QString code;
    std::optional<QString> message;
    QString text;
  };
  const std::vector<Case> cases = {
      {u"CHAT_FOLDER.SYSTEM_ALL_REQUIRED"_s, u"server says"_s, s.folderScreensRejectedNoAll()},
      {u"CHAT_FOLDER.DUPLICATE_ID"_s, u"server says"_s, s.folderScreensRejectedDuplicate()},
      {u"CHAT_FOLDER.LIMIT_EXCEEDED"_s, u"Too many"_s, u"Too many"_s},
      {u"CHAT_FOLDER.LIMIT_EXCEEDED"_s, u""_s, s.folderScreensRejectedLimit()},
      {u"CHAT_FOLDER.OTHER"_s, std::nullopt, s.folderScreensRejectedOther()},
      {u"CHAT_FOLDER.OTHER"_s, u"Nope"_s, u"Nope"_s},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(chatFoldersRejectionText(ChatFoldersRejectedException(c.code, c.message), s), c.text)
        << c.code.toStdString();
  }
}

TEST_F(ChatFolderScreensTest, NewFolderModelPicksTheFreeIconTheIdAndTheSummary) {
  ChatFolderDef used1 = customFolder(u"a"_s, u"A"_s, u"chatCircle"_s);
  ChatFolderDef used2 = customFolder(u"b"_s, u"B"_s, u"envelope"_s);
  EXPECT_EQ(nextFreeChatFolderIconKey({used1, used2}), u"user"_s);
  QList<ChatFolderDef> everyKey;
  for (const QString& key : chatFolderIconKeys()) everyKey.append(customFolder(key, key, key));
  EXPECT_EQ(nextFreeChatFolderIconKey(everyKey), u"folder"_s);
  EXPECT_EQ(newChatFolderId(36), u"f-10"_s);
  EXPECT_EQ(newChatFolderId(1766140000000000), u"f-"_s + QString::number(1766140000000000LL, 36));

  const ChatFolderScreensStrings s = ChatFolderScreensStrings::of(&window);
  const ChatFoldersStrings names = ChatFoldersStrings::of(&window);
  ChatFolderRules manual;
  manual.manualOnly = true;
  EXPECT_EQ(chatFolderRulesSummary(manual, s, names, 0), u"The folder holds no chats yet."_s);
  EXPECT_TRUE(chatFolderRulesAreWorthWarning(manual, 0));
  EXPECT_FALSE(chatFolderRulesAreWorthWarning(manual, 2));
  ChatFolderRules refined;
  refined.onlyUnread = true;
  refined.hideMuted = true;
  EXPECT_EQ(chatFolderRulesSummary(refined, s, names, 0),
            u"The folder will show chats of every kind, unread only, except muted chats."_s);
  EXPECT_TRUE(chatFolderRulesAreWorthWarning(refined, 0));
  refined.includeGroups = true;
  EXPECT_FALSE(chatFolderRulesAreWorthWarning(refined, 0));
}

TEST_F(ChatFolderScreensTest, ANameOfSixtyFiveUnitsDisablesSaveAndSixtyFourKeepsIt) {
  setFolders({builtInAllChatsFolder()});
  auto* editor = new ChatFolderEditScreen(*container, std::nullopt, &window);
  editor->resize(window.size());
  editor->show();
  EXPECT_TRUE(tappable(u"chat-folder-edit-save"_s));
  editor->name()->setText(u"  "_s + QString(64, u'я') + u"  "_s);
  EXPECT_TRUE(tappable(u"chat-folder-edit-save"_s));
  // A character outside the basic plane counts two units.
  editor->name()->setText(QString(63, u'a') + QString::fromUcs4(U"\U0001F600", 1));
  EXPECT_FALSE(tappable(u"chat-folder-edit-save"_s));
  editor->name()->setText(QString(65, u'a'));
  EXPECT_FALSE(tappable(u"chat-folder-edit-save"_s));
  EXPECT_FALSE(editor->canSave());
}

TEST_F(ChatFolderScreensTest, SavingANewFolderHandsTheDraftToTheSetAtTheNextPosition) {
  const ChatFolderDef a = customFolder(u"a"_s, u"A"_s, u"chatCircle"_s);
  setFolders({builtInAllChatsFolder(), a});
  auto* editor = new ChatFolderEditScreen(*container, std::nullopt, &window);
  EXPECT_EQ(editor->iconKey(), std::optional<QString>(u"envelope"_s));
  EXPECT_EQ(editor->position(), 2);
  editor->name()->setText(u"  Family "_s);
  editor->replacePins(ChatFolderPinList::always, {1, 2, 3});
  editor->replacePins(ChatFolderPinList::never, {2, 9});
  EXPECT_EQ(editor->alwaysIds(), (QList<qint64>{1, 3}));
  EXPECT_EQ(editor->neverIds(), (QList<qint64>{2, 9}));
  foundation::spawn(editor->save(), u"[Test]"_s);
  settle();
  ASSERT_EQ(saved.size(), 1);
  EXPECT_TRUE(saved[0].id.startsWith(u"f-"_s));
  EXPECT_EQ(saved[0].kind, ChatFolderKind::custom);
  EXPECT_EQ(saved[0].title, std::optional<QString>(u"Family"_s));
  EXPECT_EQ(saved[0].position, 2);
  EXPECT_EQ(saved[0].alwaysChatIds, (QList<qint64>{1, 3}));
  EXPECT_EQ(saved[0].neverChatIds, (QList<qint64>{2, 9}));
}

TEST_F(ChatFolderScreensTest, AnExistingFolderKeepsItsIdentityAndAnEmptyNameClearsTheTitle) {
  ChatFolderDef a = customFolder(u"a"_s, u"A"_s, u"star"_s);
  a.position = 1;
  a.alwaysChatIds = {5, 5, 6};
  a.neverChatIds = {6};
  setFolders({builtInAllChatsFolder(), a});
  auto* editor = new ChatFolderEditScreen(*container, u"a"_s, &window);
  EXPECT_EQ(editor->alwaysIds(), (QList<qint64>{5}));
  EXPECT_EQ(find(u"chat-folder-preset-tasks"_s), nullptr);
  editor->name()->setText(u"   "_s);
  foundation::spawn(editor->save(), u"[Test]"_s);
  settle();
  ASSERT_EQ(saved.size(), 1);
  EXPECT_EQ(saved[0].id, u"a"_s);
  EXPECT_EQ(saved[0].position, 1);
  EXPECT_EQ(saved[0].title, std::nullopt);
}

TEST_F(ChatFolderScreensTest, TheEditorOfASystemOrMissingFolderIsUnavailable) {
  setFolders({builtInAllChatsFolder(), folderScreensUnread()});
  for (const QString& id : {u"all"_s, u"unread"_s, u"gone"_s}) {
    auto* editor = new ChatFolderEditScreen(*container, id, &window);
    EXPECT_TRUE(editor->isUnavailable()) << id.toStdString();
    EXPECT_FALSE(editor->canSave());
    delete editor;
  }
  setFolders({});
  auto* fresh = new ChatFolderEditScreen(*container, std::nullopt, &window);
  EXPECT_TRUE(fresh->isUnavailable());
}

TEST_F(ChatFolderScreensTest, DroppingACustomRowAtTheTopReordersItRightAfterAll) {
  setFolders({builtInAllChatsFolder(), folderScreensUnread(), customFolder(u"a"_s, u"A"_s)});
  auto* screen = new ChatFoldersScreen(*container, &window);
  screen->resize(window.size());
  screen->show();
  settle();
  EXPECT_EQ(seedings, 1);
  EXPECT_NE(find(u"chat-folders-always-first"_s), nullptr);
  EXPECT_NE(find(u"chat-folder-drag-a"_s), nullptr);
  EXPECT_EQ(find(u"chat-folder-drag-all"_s), nullptr);
  screen->dropRow(2, 0);
  screen->dropRow(0, 3);  // All stays where it is: nothing to send
  settle();
  EXPECT_EQ(reorders, (QList<QList<QString>>{{u"all"_s, u"a"_s, u"unread"_s}}));
}

TEST_F(ChatFolderScreensTest, ThirtyFoldersOrNoneDisableCreate) {
  setFolders({});
  auto* screen = new ChatFoldersScreen(*container, &window);
  settle();
  EXPECT_FALSE(tappable(u"chat-folders-create-row"_s));
  EXPECT_EQ(find<ChatFolderCaption>(u"chat-folders-caption"_s)->tone(), ChatFolderCaptionTone::warning);
  QList<ChatFolderDef> folders{builtInAllChatsFolder()};
  for (int i = 1; i < 29; ++i) folders.append(customFolder(u"f%1"_s.arg(i), u"F%1"_s.arg(i)));
  setFolders(folders);
  EXPECT_TRUE(tappable(u"chat-folders-create-row"_s));
  folders.append(customFolder(u"f29"_s, u"F29"_s));
  setFolders(folders);
  EXPECT_FALSE(tappable(u"chat-folders-create-row"_s));
  EXPECT_EQ(find<ChatFolderCaption>(u"chat-folders-caption"_s)->text(),
            ChatFolderScreensStrings::of(screen).folderScreensLimit());
}

TEST_F(ChatFolderScreensTest, HidingTheSelectedUnreadFolderSelectsAll) {
  const QList<ChatFolderDef> folders{folderScreensUnread(), builtInAllChatsFolder()};
  setFolders(folders);
  selectedFolder = folderScreensUnread();
  auto* screen = new ChatFoldersScreen(*container, &window);
  settle();
  auto* toggle = find<HalvorenSwitch>(u"chat-folder-visible-unread"_s);
  ASSERT_NE(toggle, nullptr);
  screen->setUnreadFolderShown(false);
  settle();
  EXPECT_EQ(unreadShown, QList<bool>{false});
  ASSERT_EQ(selected.size(), 1);
  EXPECT_EQ(selected[0].id, u"all"_s);
}

TEST_F(ChatFolderScreensTest, TheRefusalBannerShowsOnlyWithARefusal) {
  setFolders({builtInAllChatsFolder()});
  rejection = std::make_shared<ChatFoldersRejectedException>(u"CHAT_FOLDER.SYSTEM_ALL_REQUIRED"_s, u"x"_s);
  auto* screen = new ChatFoldersScreen(*container, &window);
  screen->show();
  settle();
  EXPECT_TRUE(find(u"chat-folders-rejected-banner"_s)->isVisibleTo(screen));
}

}  // namespace
}  // namespace halvoren
