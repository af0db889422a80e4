// BlockingState: a condition that blocks the whole client — maintenance, or this version refused.
//
//   if (state && state->kind == BlockingKind::maintenance) countDown(state->retryAfter);
//
// Immutable value; any thread.
#pragma once

#include "foundation/async/duration.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

enum class BlockingKind { maintenance, updateRequired };

inline QString blockingKindToString(BlockingKind kind) {
  return kind == BlockingKind::maintenance ? QStringLiteral("BlockingKind.maintenance")
                                           : QStringLiteral("BlockingKind.updateRequired");
}

struct BlockingState {
  BlockingKind kind = BlockingKind::maintenance;
  // Maintenance: the wait before checking again; update required: zero.
  foundation::Duration retryAfter{0};
  // Maintenance only: the server's own explanation, trimmed; none for its standard text.
  std::optional<QString> message;

  bool operator==(const BlockingState&) const = default;
};

}  // namespace halvoren
