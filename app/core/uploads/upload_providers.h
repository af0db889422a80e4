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

extern const foundation::Provider<std::shared_ptr<S3Uploader>> s3UploaderProvider;

extern const foundation::Provider<std::shared_ptr<UploadController>> uploadControllerProvider;

}  // namespace halvoren
