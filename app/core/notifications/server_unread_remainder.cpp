#include "app/core/notifications/server_unread_remainder.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/notifications/notification_sources.h"
#include "app/core/platform/app_lifecycle.h"

#include "foundation/async/clock.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"

#include <algorithm>
#include <utility>

namespace halvoren {

qint64 unreadTotalOf(const QList<ChatRowSummary>& rows) {
  qint64 total = 0;
  for (const auto& row : rows) {
    if (!row.muted && row.unreadCount > 0) total += row.unreadCount;
  }
  return total;
}

ServerUnreadRemainder::ServerUnreadRemainder(foundation::Ref& ref)
    : StateNotifier(0), container_(&ref.container()), clock_(ref.read(foundation::clockProvider)) {
  // Listened to rather than watched: a rebuild would drop the running throttle window and the running flag.
  ref.listen(
      authStateControllerProvider, [this](const auto&, const AuthState& state) { sessionChanged(state); },
      true);
  ref.listen(appResumedProvider, [this](const auto&, bool) {
    if (authenticated()) scheduleRefresh();
  });
  ref.listen(chatListRowsProvider, [this](const auto&, const std::optional<QList<ChatRowSummary>>& rows) {
    if (rows && authenticated()) scheduleRefresh();
  });
}

bool ServerUnreadRemainder::authenticated() const {
  return mounted() && container_->read(authStateControllerProvider).kind() == AuthState::Kind::Authenticated;
}

void ServerUnreadRemainder::sessionChanged(const AuthState& state) {
  switch (state.kind()) {
    case AuthState::Kind::Unauthenticated:
    case AuthState::Kind::AuthenticatedNoWorkspace: {
      window_.cancel();
      trailing_ = false;
      again_ = false;
      setState(0);
      const auto sources = container_->read(chatUnreadSourcesProvider);
      if (sources.clearServerUnreadSnapshot) sources.clearServerUnreadSnapshot();
      break;
    }
    case AuthState::Kind::AuthSessionResolving:
      break;
    case AuthState::Kind::Authenticated:
      if (container_->read(chatListRowsProvider)) scheduleRefresh();
      break;
  }
}

void ServerUnreadRemainder::scheduleRefresh() {
  if (window_.isActive()) {
    trailing_ = true;
    return;
  }
  trailing_ = false;
  window_ = clock_->singleShot(throttleWindow, [this] { windowEnded(); });
  foundation::spawn(refresh(), QStringLiteral("[unread]"));
}

void ServerUnreadRemainder::windowEnded() {
  if (!trailing_) return;
  trailing_ = false;
  foundation::spawn(refresh(), QStringLiteral("[unread]"));
}

void ServerUnreadRemainder::readMarkAnswered() {
  if (authenticated()) scheduleRefresh();
}

QCoro::Task<> ServerUnreadRemainder::refresh() { return refreshWith(this, lifetime().token()); }

QCoro::Task<> ServerUnreadRemainder::refreshWith(ServerUnreadRemainder* self,
                                                 foundation::LifetimeToken alive) {
  if (self->running_) {
    self->again_ = true;
    co_return;
  }
  self->running_ = true;
  foundation::ProviderContainer* container = self->container_;
  const AuthState noted = container->read(authStateControllerProvider);
  const ChatUnreadSources sources = container->read(chatUnreadSourcesProvider);

  std::optional<qint64> total;
  if (sources.fetchUnreadTotal) {
    try {
      total = co_await sources.fetchUnreadTotal();
    } catch (...) {
      total.reset();  // the total is optional: the remainder keeps its value
    }
  }
  if (!alive) co_return;
  self->running_ = false;
  self->applyTotal(total, noted, sources);
  if (std::exchange(self->again_, false) && self->authenticated())
    foundation::spawn(self->refresh(), QStringLiteral("[unread]"));
}

void ServerUnreadRemainder::applyTotal(std::optional<qint64> total, const AuthState& noted,
                                       const ChatUnreadSources& sources) {
  if (!total || !sources.serverSideVisibleUnread) return;
  if (!(container_->read(authStateControllerProvider) == noted)) return;
  qint64 visible = 0;
  try {
    if (const auto rows = container_->read(chatListRowsProvider))
      visible = sources.serverSideVisibleUnread(*rows);
  } catch (...) {
    return;
  }
  setState(std::max<qint64>(0, std::max<qint64>(0, *total) - visible));
}

}  // namespace halvoren
