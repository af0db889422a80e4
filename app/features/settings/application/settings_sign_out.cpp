#include "app/features/settings/application/settings_sign_out.h"

#include "app/core/offline/connectivity_providers.h"
#include "app/core/session/session_reset.h"
#include "app/features/settings/data/device_sessions_repository.h"

#include "foundation/async/clock.h"
#include "foundation/async/with_timeout.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"

namespace halvoren {
namespace {

// The reset is held by the frame while it runs.
QCoro::Task<> runReset(SessionReset reset) { co_await reset(); }

}  // namespace

LogoutController::LogoutController(ServerLogout server, IsOffline isOffline, Reset reset,
                                   std::shared_ptr<foundation::Clock> clock)
    : StateNotifier(false),
      server_(std::move(server)),
      isOffline_(std::move(isOffline)),
      reset_(std::move(reset)),
      clock_(std::move(clock)) {}

QCoro::Task<> LogoutController::logout() {
  setState(true);
  // The last screen watching the controller may go while the server is waited for; the sign-out goes on
  // with its own copies.
  const ServerLogout server = server_;
  const Reset reset = reset_;
  const std::shared_ptr<foundation::Clock> clock = clock_;
  // The reset clears the tokens, so the server hears of the end first, while the request can still carry
  // the bearer token.
  if (!(isOffline_ && isOffline_())) {
    try {
      QCoro::Task<> call = server();
      co_await foundation::withTimeout(*clock, std::move(call), kServerLogoutWait);
    } catch (...) {
      // Refused, unreachable, expired or unreadable: the device signs out all the same.
    }
  }
  co_await reset();
}

const foundation::NotifierProvider<LogoutController> logoutControllerProvider =
    foundation::NotifierProvider<LogoutController>::autoDispose(
        QStringLiteral("logoutControllerProvider"), [](foundation::Ref& ref) {
          foundation::ProviderContainer* container = &ref.container();
          LogoutController::ServerLogout server = [container]() -> QCoro::Task<> {
            // Making the repository may fail as well; that counts as a failed call.
            return container->read(deviceSessionsRepositoryProvider)->endCurrentSession();
          };
          LogoutController::IsOffline offline = [container] {
            return container->read(connectivityControllerProvider) == ConnectivityStatus::offline;
          };
          LogoutController::Reset reset = [container]() -> QCoro::Task<> {
            return runReset(container->read(sessionResetProvider));
          };
          return std::make_shared<LogoutController>(std::move(server), std::move(offline), std::move(reset),
                                                    ref.read(foundation::clockProvider));
        });

}  // namespace halvoren
