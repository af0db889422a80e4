#include "app/features/events/presentation/widgets/event_logo_thumb.h"

#include "app/core/auth/media_urls.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/media/avatar_images.h"
#include "app/core/ui/media/picture_painting.h"
#include "app/features/events/presentation/widgets/event_media_picture.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>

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
  if (!isEventMediaKey(mediaKey_)) return;
  // Shown away from the window (a page that builds its parts before it places them) there are no images to
  // ask: the next show, in the window, asks.
  std::shared_ptr<AvatarImages> images = avatarImagesOf(this);
  if (!images) return;
  requested_ = true;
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
  loading_ = true;
  foundation::spawn(loadThumb(images, *url, cacheKey, maxSide, QPointer<EventLogoThumb>(this),
                              [](EventLogoThumb* thumb, std::optional<QImage> image) {
                                thumb->loading_ = false;
                                thumb->image_ = std::move(image);
                                thumb->showFallback(!thumb->image_);
                                thumb->update();
                              }),
                    QStringLiteral("[EventLogo]"));
}

void EventLogoThumb::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (!image_) {
    // The fallback's glyph stands in for the logo.
    paintPicture(p, PictureFrame{.box = QRectF(rect())}, nullptr,
                 loading_ ? PictureState::loading : PictureState::placeholder);
    return;
  }
  paintEventMediaCover(p, QRectF(rect()), &*image_, kThumbRadius, kitColors(this).fillTertiary);
}

}  // namespace halvoren
