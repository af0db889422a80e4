// The upload pipeline of the container: the transfer uploader made once for the process, and the upload
// controller on the shared REST client.
//
//   auto uploads = ref.watch(uploadControllerProvider);
//   qint64 id = co_await uploads->uploadChatImageFromBytes(localId, bytes, u"image/png"_s);
//   ProviderContainer c({s3UploaderProvider.overrideWithValue(fakeUploader)});      // tests
//
// Both keep-alive. The controller is rebuilt when the REST client changes (the old one is disposed: its
// uploads end as cancelled). UI thread only.
#pragma once

#include "app/core/api/api_providers.h"
#include "app/core/platform/platform_providers.h"
#include "app/core/uploads/background_s3_uploader.h"
#include "app/core/uploads/qt_background_transfer.h"
#include "app/core/uploads/upload_controller.h"
#include "app/core/uploads/upload_repository.h"

#include "foundation/di/clock_provider.h"
#include "foundation/di/provider.h"

#include <memory>

namespace halvoren {

inline const auto s3UploaderProvider = foundation::Provider<std::shared_ptr<S3Uploader>>::keepAlive(
    QStringLiteral("s3UploaderProvider"), [](foundation::Ref& ref) -> std::shared_ptr<S3Uploader> {
      auto directories = ref.read(appDirectoriesProvider);
      return std::make_shared<BackgroundS3Uploader>(std::make_shared<QtBackgroundTransfer>(), [directories] {
        return directories->systemTemporaryDirectory();
      });
    });

inline const auto uploadControllerProvider =
    foundation::Provider<std::shared_ptr<UploadController>>::keepAlive(
        QStringLiteral("uploadControllerProvider"), [](foundation::Ref& ref) {
          auto controller = std::make_shared<UploadController>(
              std::make_shared<UploadRepository>(ref.watch(apiClientProvider)), ref.watch(s3UploaderProvider),
              ref.watch(foundation::clockProvider));
          ref.onDispose([controller] { controller->dispose(); });
          return controller;
        });

}  // namespace halvoren
