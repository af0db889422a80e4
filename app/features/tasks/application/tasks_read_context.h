// What every task read model asks first: the active workspace (none while not signed in with one), the task
// clock's time (its latest tick, or the current local time before the first), and — for the lists and screens
// that should keep the data fresh — a watch on the pull sync service and its realtime listener.
//
//   keepTasksSyncAlive(ref);
//   const auto ws = watchTaskWorkspace(ref);
//   if (!ws) return taskSessionlessValue(QList<Task>{});
//   const auto now = watchTaskNow(ref);   // rebuilds the caller at every tick
//
// Call from a provider's build. UI thread only.
#pragma once

#include "foundation/di/ref.h"
#include "foundation/time/date_time.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

std::optional<QString> watchTaskWorkspace(foundation::Ref& ref);
foundation::DateTime watchTaskNow(foundation::Ref& ref);
void keepTasksSyncAlive(foundation::Ref& ref);

}  // namespace halvoren
