// ShareTaskChatOutcome: where the share-to-task flow ends once the task exists — its chat is ready (the files
// go there), or it is not, with the task's server id when that is known (so "Open the task" can lead to it).
//
//   ShareTaskChatOutcome o = ShareTaskChatUnavailable{.taskServerId = 42};
//   if (const auto* ready = std::get_if<ShareTaskChatReady>(&o)) open(ready->chatId);
//
// Values; any thread.
#pragma once

#include <QtCore/QtGlobal>

#include <optional>
#include <variant>

namespace halvoren {

struct ShareTaskChatReady {
  qint64 chatId = 0;
  bool operator==(const ShareTaskChatReady&) const = default;
};

struct ShareTaskChatUnavailable {
  std::optional<qint64> taskServerId;
  bool operator==(const ShareTaskChatUnavailable&) const = default;
};

using ShareTaskChatOutcome = std::variant<ShareTaskChatReady, ShareTaskChatUnavailable>;

}  // namespace halvoren
