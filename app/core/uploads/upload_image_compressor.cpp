#include "app/core/uploads/upload_image_compressor.h"

#include "app/core/platform/image_workers.h"
#include "app/core/uploads/upload_image_compression.h"

#include "foundation/async/worker_pool.h"

namespace halvoren {

namespace {

// Named tasks before each await: see WorkerPool::run.
QCoro::Task<QByteArray> compressBytesOn(std::shared_ptr<foundation::WorkerPool> workers, QByteArray bytes,
                                        int maxEdge) {
  std::function<QByteArray()> work = [bytes, maxEdge] { return compressUploadImage(bytes, maxEdge); };
  QCoro::Task<QByteArray> running = workers->run<QByteArray>(std::move(work));
  co_return co_await std::move(running);
}

QCoro::Task<std::optional<QByteArray>> compressFileOn(std::shared_ptr<foundation::WorkerPool> workers,
                                                      QString path, int maxEdge) {
  std::function<std::optional<QByteArray>()> work = [path, maxEdge] {
    return compressUploadImageFile(path, maxEdge);
  };
  QCoro::Task<std::optional<QByteArray>> running = workers->run<std::optional<QByteArray>>(std::move(work));
  co_return co_await std::move(running);
}

}  // namespace

UploadImageCompressor uploadImageCompressorOn(std::shared_ptr<foundation::WorkerPool> workers) {
  return UploadImageCompressor{
      .bytes = [workers](QByteArray bytes,
                         int maxEdge) { return compressBytesOn(workers, std::move(bytes), maxEdge); },
      .file = [workers](QString path,
                        int maxEdge) { return compressFileOn(workers, std::move(path), maxEdge); },
  };
}

const foundation::Provider<UploadImageCompressor> uploadImageCompressorProvider =
    foundation::Provider<UploadImageCompressor>::keepAlive(
        QStringLiteral("uploadImageCompressorProvider"),
        [](foundation::Ref& ref) { return uploadImageCompressorOn(ref.watch(imageWorkersProvider)); });

}  // namespace halvoren
