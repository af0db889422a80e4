// UploadImageCompressor: compressUploadImage on the image workers, for the forms that prepare a photo as soon
// as it is picked (the idea form, the answer to a question), so that the UI thread never decodes it.
//
//   UploadImageCompressor compress = container.read(uploadImageCompressorProvider);
//   QByteArray ready = co_await compress.bytes(picked, 1600);
//   std::optional<QByteArray> fromDisk = co_await compress.file(path, 2000);   // none: the file is unreadable
//
// Both resume on the UI thread; a caller that may die meanwhile checks its Lifetime after the await. Tests put
// their own functions in the container. UI thread only.
#pragma once

#include "foundation/async/task.h"
#include "foundation/di/provider.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>

namespace halvoren::foundation {
class WorkerPool;
}  // namespace halvoren::foundation

namespace halvoren {

struct UploadImageCompressor {
  std::function<QCoro::Task<QByteArray>(QByteArray bytes, int maxEdge)> bytes;
  std::function<QCoro::Task<std::optional<QByteArray>>(QString path, int maxEdge)> file;
};

// The compressor that works on `workers` (kept alive as long as the compressor is).
UploadImageCompressor uploadImageCompressorOn(std::shared_ptr<foundation::WorkerPool> workers);

// Works on imageWorkersProvider's pool.
extern const foundation::Provider<UploadImageCompressor> uploadImageCompressorProvider;

}  // namespace halvoren
