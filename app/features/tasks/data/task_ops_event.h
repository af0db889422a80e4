// TaskOpsEvent: what the operation drain reports after settling a queued task change: the server accepted it
// (acked), or it was marked failed (refused, or its task is gone). The outbox nudges the pull sync on each.
//
//   auto sub = processor->events().listen([](TaskOpsEvent e) { if (e == TaskOpsEvent::failed) … });
//
// A plain enum.
#pragma once

namespace halvoren {

enum class TaskOpsEvent { acked, failed };

}  // namespace halvoren
