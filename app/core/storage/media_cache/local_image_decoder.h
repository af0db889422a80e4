// LocalImageDecoder: how a widget shows a picture file of this machine (picked, pasted or shared) as a small
// thumbnail: the file is decoded on the image workers, only as large as the thumbnail needs, and handed back
// on the UI thread, so that neither a 12-megapixel photo nor five of them ever stall it.
//
//   LocalImageDecoder decode = container.read(localImageDecoderProvider);
//   decode(tile, path, QSize(168, 168), [tile](QImage picture) { tile->setPicture(std::move(picture)); });
//
// `done` gets an image that covers `box` device pixels (ImageLoader::decodeFileCovering; a null image when the
// file cannot be read) and is called only while `context` still exists: a tile removed during the decode is
// simply never called. Tests put a counting fake in the container. Call on the UI thread.
#pragma once

#include "foundation/di/provider.h"

#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtGui/QImage>

#include <functional>
#include <memory>

class QObject;

namespace halvoren::foundation {
class WorkerPool;
}  // namespace halvoren::foundation

namespace halvoren {

using LocalImageDecoder =
    std::function<void(QObject* context, QString path, QSize box, std::function<void(QImage)> done)>;

// The decoder that works on `workers` (kept alive as long as the decoder is).
LocalImageDecoder localImageDecoderOn(std::shared_ptr<foundation::WorkerPool> workers);

// Decodes on imageWorkersProvider's pool.
extern const foundation::Provider<LocalImageDecoder> localImageDecoderProvider;

}  // namespace halvoren
