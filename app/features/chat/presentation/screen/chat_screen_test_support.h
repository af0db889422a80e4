// The chat screen over the open-chat fixture: a 700 x 800 window on the fake clock in the light theme, the
// appearance store, an environment for the media addresses, a peer who is never online (unless the test
// sets `realPresence` before show(), for the presence poll over its routes) and the blocked list of
// `blockedIds`.
//
//   ChatScreen* screen = show({.chatId = 1});
//   settleScreen();
//
// Tests only. UI thread.
#pragma once

#include "app/core/api/api_providers.h"
#include "app/core/appearance/appearance_providers.h"
#include "app/core/config/config_providers.h"
#include "app/core/motion/widget_clock.h"
#include "app/core/offline/list_sync_status.h"
#include "app/core/storage/db/daos/kv/kv_providers.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/features/chat/application/conversation/chat_controller_test_support.h"
#include "app/features/chat/presentation/screen/chat_screen.h"
#include "app/features/presence/application/presence_providers.h"

#include "foundation/testing/run_async.h"

#include <QtWidgets/QWidget>

namespace halvoren::testing {

class ChatScreenTestBase : public ChatControllerTestBase {
 protected:
  void SetUp() override {
    ChatControllerTestBase::SetUp();
    setApplicationTheme(HalvorenTheme::light());
    setWidgetClock(&window_, clock.get());
    window_.resize(700, 800);
    routes[QStringLiteral("GET /api/v1/users/me/blocks")] = [this](const foundation::TransportRequest&) {
      return blocksReply(blockedIds);
    };
  }
  // The signed-in user's blocked list as the server gives it: one page.
  static foundation::FakeReply blocksReply(const QList<qint64>& ids) {
    foundation::Json items = foundation::Json::array();
    for (qint64 id : ids) items.push_back({{"userId", id}, {"blockedAt", "2026-03-01T09:00:00.000Z"}});
    foundation::Json body = envelope(items);
    body["pagination"] = {{"page", 0}, {"size", 20}, {"totalElements", ids.size()}, {"totalPages", 1}};
    return ok(body);
  }
  void TearDown() override {
    delete screen_;
    screen_ = nullptr;
    settleScreen();
    ChatControllerTestBase::TearDown();
    clearApplicationTheme();
  }

  // The chat's fixture, plus the appearance store and a peer who is never online.
  std::vector<foundation::Override> screenOverrides() {
    std::vector<foundation::Override> all = overrides();
    all.push_back(appearanceKvWriterProvider.overrideWith(
        [](foundation::Ref& ref) -> std::shared_ptr<KvStringWriter> { return ref.watch(kvDaoProvider); }));
    if (!realPresence) {
      all.push_back(userOnlineProvider.overrideWith([](foundation::Ref&, const qint64&) { return false; }));
      all.push_back(
          userPresenceProvider.overrideWith([](foundation::Ref&, const qint64&) { return PeerPresence{}; }));
    }
    all.push_back(apiClientProvider.overrideWithValue(client));
    all.push_back(
        appEnvironmentProvider.overrideWithValue(AppEnvironment::fromString(QStringLiteral("staging"))));
    return all;
  }

  ChatScreen* show(ChatArgs args) {
    if (!container) container = std::make_unique<foundation::ProviderContainer>(screenOverrides());
    screen_ = new ChatScreen(*container, std::move(args), {}, &window_);
    screen_->setGeometry(window_.rect());
    // A screen made again in a window already shown is not shown with it.
    screen_->show();
    window_.show();
    settleScreen();
    return screen_;
  }
  void settleScreen() { settle(); }
  ChatState stateOf(ChatKey key) { return container->read(chatControllerProvider(key)); }
  void setSync(const QString& list, const SyncStatus& status) {
    container->read(listSyncStatusProvider(list).notifier())->set(status);
    settleScreen();
  }

  QList<qint64> blockedIds;  // what the server's blocked list holds
  bool realPresence = false;
  QWidget window_;
  ChatScreen* screen_ = nullptr;
};

}  // namespace halvoren::testing
