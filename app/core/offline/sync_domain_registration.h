// SyncDomainRegistration: one domain the sync coordinator keeps fresh in the background.
//
//   coordinator->registerDomain({u"groups"_s, 900s, [repo, ws] { return repo->sync(ws); }});
//
// `run` completes on success and throws on failure; write it as a lambda that returns a task (not a
// capturing lambda coroutine). A value type; UI thread only.
#pragma once

#include "foundation/async/duration.h"

#include "foundation/async/task.h"

#include <QtCore/QString>

#include <functional>

namespace halvoren {

struct SyncDomainRegistration {
  QString name;
  // The least time between two successful runs started by triggers; nudges ignore it.
  foundation::Duration minInterval{0};
  std::function<QCoro::Task<>()> run;
};

}  // namespace halvoren
