// LogoutController: signs this device out. It tells the server that the session ends, as far as the server
// can be reached, and then runs the one session reset, which clears the tokens and every piece of local state
// and ends with the session state Unauthenticated (the router then leaves the signed-in screens).
//
//   auto controller = container.read(logoutControllerProvider.notifier());
//   co_await controller->logout();                      // state() is true (loading) from the start on
//
// The server's answer never decides anything: a refusal, a failure or no answer all sign the device out.
// Without a network the reset runs at once, and a server that does not answer is waited for at most
// kServerLogoutWait, so the spinner never waits for the HTTP client's own time-outs.
// UI thread only. The controller does not guard against a second call; the screens take no taps meanwhile.
#pragma once

#include "foundation/async/clock.h"
#include "foundation/async/duration.h"
#include "foundation/async/task.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/reactive/state_notifier.h"

#include <functional>

namespace halvoren {

class LogoutController : public foundation::StateNotifier<bool> {
 public:
  // The server's part: the logout call, or nothing when it cannot be attempted.
  using ServerLogout = std::function<QCoro::Task<>()>;
  using IsOffline = std::function<bool()>;
  using Reset = std::function<QCoro::Task<>()>;

  static constexpr foundation::Duration kServerLogoutWait = std::chrono::seconds(5);

  LogoutController(ServerLogout server, IsOffline isOffline, Reset reset,
                   std::shared_ptr<foundation::Clock> clock);

  bool isLoading() const { return state(); }

  // Completes when the session reset has finished; its failure is the only failure.
  QCoro::Task<> logout();

 private:
  ServerLogout server_;
  IsOffline isOffline_;
  Reset reset_;
  std::shared_ptr<foundation::Clock> clock_;
};

extern const foundation::NotifierProvider<LogoutController> logoutControllerProvider;

}  // namespace halvoren
