// A window, a fake clock and a container whose chats-list view sources are plain test values: the folder
// list and the chat rows can be changed while a view is open, and every operation the views call is recorded
// (a folder save can be made to fail); the chats' drafts come from `drafts`.
//
//   setFolders({builtInAllChatsFolder(), family});
//   auto* bar = new ChatFoldersBar(*container, &window);
//   EXPECT_EQ(selected, family);                        // what the bar asked to select
//
// Tests only. UI thread.
#pragma once

#include "app/core/motion/widget_clock.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/feedback/app_toast.h"
#include "app/core/ui/overlay/modal_route.h"
#include "app/features/chat/data/chat_draft_providers.h"
#include "app/features/chat/domain/chat_list_item.h"
#include "app/features/chat/domain/chat_rows.h"
#include "app/features/chat/presentation/folder_views/chat_list_view_sources.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/reactive/state_notifier.h"
#include "foundation/reactive/stream.h"
#include "foundation/testing/settle_ui.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLocale>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace halvoren::testing {

template <typename T>
class TestViewValue : public foundation::StateNotifier<T> {
 public:
  explicit TestViewValue(T initial) : foundation::StateNotifier<T>(std::move(initial)) {}
  void set(T value) { this->setState(std::move(value)); }
};

using TestFolders = TestViewValue<foundation::AsyncValue<QList<ChatFolderDef>>>;
using TestRows = TestViewValue<foundation::AsyncValue<ChatRows>>;

inline const auto testFoldersProvider = foundation::NotifierProvider<TestFolders>::keepAlive(
    QStringLiteral("testFoldersProvider"), [](foundation::Ref&) {
      return std::make_shared<TestFolders>(foundation::AsyncValue<QList<ChatFolderDef>>::loading());
    });
inline const auto testRowsProvider = foundation::NotifierProvider<TestRows>::keepAlive(
    QStringLiteral("testRowsProvider"),
    [](foundation::Ref&) { return std::make_shared<TestRows>(foundation::AsyncValue<ChatRows>::loading()); });

class ChatListViewTestBase : public ::testing::Test {
 protected:
  ChatListViewTestBase() {
    setApplicationTheme(HalvorenTheme::light());
    setWidgetClock(&window, &clock);
    window.resize(420, 760);
    window.setLocale(QLocale(QStringLiteral("en")));
    window.show();
    container = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        chatListViewFoldersProvider.overrideWith(
            [](foundation::Ref& ref) { return ref.watch(testFoldersProvider); }),
        chatListViewRowsProvider.overrideWith(
            [](foundation::Ref& ref) { return ref.watch(testRowsProvider); }),
        chatListViewSelectedFolderProvider.overrideWith([this](foundation::Ref&) { return selectedFolder; }),
        chatListViewDisplayProvider.overrideWith([this](foundation::Ref&) { return prefs; }),
        chatListViewOpsProvider.overrideWith([this](foundation::Ref&) { return ops(); }),
        chatDraftsProvider.overrideWith([this](foundation::Ref&) {
          auto stream = foundation::StreamController<QHash<qint64, QString>>::single();
          stream.add(drafts);
          return stream.stream();
        }),
    });
  }
  ~ChatListViewTestBase() override {
    for (auto* route : window.findChildren<ModalRoute*>()) route->close();
    settle();
    qDeleteAll(window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    settle();
    container.reset();
    clearApplicationTheme();
  }

  void setFolders(QList<ChatFolderDef> folders) {
    container->read(testFoldersProvider.notifier())
        ->set(foundation::AsyncValue<QList<ChatFolderDef>>::data(folders));
    settle();
  }
  void setRows(foundation::AsyncValue<ChatRows> rows) {
    container->read(testRowsProvider.notifier())->set(std::move(rows));
    settle();
  }
  void settle() { foundation::testing::settleUi(clock); }
  // The message of the toast on screen, empty for none.
  QString shownToast() {
    settle();
    for (auto* toast : window.findChildren<AppToast*>()) {
      if (toast->isVisibleTo(&window)) return toast->message();
    }
    return {};
  }
  template <typename W = QWidget>
  W* find(const QString& key) {
    settle();
    return window.findChild<W*>(key);
  }

  ChatListViewOps ops() {
    ChatListViewOps o;
    o.selectFolder = [this](ChatFolderDef f) { selected.append(f); };
    o.ensureFoldersSeeded = [this]() -> QCoro::Task<> {
      ++seedings;
      return noop();
    };
    o.saveFolder = [this](ChatFolderDef f) {
      saved.append(f);
      return saveOutcome(saveError);
    };
    o.deleteFolder = [this](QString id) {
      deleted.append(id);
      return noop();
    };
    o.setMuted = [this](qint64 id, bool muted) {
      mutes.append({id, muted});
      return membership(muteOutcome);
    };
    o.loadMoreChats = [this] {
      ++loadMores;
      return noop();
    };
    o.hasMoreChats = [this] { return hasMore; };
    return o;
  }
  static QCoro::Task<> noop() { co_return; }
  static QCoro::Task<> saveOutcome(std::exception_ptr error) {
    if (error) std::rethrow_exception(error);
    co_return;
  }
  static QCoro::Task<ChatMembershipOutcome> membership(ChatMembershipOutcome outcome) { co_return outcome; }

  foundation::FakeClock clock;
  QWidget window;
  std::unique_ptr<foundation::ProviderContainer> container;
  ChatFolderDef selectedFolder = builtInAllChatsFolder();
  ChatFolderDisplayPrefs prefs;
  QHash<qint64, QString> drafts;  // read when the drafts are first watched
  bool hasMore = false;
  std::exception_ptr saveError;
  ChatMembershipOutcome muteOutcome = ChatMembershipOutcome::success;
  // What the views asked for.
  QList<ChatFolderDef> selected;
  int seedings = 0;
  QList<ChatFolderDef> saved;
  QList<QString> deleted;
  QList<std::pair<qint64, bool>> mutes;
  int loadMores = 0;
};

inline ChatFolderDef customFolder(const QString& id, std::optional<QString> title,
                                  QString icon = QStringLiteral("star")) {
  ChatFolderDef f;
  f.id = id;
  f.title = std::move(title);
  f.iconKey = std::move(icon);
  return f;
}

inline ChatListItem chatRow(qint64 id, const QString& title, qint64 unread = 0, bool muted = false) {
  ChatListItem item;
  item.id = id;
  item.editAbout().type = ChatType::GROUP;
  item.editAbout().isGroup = true;
  item.editAbout().title = title;
  item.editAbout().avatarSeed = id;
  item.unreadCount = unread;
  item.editAbout().muted = muted;
  item.lastMessageText = QStringLiteral("hi");
  item.lastMessageAt = foundation::DateTime::local(2026, 12, 16, 9, 0);
  return item;
}

}  // namespace halvoren::testing
