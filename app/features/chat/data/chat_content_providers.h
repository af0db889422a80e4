// The chat content repository on the shared REST client and the live database.
//
//   auto repo = ref.watch(chatContentRepositoryProvider);
//
// Auto-dispose; rebuilt when the REST client or the database changes. UI thread only.
#pragma once

#include "app/core/api/api_providers.h"
#include "app/core/storage/db/daos/chat/chat_providers.h"
#include "app/features/chat/data/chat_content_repository.h"
#include "halvoren_api/api/chat_content_api.h"

#include "foundation/di/provider.h"

#include <memory>

namespace halvoren {

extern const foundation::Provider<std::shared_ptr<ChatContentRepository>> chatContentRepositoryProvider;

}  // namespace halvoren
