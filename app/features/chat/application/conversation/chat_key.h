// ChatKey: which open chat view a controller serves: the chat and, for the comment thread of a channel post,
// the post's message id.
//
//   auto controller = container.read(chatControllerProvider(ChatKey{42, std::nullopt}).notifier());
//
// A value; any thread.
#pragma once

#include "foundation/di/family_key.h"

#include <QtCore/QtGlobal>

#include <optional>
#include <tuple>

namespace halvoren {

struct ChatKey {
  qint64 chatId = 0;
  std::optional<qint64> threadRootId;
  bool operator==(const ChatKey&) const = default;
};

inline size_t qHash(const ChatKey& key, size_t seed = 0) {
  return foundation::hashValue(std::tie(key.chatId, key.threadRootId), seed);
}

}  // namespace halvoren
