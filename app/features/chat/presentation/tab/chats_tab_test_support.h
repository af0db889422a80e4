// The chats tab's test fixture: a 1280×800 window (the two-pane layout) in virtual time, a container whose
// chats list, folders, counts and operations are plain test values, a small router ("/home", "/chat/:chatId",
// "/chat/draft", "/chats/archive") and a chat screen builder that records what it was built with and keeps
// its back action.
//
//   setRows({chatRow(1), chatRow(2)});
//   pane->select(ChatArgs{.chatId = 2});
//   builtScreens.back().onBack();                 // the chat's own back button
//
// Tests only. UI thread.
#pragma once

#include "app/core/appearance/appearance_providers.h"
#include "app/core/appearance/kv_string_writer.h"
#include "app/core/motion/widget_clock.h"
#include "app/core/navigation/app_router.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/overlay/modal_route.h"
#include "app/features/chat/data/chat_draft_providers.h"
#include "app/features/chat/presentation/archive/archive_sources.h"
#include "app/features/chat/presentation/folder_views/chat_list_view_sources.h"
#include "app/features/chat/presentation/forward/chat_target_contacts.h"
#include "app/features/chat/presentation/open/chat_opening_ops.h"
#include "app/features/chat/presentation/open/chat_scope_sources.h"
#include "app/features/chat/presentation/open/chat_screen_builder.h"
#include "app/features/chat/presentation/tab/chats_tab_sources.h"
#include "app/features/home/domain/workspace_membership.h"
#include "app/features/membership/application/my_workspaces_providers.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/reactive/state_notifier.h"
#include "foundation/reactive/stream.h"
#include "foundation/router/router.h"
#include "foundation/testing/settle_ui.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLocale>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace halvoren::testing {

class ChatsTabTestRows : public foundation::StateNotifier<foundation::AsyncValue<ChatRows>> {
 public:
  ChatsTabTestRows() : StateNotifier(foundation::AsyncValue<ChatRows>::loading()) {}
  void set(foundation::AsyncValue<ChatRows> value) { setState(std::move(value)); }
};

inline const auto chatsTabTestRowsProvider = foundation::NotifierProvider<ChatsTabTestRows>::keepAlive(
    QStringLiteral("chatsTabTestRowsProvider"),
    [](foundation::Ref&) { return std::make_shared<ChatsTabTestRows>(); });

inline ChatListItem chatsTabRow(qint64 id, QString title = {}, std::optional<qint64> peer = std::nullopt) {
  ChatListItem row;
  row.id = id;
  row.editAbout().title = title.isEmpty() ? QStringLiteral("Chat %1").arg(id) : title;
  row.editAbout().peerUserId = peer;
  row.lastMessageText = QStringLiteral("hello");
  row.lastMessageAt = foundation::DateTime::fromMicrosecondsSinceEpoch(1700000000000000LL, true);
  return row;
}

// The appearance settings are read, never written, by the views under test.
class ChatsTabNullKv final : public KvStringWriter {
 public:
  QCoro::Task<> setString(QString, QString) override { co_return; }
  QCoro::Task<> remove(QString) override { co_return; }
};

struct ChatsTabBuiltScreen {
  ChatArgs args;
  std::function<void()> onBack;
};

class ChatsTabTestBase : public ::testing::Test {
 protected:
  ChatsTabTestBase() {
    setApplicationTheme(HalvorenTheme::light());
    setWidgetClock(&window, &clock);
    window.resize(1280, 800);
    window.setLocale(QLocale(QStringLiteral("en")));
    std::vector<foundation::Route> routes;
    for (const auto& p : {QStringLiteral("/home"), QStringLiteral("/chat/draft"),
                          QStringLiteral("/chat/:chatId"), QStringLiteral("/chats/archive")}) {
      routes.push_back(
          foundation::Route::screen(p, [](const foundation::RouteState&) { return new QWidget; }));
    }
    openingOps.findPersonalChat = [](qint64) { return noChat(); };
    router = std::make_shared<foundation::Router>(foundation::Router::Options{
        .routes = std::move(routes), .globalRedirect = {}, .initialLocation = QStringLiteral("/home")});
  }
  ~ChatsTabTestBase() override {
    for (auto* route : window.findChildren<ModalRoute*>()) route->close();
    settle();
    qDeleteAll(window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    settle();
    container.reset();
    clearApplicationTheme();
  }

  // Made on first use, so that a test can set its fields first.
  foundation::ProviderContainer& c() {
    if (container) return *container;
    std::vector<foundation::Override> overrides{
        appRouterProvider.overrideWithValue(router),
        appearanceKvWriterProvider.overrideWithValue(std::shared_ptr<KvStringWriter>(new ChatsTabNullKv)),
        chatListViewRowsProvider.overrideWith(
            [](foundation::Ref& ref) { return ref.watch(chatsTabTestRowsProvider); }),
        chatListViewFoldersProvider.overrideWith(
            [this](foundation::Ref&) { return foundation::AsyncValue<QList<ChatFolderDef>>::data(folders); }),
        chatListViewSelectedFolderProvider.overrideWith(
            [](foundation::Ref&) { return builtInAllChatsFolder(); }),
        chatListViewDisplayProvider.overrideWith([](foundation::Ref&) { return ChatFolderDisplayPrefs{}; }),
        chatListViewOpsProvider.overrideWith([](foundation::Ref&) {
          ChatListViewOps o;
          o.selectFolder = [](ChatFolderDef) {};
          o.ensureFoldersSeeded = [] { return done(); };
          o.loadMoreChats = [] { return done(); };
          o.hasMoreChats = [] { return false; };
          return o;
        }),
        chatDraftsProvider.overrideWith([](foundation::Ref&) {
          auto stream = foundation::StreamController<QHash<qint64, QString>>::single();
          stream.add({});
          return stream.stream();
        }),
        chatsTabArchivedCountProvider.overrideWith([this](foundation::Ref&) { return archivedCount; }),
        chatsScopeProvider.overrideWith([this](foundation::Ref&) { return scope; }),
        chatsScopeChoiceProvider.overrideWith([this](foundation::Ref&) {
          return ChatsScopeChoice([this](ListScope scope) {
            chosenScopes.append(scope);
            return done();
          });
        }),
        chatsScopeFilterAvailableProvider.overrideWith(
            [this](foundation::Ref&) { return scopeFilterAvailable; }),
        chatsTabServerSearchProvider.overrideWith([](foundation::Ref&, const QString&) {
          return foundation::AsyncValue<QList<ChatListItem>>::data({});
        }),
        chatsTabOpsProvider.overrideWith([this](foundation::Ref&) { return ops(); }),
        chatTargetContactsProvider.overrideWith(
            [this](foundation::Ref&) { return foundation::AsyncValue<QList<Contact>>::data(contacts); }),
        isGuestInActiveWorkspaceProvider.overrideWith([this](foundation::Ref&) { return guest; }),
        activeWorkspaceIdProvider.overrideWith([this](foundation::Ref&) { return activeWorkspaceId; }),
        chatOpeningOpsProvider.overrideWith([this](foundation::Ref&) { return openingOps; }),
        chatScreenBuilderProvider.overrideWith([this](foundation::Ref&) {
          return ChatScreenBuilder([this](foundation::ProviderContainer&, const ChatArgs& args,
                                          std::function<void()> onBack, QWidget* parent) -> QWidget* {
            builtScreens.push_back({args, std::move(onBack)});
            auto* screen = new QWidget(parent);
            return screen;
          });
        }),
    };
    for (const auto& o : extraOverrides) overrides.push_back(o);
    container = std::make_unique<foundation::ProviderContainer>(std::move(overrides));
    return *container;
  }

  void setRows(ChatRows rows) {
    c().read(chatsTabTestRowsProvider.notifier())->set(foundation::AsyncValue<ChatRows>::data(rows));
    settle();
  }
  void settle() { foundation::testing::settleUi(clock); }
  template <typename W = QWidget>
  W* find(const QString& key) {
    settle();
    return window.findChild<W*>(key);
  }

  ChatsTabOps ops() {
    ChatsTabOps o;
    o.refresh = [this] {
      ++refreshes;
      return done();
    };
    o.silentRefresh = [] { return done(); };
    o.loadMore = [] { return done(); };
    o.searchFurther = [] { return done(); };
    o.noteSearchActive = [](bool) {};
    o.noteRowCapacity = [](int) {};
    o.setMuted = [](qint64, bool) { return outcome(); };
    o.setPinned = [](qint64, bool) { return outcome(); };
    o.archive = [](qint64) { return outcome(); };
    o.deleteChat = [](qint64) { return deleted(); };
    o.refreshArchive = [] { return done(); };
    return o;
  }
  static QCoro::Task<> done() { co_return; }
  static QCoro::Task<std::optional<ChatConversation>> noChat() { co_return std::nullopt; }
  static QCoro::Task<ChatMembershipOutcome> outcome() { co_return ChatMembershipOutcome::success; }
  static QCoro::Task<GroupActionOutcome> deleted() { co_return GroupActionOutcome::chatDeleted; }

  foundation::FakeClock clock;
  QWidget window;
  std::shared_ptr<foundation::Router> router;
  std::unique_ptr<foundation::ProviderContainer> container;
  std::vector<foundation::Override> extraOverrides;
  QList<ChatFolderDef> folders{builtInAllChatsFolder()};
  std::vector<ChatsTabBuiltScreen> builtScreens;
  ChatOpeningOps openingOps;
  QList<Contact> contacts;
  bool guest = false;
  std::optional<qint64> activeWorkspaceId;
  bool scopeFilterAvailable = false;
  // The scope the list shows; invalidate chatsScopeProvider after a change.
  ListScope scope = ListScope::all;
  int archivedCount = 0;
  int refreshes = 0;
  QList<ListScope> chosenScopes;
};

}  // namespace halvoren::testing
