#include "app/features/events/widgets/event_logo_thumb.h"

#include "app/core/auth/media_urls.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/media/avatar_images.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace halvoren {

namespace {

constexpr double kThumbRadius = 10;

QCoro::Task<> loadThumb(std::shared_ptr<AvatarImages> images, QString url, std::optional<QString> cacheKey,
                        int maxSide, QPointer<EventLogoThumb> thumb,
                        std::function<void(EventLogoThumb*, std::optional<QImage>)> done) {
  std::optional<QImage> image;
  try {
    image = co_await images->load(url, cacheKey, maxSide);
  } catch (...) {
    image.reset();
  }
  if (thumb) done(thumb, std::move(image));
}

}  // namespace

EventLogoThumb::EventLogoThumb(std::optional<QString> mediaKey, int size, int thumbSize, QWidget* fallback,
                               QWidget* parent)
    : QWidget(parent),
      mediaKey_(std::move(mediaKey)),
      size_(size),
      thumbSize_(thumbSize),
      fallback_(fallback) {
  setFixedSize(size_, size_);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  if (fallback_) {
    fallback_->setParent(this);
    fallback_->setGeometry(rect());
  }
  showFallback(true);
}

void EventLogoThumb::showFallback(bool show) {
  if (fallback_) fallback_->setVisible(show);
}

void EventLogoThumb::resizeEvent(QResizeEvent*) {
  if (fallback_) fallback_->setGeometry(rect());
}

void EventLogoThumb::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!requested_) startLoad();
}

void EventLogoThumb::startLoad() {
  requested_ = true;
  if (!isEventMediaKey(mediaKey_)) return;
  std::shared_ptr<AvatarImages> images = avatarImagesOf(this);
  if (!images) return;
  const std::optional<QString> url = eventMediaThumbUrl(mediaKey_, thumbSize_, images->urlBases());
  if (!url) return;
  const std::optional<QString> cacheKey = eventMediaCacheKey(mediaKey_, thumbSize_);
  const int maxSide = thumbSize_;
  if (std::optional<QImage> hit = images->cached(*url, cacheKey, maxSide)) {
    image_ = std::move(hit);
    showFallback(false);
    update();
    return;
  }
  foundation::spawn(loadThumb(images, *url, cacheKey, maxSide, QPointer<EventLogoThumb>(this),
                              [](EventLogoThumb* thumb, std::optional<QImage> image) {
                                thumb->image_ = std::move(image);
                                thumb->showFallback(!thumb->image_);
                                thumb->update();
                              }),
                    QStringLiteral("[EventLogo]"));
}

void EventLogoThumb::paintEvent(QPaintEvent*) {
  if (!image_) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRectF box(rect());
  const QPainterPath shape = roundedRect(box, kThumbRadius);
  p.fillPath(shape, kitColors(this).fillTertiary);
  p.setClipPath(shape);
  // Cropped to cover: the shorter side fills the box.
  const QSizeF source = image_->size();
  if (source.isEmpty()) return;
  const double scale = std::max(box.width() / source.width(), box.height() / source.height());
  const QSizeF drawn = source * scale;
  const QRectF target((box.width() - drawn.width()) / 2, (box.height() - drawn.height()) / 2, drawn.width(),
                      drawn.height());
  p.drawImage(target, *image_);
}

}  // namespace halvoren
