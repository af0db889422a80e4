// The draft store of the live database, and all chats' drafts by chat id as one live value (a chat row shows
// its chat's draft instead of the last message).
//
//   auto store = ref.watch(chatDraftStoreProvider);
//   AsyncValue<QHash<qint64, QString>> drafts = ref.watch(chatDraftsProvider);
//
// Both auto-dispose. UI thread only.
#pragma once

#include "app/core/storage/db/daos/kv/kv_providers.h"
#include "app/features/chat/data/chat_draft_store.h"

#include "foundation/di/provider.h"
#include "foundation/di/stream_provider.h"

#include <memory>

namespace halvoren {

extern const foundation::Provider<std::shared_ptr<ChatDraftStore>> chatDraftStoreProvider;

extern const foundation::StreamProvider<QHash<qint64, QString>> chatDraftsProvider;

}  // namespace halvoren
