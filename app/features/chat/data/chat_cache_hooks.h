// The two hooks the chat caches take from their owner, in a header of their own so that the repository's
// callers can name them without the cached types: which wire list rows may be shown, and how the cached
// bytes of deleted uploads are dropped.
//
//   links.isListable = isListableChat;                       // the chat list visibility rule
//   links.evictMedia = mediaCacheEvictor(mediaCache, thumbCache, imageCache);
//
// Plain function types; a hook runs on the thread that calls it.
#pragma once

#include "foundation/async/task.h"

#include <QtCore/QList>

#include <functional>

namespace halvoren {

namespace api {
struct ChatListItemResponse;
}

// Whether a wire list row may be shown at all.
using ChatRowListable = std::function<bool(const api::ChatListItemResponse& row)>;

// Drops the cached bytes (every variant) of these uploads. Must not throw.
using ChatMediaEvictor = std::function<QCoro::Task<>(QList<qint64> mediaUploadIds)>;

}  // namespace halvoren
