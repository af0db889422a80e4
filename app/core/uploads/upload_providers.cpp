#include "app/core/uploads/upload_providers.h"

namespace halvoren {

const foundation::Provider<std::shared_ptr<S3Uploader>> s3UploaderProvider =
    foundation::Provider<std::shared_ptr<S3Uploader>>::keepAlive(
        QStringLiteral("s3UploaderProvider"), [](foundation::Ref& ref) -> std::shared_ptr<S3Uploader> {
          auto directories = ref.read(appDirectoriesProvider);
          return std::make_shared<BackgroundS3Uploader>(
              std::make_shared<QtBackgroundTransfer>(),
              [directories] { return directories->systemTemporaryDirectory(); });
        });

const foundation::Provider<std::shared_ptr<UploadController>> uploadControllerProvider =
    foundation::Provider<std::shared_ptr<UploadController>>::keepAlive(
        QStringLiteral("uploadControllerProvider"), [](foundation::Ref& ref) {
          auto controller = std::make_shared<UploadController>(
              std::make_shared<UploadRepository>(ref.watch(apiClientProvider)), ref.watch(s3UploaderProvider),
              ref.watch(foundation::clockProvider));
          ref.onDispose([controller] { controller->dispose(); });
          return controller;
        });

}  // namespace halvoren
