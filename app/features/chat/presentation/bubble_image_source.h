// BubbleImageSource: where the picture bodies of bubbles get their decoded pictures. A body asks on every
// paint; a picture not decoded yet answers none (the body paints its placeholder) and `ready` is called once
// it is, on the UI thread, so that the list repaints.
//
//   if (auto image = source->image(url, cacheKey, 720, [] { list->viewport()->update(); }))
//   paintPicture(p, PictureFrame{.box = tile}, &*image);
//
// MediaCacheBubbleImages loads through the media cache's image loader (decoding off the UI thread). UI
// thread.
#pragma once

#include <QtCore/QString>
#include <QtGui/QImage>

#include <functional>
#include <optional>

namespace halvoren {

class BubbleImageSource {
 public:
  virtual ~BubbleImageSource() = default;
  virtual std::optional<QImage> image(const QString& url, const std::optional<QString>& cacheKey, int maxSide,
                                      std::function<void()> ready) = 0;
};

}  // namespace halvoren
