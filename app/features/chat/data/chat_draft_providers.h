// The draft store of the live database, and each chat's draft as a live value (the chat row shows it
// instead of the last message).
//
//   auto drafts = ref.watch(chatDraftStoreProvider);
//   AsyncValue<std::optional<QString>> d = ref.watch(chatDraftProvider(chatId));
//
// Both auto-dispose. UI thread only.
#pragma once

#include "app/core/storage/db/daos/kv/kv_providers.h"
#include "app/features/chat/data/chat_draft_store.h"

#include "foundation/di/family.h"
#include "foundation/di/provider.h"
#include "foundation/di/stream_provider.h"

#include <memory>

namespace halvoren {

extern const foundation::Provider<std::shared_ptr<ChatDraftStore>> chatDraftStoreProvider;

extern const foundation::StreamFamily<std::optional<QString>, qint64> chatDraftProvider;

}  // namespace halvoren
