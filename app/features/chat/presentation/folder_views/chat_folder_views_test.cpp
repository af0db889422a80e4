// The folder bar, the folder menu, the add-to-folder and pins sheets and the icon picker over test sources:
// what they show, what they ask for, and how they react to the folder and list limits.
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/inputs/halvoren_segmented_bar.h"
#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/core/ui/testing/toggle_reading_testing.h"
#include "app/features/chat/domain/folders/chat_folder_glyph.h"
#include "app/features/chat/presentation/folder_views/chat_add_to_folder_sheet.h"
#include "app/features/chat/presentation/folder_views/chat_folder_icon_sheet.h"
#include "app/features/chat/presentation/folder_views/chat_folder_icon_views.h"
#include "app/features/chat/presentation/folder_views/chat_folder_menu.h"
#include "app/features/chat/presentation/folder_views/chat_folder_pins_sheet.h"
#include "app/features/chat/presentation/folder_views/chat_folder_row_views.h"
#include "app/features/chat/presentation/folder_views/chat_folders_bar.h"
#include "app/features/chat/presentation/folder_views/chat_list_view_test_support.h"
#include "app/features/chat/presentation/folder_views/mutate_chat_folders.h"

#include "foundation/async/spawn.h"
#include "foundation/reactive/async_value.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using testing::chatRow;
using testing::customFolder;

template <typename T>
struct Outcome {
  bool done = false;
  T value{};
};

template <typename T>
QCoro::Task<> keepOutcome(QCoro::Task<T> task, std::shared_ptr<Outcome<T>> out) {
  out->value = co_await task;
  out->done = true;
}

QList<qint64> viewIdsFrom(qint64 first, int count) {
  QList<qint64> ids;
  for (int i = 0; i < count; ++i) ids.append(first + i);
  return ids;
}

class ChatFolderViewsTest : public testing::ChatListViewTestBase {
 protected:
  void tap(const QString& key) {
    auto* target = find<TapTarget>(key);
    ASSERT_NE(target, nullptr) << key.toStdString();
    target->tap();
    settle();
  }
  QStringList sheetKeys(const QString& prefix) {
    settle();
    QStringList keys;
    for (auto* w : window.findChildren<QWidget*>()) {
      if (w->objectName().startsWith(prefix) && w->isVisibleTo(&window)) keys.append(w->objectName());
    }
    keys.sort();
    return keys;
  }
};

TEST_F(ChatFolderViewsTest, TheBarSeedsOnlyAnEmptyFolderSetAndSelectsByTab) {
  {
    ChatFoldersBar empty(*container, &window);
    settle();
    EXPECT_EQ(seedings, 1);
    EXPECT_TRUE(empty.shownFolders().isEmpty());
  }
  const ChatFolderDef family = customFolder(u"family"_s, u"Family"_s, u"house"_s);
  setFolders({builtInAllChatsFolder(), family});
  auto* bar = new ChatFoldersBar(*container, &window);
  settle();
  EXPECT_EQ(seedings, 1);  // a stored set starts nothing
  ASSERT_EQ(bar->segmentedBar()->segments().size(), 2);
  EXPECT_EQ(bar->segmentedBar()->segments()[1].key, u"chat-folder-chip-family"_s);
  static_cast<TapTarget*>(bar->segmentedBar()->tab(1))->tap();
  ASSERT_EQ(selected.size(), 1);
  EXPECT_EQ(selected.front(), family);
}

TEST_F(ChatFolderViewsTest, TheSystemFoldersMenuOffersCreateAndSettingsOnly) {
  setFolders({builtInAllChatsFolder(), customFolder(u"a"_s, u"A"_s)});
  foundation::spawn(showChatFolderMenu(container.get(), &window, builtInAllChatsFolder()), u"[Test]"_s);
  EXPECT_EQ(sheetKeys(u"chat-folder-menu"_s),
            (QStringList{u"chat-folder-menu"_s, u"chat-folder-menu-cancel"_s, u"chat-folder-menu-create"_s,
                         u"chat-folder-menu-manage"_s}));
  EXPECT_EQ(chatFolderMenuActions(customFolder(u"a"_s, u"A"_s), false),
            (QList<ChatFolderMenuAction>{ChatFolderMenuAction::edit, ChatFolderMenuAction::create,
                                         ChatFolderMenuAction::manage, ChatFolderMenuAction::remove}));
  EXPECT_EQ(chatFolderMenuActions(builtInAllChatsFolder(), true),
            (QList<ChatFolderMenuAction>{ChatFolderMenuAction::manage}));
}

TEST_F(ChatFolderViewsTest, WithThirtyFoldersCreateShowsTheLimitAndOpensNothing) {
  QList<ChatFolderDef> folders{builtInAllChatsFolder()};
  for (int i = 1; i < kChatFoldersMax; ++i) folders.append(customFolder(u"f%1"_s.arg(i), u"F%1"_s.arg(i)));
  setFolders(folders);
  foundation::spawn(showChatFolderMenu(container.get(), &window, folders[3]), u"[Test]"_s);
  tap(u"chat-folder-menu-create"_s);
  EXPECT_EQ(shownToast(), u"You cannot create more than 30 folders"_s);
  EXPECT_EQ(find(u"chat-folder-menu"_s), nullptr);
}

TEST_F(ChatFolderViewsTest, DeletingAFolderAsksFirstAndRunsOnlyWhenConfirmed) {
  const ChatFolderDef music = customFolder(u"music"_s, std::nullopt, u"musicNotes"_s);
  setFolders({builtInAllChatsFolder(), music});
  for (bool confirm : {false, true}) {
    foundation::spawn(showChatFolderMenu(container.get(), &window, music), u"[Test]"_s);
    tap(u"chat-folder-menu-delete"_s);
    tap(confirm ? u"halvoren-dialog-primary"_s : u"halvoren-dialog-secondary"_s);
  }
  EXPECT_EQ(deleted, (QList<QString>{u"music"_s}));
}

TEST_F(ChatFolderViewsTest, MutateReportsLimitsByTheirTextAndOtherFailuresAsASaveFailure) {
  struct Case {
    std::exception_ptr error;
    bool result;
    QString toast;
  };
  const std::vector<Case> cases = {
      {nullptr, true, QString()},
      {std::make_exception_ptr(ChatFolderLimitException(ChatFolderLimitKind::titleTooLong)), false,
       u"The name must be at most 64 characters"_s},
      {std::make_exception_ptr(std::runtime_error("disk full")), false, u"Could not save the folder"_s},
  };
  for (const Case& c : cases) {
    auto out = std::make_shared<Outcome<bool>>();
    std::exception_ptr error = c.error;
    ChatFoldersChange change = [error] { return saveOutcome(error); };
    foundation::spawn(keepOutcome(mutateChatFolders(&window, change), out), u"[Test]"_s);
    settle();
    ASSERT_TRUE(out->done);
    EXPECT_EQ(out->value, c.result);
    EXPECT_EQ(shownToast(), c.toast);
  }
}

TEST_F(ChatFolderViewsTest, AddToFolderTicksAlwaysListsAndRefusesTheTwoHundredAndFirstChat) {
  ChatFolderDef family = customFolder(u"family"_s, u"Family"_s, u"house"_s);
  family.alwaysChatIds = {42};
  ChatFolderDef full = customFolder(u"full"_s, u"Full"_s);
  full.alwaysChatIds = viewIdsFrom(1000, kChatFolderPinnedChatsMax);
  ChatFolderDef never = customFolder(u"never"_s, u"Never"_s);
  never.neverChatIds = {42, 7};
  setFolders({builtInAllChatsFolder(), family, full, never});
  foundation::spawn(showChatAddToFolderSheet(container.get(), &window, 42, u"Anna"_s), u"[Test]"_s);
  EXPECT_EQ(sheetKeys(u"chat-add-to-folder-"_s),
            (QStringList{u"chat-add-to-folder-check-family"_s, u"chat-add-to-folder-done"_s,
                         u"chat-add-to-folder-row-family"_s, u"chat-add-to-folder-row-full"_s,
                         u"chat-add-to-folder-row-never"_s, u"chat-add-to-folder-sheet"_s}));

  tap(u"chat-add-to-folder-row-full"_s);
  EXPECT_EQ(shownToast(), u"No more than 200 chats in one folder list"_s);
  EXPECT_TRUE(saved.isEmpty());

  tap(u"chat-add-to-folder-row-never"_s);
  tap(u"chat-add-to-folder-row-family"_s);
  ASSERT_EQ(saved.size(), 2);
  EXPECT_EQ(saved[0].alwaysChatIds, (QList<qint64>{42}));
  EXPECT_EQ(saved[0].neverChatIds, (QList<qint64>{7}));
  EXPECT_TRUE(saved[1].alwaysChatIds.isEmpty());

  // The ticks follow the folder list, not the taps.
  setFolders({builtInAllChatsFolder(), saved[0]});
  EXPECT_EQ(sheetKeys(u"chat-add-to-folder-check-"_s), (QStringList{u"chat-add-to-folder-check-never"_s}));
}

TEST_F(ChatFolderViewsTest, AddToFolderWithoutOwnFoldersOffersCreateOnlyOnceTheSetHasLoaded) {
  foundation::spawn(showChatAddToFolderSheet(container.get(), &window, 42, u"Anna"_s), u"[Test]"_s);
  ASSERT_NE(find(u"chat-add-to-folder-empty"_s), nullptr);
  EXPECT_EQ(find(u"chat-add-to-folder-create"_s), nullptr);
  setFolders({builtInAllChatsFolder()});
  EXPECT_NE(find(u"chat-add-to-folder-create"_s), nullptr);
}

class ChatFolderPinsSheetTest : public ChatFolderViewsTest {
 protected:
  std::shared_ptr<Outcome<std::optional<QList<qint64>>>> open(ChatFolderPinList list, QList<qint64> initial) {
    auto out = std::make_shared<Outcome<std::optional<QList<qint64>>>>();
    foundation::spawn(keepOutcome(showChatFolderPinsSheet(container.get(), &window, list, initial), out),
                      u"[Test]"_s);
    settle();
    return out;
  }
  QString caption(const QString& key) {
    auto* c = find<ChatFolderCaption>(key);
    return c && c->isVisibleTo(&window) ? c->text() : QString();
  }
};

TEST_F(ChatFolderPinsSheetTest, AtTwoHundredPicksTapsOnUnpickedRowsDoNothing) {
  setRows(foundation::AsyncValue<ChatRows>::data({chatRow(1, u"Anna"_s), chatRow(500, u"Boris"_s)}));
  QList<qint64> initial = viewIdsFrom(1, kChatFolderPinnedChatsMax);
  auto out = open(ChatFolderPinList::always, initial);
  EXPECT_EQ(caption(u"chat-folder-pins-counter"_s),
            u"No more than 200 chats in one list — unpick some to choose others."_s);
  EXPECT_EQ(find<ChatFolderCaption>(u"chat-folder-pins-counter"_s)->tone(), ChatFolderCaptionTone::warning);
  EXPECT_EQ(caption(u"chat-folder-pins-hidden"_s),
            u"199 more chats are picked but are not in the loaded list — they stay in the folder."_s);
  tap(u"chat-folder-pins-chat-500"_s);
  EXPECT_EQ(find(u"chat-folder-pins-check-500"_s)->isVisibleTo(&window), false);
  tap(u"chat-folder-pins-chat-1"_s);
  EXPECT_EQ(caption(u"chat-folder-pins-counter"_s), u"Selected: 199 of 200"_s);
  tap(u"chat-folder-pins-done"_s);
  ASSERT_TRUE(out->done);
  ASSERT_TRUE(out->value.has_value());
  EXPECT_EQ(out->value->size(), 199);
  EXPECT_FALSE(out->value->contains(1));
}

TEST_F(ChatFolderPinsSheetTest, NoMatchOffersToSearchFurtherUntilTheLastPage) {
  window.setLocale(QLocale(u"ru"_s));
  setRows(foundation::AsyncValue<ChatRows>::data({chatRow(1, u"Анна"_s)}));
  hasMore = true;
  auto out = open(ChatFolderPinList::never, {1, 77});
  EXPECT_EQ(caption(u"chat-folder-pins-hidden"_s),
            u"Ещё 1 чат выбран, но его нет в загруженном списке — папка его по-прежнему не покажет."_s);
  auto* body = window.findChild<ChatFolderPinsBody*>();
  ASSERT_NE(body, nullptr);
  body->search()->setText(u"zzz"_s);
  settle();
  auto* door = find<KitTextButton>(u"chat-folder-pins-search-further"_s);
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->text(), u"Искать дальше"_s);
  door->tap();
  settle();
  EXPECT_EQ(loadMores, 1);
  hasMore = false;
  body->search()->setText(u"zz"_s);
  settle();
  EXPECT_EQ(find(u"chat-folder-pins-search-further"_s), nullptr);
  EXPECT_NE(find(u"chat-folder-pins-no-more"_s), nullptr);
  tap(u"chat-folder-pins-cancel"_s);
  ASSERT_TRUE(out->done);
  EXPECT_FALSE(out->value.has_value());
}

TEST_F(ChatFolderPinsSheetTest, DoneWithoutChangesGivesTheInitialIdsAndFailedListsSayWhy) {
  setRows(foundation::AsyncValue<ChatRows>::error(std::make_exception_ptr(std::runtime_error("offline"))));
  auto out = open(ChatFolderPinList::always, {5, 3});
  EXPECT_NE(find(u"chat-folder-pins-message"_s), nullptr);
  tap(u"chat-folder-pins-done"_s);
  ASSERT_TRUE(out->done);
  EXPECT_EQ(out->value, (std::optional<QList<qint64>>(QList<qint64>{5, 3})));
}

TEST_F(ChatFolderViewsTest, TheIconPickerFiltersAsTypedAndClosesWithTheChosenKey) {
  auto out = std::make_shared<Outcome<std::optional<QString>>>();
  foundation::spawn(keepOutcome(showChatFolderIconSheet(&window, u"heart"_s), out), u"[Test]"_s);
  settle();
  auto* body = window.findChild<ChatFolderIconSheetBody*>();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->shownKeys(), chatFolderIconKeys());
  // A reader hears every icon as one choice of the grid, by its name, the folder's own chosen.
  const QStringList read = testing::toggleReadings(body);
  QStringList chosen;
  for (const QString& line : read)
    if (line.endsWith(u"(radio button, on)"_s)) chosen.append(line);
  EXPECT_EQ(read.size(), chatFolderIconKeys().size()) << read.join(u" | "_s).toStdString();
  EXPECT_EQ(chosen,
            QStringList{find(u"chat-folder-icon-heart"_s)->accessibleName() + u" (radio button, on)"_s});
  EXPECT_FALSE(find(u"chat-folder-icon-heart"_s)->accessibleName().isEmpty());
  body->search()->setText(u"qqq"_s);
  settle();
  EXPECT_TRUE(body->shownKeys().isEmpty());
  EXPECT_TRUE(find(u"chat-folder-icon-search-empty"_s)->isVisibleTo(&window));
  body->search()->setText(QString());
  settle();
  EXPECT_EQ(body->shownKeys().size(), chatFolderIconKeys().size());
  tap(u"chat-folder-icon-gift"_s);
  ASSERT_TRUE(out->done);
  EXPECT_EQ(out->value, u"gift"_s);
}

}  // namespace
}  // namespace halvoren
