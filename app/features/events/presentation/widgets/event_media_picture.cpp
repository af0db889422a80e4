#include "app/features/events/presentation/widgets/event_media_picture.h"

#include "app/core/auth/media_urls.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/media/avatar_images.h"
#include "app/core/ui/media/picture_painting.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QScreen>

#include <cmath>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr double kPictureRadius = 10;

QCoro::Task<> loadEventMediaPicture(std::shared_ptr<AvatarImages> images, QString url,
                                    std::optional<QString> cacheKey, int cap,
                                    QPointer<EventMediaPicture> picture,
                                    std::function<void(EventMediaPicture*, std::optional<QImage>)> done) {
  std::optional<QImage> image;
  try {
    image = co_await images->load(url, cacheKey, cap);
  } catch (...) {
    image.reset();
  }
  if (picture) done(picture, std::move(image));
}

}  // namespace

int eventMediaDecodeWidth(double logicalWidth, double pixelRatio) {
  // A hair of floating-point error must not add a whole pixel (400 × 2.5 is 1000, not 1001).
  return int(std::ceil(logicalWidth * pixelRatio - 1e-9));
}

void paintEventMediaCover(QPainter& painter, const QRectF& box, const QImage* image, double radius,
                          const QColor& fill, PictureState missing) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QPainterPath shape = roundedRect(box, radius);
  painter.fillPath(shape, fill);
  paintPicture(painter, PictureFrame{.box = box, .clip = shape}, image, missing);
  painter.restore();
}

EventMediaPicture::EventMediaPicture(std::optional<QString> mediaKey, Shape shape, QWidget* parent)
    : QWidget(parent), mediaKey_(std::move(mediaKey)), shape_(shape) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  if (shape_ == Shape::tile) {
    setFixedSize(kTileWidth, kTileHeight);
  } else {
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
  }
}

int EventMediaPicture::heightForWidth(int width) const {
  return shape_ == Shape::banner ? qRound(width * 9 / 16.0) : kTileHeight;
}

QSize EventMediaPicture::sizeHint() const {
  if (shape_ == Shape::tile) return QSize(kTileWidth, kTileHeight);
  return QSize(320, heightForWidth(320));
}

int EventMediaPicture::decodeWidth() const {
  if (shape_ == Shape::tile) return eventMediaDecodeWidth(kTileWidth, devicePixelRatioF());
  const QScreen* shown = screen();
  if (!shown) return eventMediaDecodeWidth(width(), devicePixelRatioF());
  return eventMediaDecodeWidth(shown->geometry().width(), shown->devicePixelRatio());
}

void EventMediaPicture::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!requested_) startLoad();
}

void EventMediaPicture::startLoad() {
  if (!isEventMediaKey(mediaKey_)) {
    requested_ = true;
    return;
  }
  // Shown before it reached the window that holds the images (built apart, then placed): the next show asks.
  std::shared_ptr<AvatarImages> images = avatarImagesOf(this);
  if (!images) return;
  requested_ = true;
  const std::optional<QString> url = eventMediaOriginalUrl(mediaKey_, images->urlBases());
  if (!url) return;
  const std::optional<QString> cacheKey = eventMediaOriginalCacheKey(mediaKey_);
  const int cap = decodeWidth();
  if (std::optional<QImage> hit = images->cached(*url, cacheKey, cap)) {
    image_ = std::move(hit);
    update();
    return;
  }
  loading_ = true;
  foundation::spawn(loadEventMediaPicture(images, *url, cacheKey, cap, QPointer<EventMediaPicture>(this),
                                          [](EventMediaPicture* picture, std::optional<QImage> image) {
                                            picture->loading_ = false;
                                            picture->image_ = std::move(image);
                                            picture->update();
                                          }),
                    u"[EventMedia]"_s);
}

void EventMediaPicture::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paintEventMediaCover(p, QRectF(rect()), image_ ? &*image_ : nullptr, kPictureRadius,
                       kitColors(this).fillTertiary,
                       loading_ ? PictureState::loading : PictureState::placeholder);
}

}  // namespace halvoren
