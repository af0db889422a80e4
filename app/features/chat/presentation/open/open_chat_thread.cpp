#include "app/features/chat/presentation/open/open_chat_thread.h"

#include "app/core/navigation/app_router.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/panes/pane_navigator_controller.h"
#include "app/core/navigation/panes/pane_navigator_scope.h"
#include "app/core/responsive/layout_breakpoints.h"
#include "app/features/chat/presentation/open/pane_chat_thread_page.h"

#include "foundation/di/provider_container.h"

#include <memory>

namespace halvoren {

QCoro::Task<> openChatThread(foundation::ProviderContainer* container, const QWidget* context, ChatArgs args,
                             ChatOpenMode mode, bool asDrillDown) {
  const std::any extra = std::make_shared<const ChatArgs>(args);
  if (context && isTwoPaneLayout(context)) {
    PaneNavigatorController* pane = asDrillDown ? PaneNavigatorScope::maybeOf(context) : nullptr;
    if (pane && pane->isAttached()) {
      auto* page = new PaneChatThreadPage(*container, args, pane);
      QCoro::Task<std::any> pushed = pane->push(page, /*elevate=*/false);
      co_await pushed;
      co_return;
    }
    container->read(appRouterProvider)->go(AppRoutes::homeWithChat(args.chatId), extra);
    co_return;
  }
  const QString location = AppRoutes::chatPath(args.chatId);
  switch (mode) {
    case ChatOpenMode::go:
      container->read(appRouterProvider)->go(location, extra);
      co_return;
    case ChatOpenMode::replace:
      container->read(appRouterProvider)->replace(location, extra);
      co_return;
    case ChatOpenMode::push:
      break;
  }
  // The router is not held across the wait: the page may never be popped.
  QCoro::Task<std::any> pushed = container->read(appRouterProvider)->push(location, extra);
  co_await pushed;
}

std::optional<ChatArgs> chatArgsOfExtra(const std::any& extra) {
  if (const auto* shared = std::any_cast<std::shared_ptr<const ChatArgs>>(&extra); shared && *shared) {
    return **shared;
  }
  if (const auto* plain = std::any_cast<ChatArgs>(&extra)) return *plain;
  return std::nullopt;
}

}  // namespace halvoren
