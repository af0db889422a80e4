// taskOpsOutboxProvider: the task operations outbox of the current session; start-up reads it once so that
// the queue drains from the start of the process. taskOpsMarkersProvider: per task key, what its queue holds.
//
//   auto outbox = ref.watch(taskOpsOutboxProvider);
//   co_await outbox->changeStatus(key, u"START"_s);
//   auto markers = ref.watch(taskOpsMarkersProvider);   // AsyncValue<QHash<QString, TaskOpsMarker>>
//
// The outbox is built again when the signed-in workspace, the user id, the database, the REST client or the
// task repository changes: the old session's drain loop and processor are disposed (queued rows stay in the
// database for when their workspace is active again) and a new one drains the new workspace, starting at
// once and whenever connectivity returns or the app comes back to the foreground. Signed out, the outbox has
// no session and the markers are one empty map. UI thread only.
#pragma once

#include "app/features/tasks/application/task_ops_marker.h"
#include "app/features/tasks/application/task_ops_outbox.h"

#include "foundation/di/provider.h"
#include "foundation/di/stream_provider.h"

#include <QtCore/QHash>

#include <memory>

namespace halvoren {

std::shared_ptr<TaskOpsOutbox> buildTaskOpsOutbox(foundation::Ref& ref);
foundation::Stream<QHash<QString, TaskOpsMarker>> watchTaskOpsMarkers(foundation::Ref& ref);

extern const foundation::Provider<std::shared_ptr<TaskOpsOutbox>> taskOpsOutboxProvider;

extern const foundation::StreamProvider<QHash<QString, TaskOpsMarker>> taskOpsMarkersProvider;

}  // namespace halvoren
