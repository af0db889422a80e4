// The outbox file store under the application support folder ("<support>/outbox"), one for the container.
//
//   std::shared_ptr<const OutboxFileStore> files = ref.watch(outboxFileStoreProvider);
//
// Keep-alive; UI thread only (the store itself may be used on any thread).
#pragma once

#include "app/core/platform/platform_providers.h"
#include "app/features/chat/data/outbox_file_store.h"

#include "foundation/di/provider.h"

#include <QtCore/QDir>

#include <memory>

namespace halvoren {

extern const foundation::Provider<std::shared_ptr<const OutboxFileStore>> outboxFileStoreProvider;

}  // namespace halvoren
