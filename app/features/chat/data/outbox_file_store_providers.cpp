#include "app/features/chat/data/outbox_file_store_providers.h"

namespace halvoren {

const foundation::Provider<std::shared_ptr<const OutboxFileStore>> outboxFileStoreProvider =
    foundation::Provider<std::shared_ptr<const OutboxFileStore>>::keepAlive(
        QStringLiteral("outboxFileStoreProvider"), [](foundation::Ref& ref) {
          auto directories = ref.watch(appDirectoriesProvider);
          return std::make_shared<const OutboxFileStore>([directories] {
            return QDir(directories->applicationSupportDirectory()).filePath(QStringLiteral("outbox"));
          });
        });

}  // namespace halvoren
