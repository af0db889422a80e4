#include "app/core/storage/media_cache/local_image_decoder.h"

#include "app/core/platform/image_workers.h"
#include "app/core/storage/media_cache/image_loader.h"

#include "foundation/async/worker_pool.h"

namespace halvoren {

LocalImageDecoder localImageDecoderOn(std::shared_ptr<foundation::WorkerPool> workers) {
  return [workers](QObject* context, QString path, QSize box, std::function<void(QImage)> done) {
    std::function<QImage()> work = [path, box] { return ImageLoader::decodeFileCovering(path, box); };
    workers->post<QImage>(context, std::move(work),
                          [done = std::move(done)](foundation::WorkerResult<QImage> result) {
                            done(result.value ? std::move(*result.value) : QImage());
                          });
  };
}

const foundation::Provider<LocalImageDecoder> localImageDecoderProvider =
    foundation::Provider<LocalImageDecoder>::keepAlive(
        QStringLiteral("localImageDecoderProvider"),
        [](foundation::Ref& ref) { return localImageDecoderOn(ref.watch(imageWorkersProvider)); });

}  // namespace halvoren
