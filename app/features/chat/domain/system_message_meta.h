// SystemMessageMeta: who did what to whom in a system message (a member added, a task completed), read from
// the message's body object. The texts of system messages are built from it (system_message_texts.h).
//
//   if (auto meta = SystemMessageMeta::fromBody(&body)) actor = meta->actorName.value_or(QString());
//
// A plain value; any thread.
#pragma once

#include "foundation/json/json.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct SystemMessageMeta {
  std::optional<qint64> actorId;
  std::optional<QString> actorName;
  std::optional<qint64> targetUserId;
  std::optional<QString> targetName;
  std::optional<QString> title;

  // Integers leniently, texts trimmed (blank counts as absent); none without a body or when all five are
  // absent.
  static std::optional<SystemMessageMeta> fromBody(const foundation::Json* body);
  bool operator==(const SystemMessageMeta&) const = default;
};

}  // namespace halvoren
