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

inline const auto outboxFileStoreProvider =
    foundation::Provider<std::shared_ptr<const OutboxFileStore>>::keepAlive(
        QStringLiteral("outboxFileStoreProvider"), [](foundation::Ref& ref) {
          auto directories = ref.watch(appDirectoriesProvider);
          return std::make_shared<const OutboxFileStore>([directories] {
            return QDir(directories->applicationSupportDirectory()).filePath(QStringLiteral("outbox"));
          });
        });

}  // namespace halvoren
