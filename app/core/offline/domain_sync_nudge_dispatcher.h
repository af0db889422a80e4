// DomainSyncNudgeDispatcher: turns the server's "sync this domain" events on the user channel into one
// debounced sync per domain.
//
// "groups.sync", "ministries.sync" and "songs.sync" (JSON field "event") name the domains "groups",
// "ministries" and "songs". Nudges of one domain within 400 ms of each other give one action, 400 ms after
// the last; different domains are independent. Anything else (other events, a value that is not a JSON
// object) is ignored. Publications are read from the value their frame gave (nothing is parsed again).
//
//   DomainSyncNudgeDispatcher dispatcher(clock, [coordinator](const QString& domain, const QString& reason) {
//     spawn(coordinator->pokeDomain(domain, reason), u"[SyncCoordinator]"_s);
//   });
//   publications.listen([&](const CentrifugoPublication& p) { dispatcher.handle(p); });
//
// dispose() (or destruction) cancels what is pending. UI thread only.
#pragma once

#include "foundation/async/duration.h"
#include "foundation/async/timer.h"
#include "foundation/realtime/centrifugo_events.h"

#include <QtCore/QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

class DomainSyncNudgeDispatcher {
 public:
  using NudgeAction = std::function<void(const QString& domain, const QString& reason)>;

  DomainSyncNudgeDispatcher(std::shared_ptr<foundation::Clock> clock, NudgeAction action,
                            foundation::Duration debounce = std::chrono::milliseconds(400));
  ~DomainSyncNudgeDispatcher() { dispose(); }
  DomainSyncNudgeDispatcher(const DomainSyncNudgeDispatcher&) = delete;
  DomainSyncNudgeDispatcher& operator=(const DomainSyncNudgeDispatcher&) = delete;

  void handle(const foundation::CentrifugoPublication& publication);
  void dispose();

  // The domain a publication asks to sync, if it is a nudge.
  static std::optional<QString> nudgedDomain(const foundation::CentrifugoPublication& publication);

 private:
  std::shared_ptr<foundation::Clock> clock_;
  NudgeAction action_;
  foundation::Duration debounce_;
  std::map<QString, foundation::Timer> pending_;
  bool disposed_ = false;
};

}  // namespace halvoren
