#include "app/features/chat/presentation/media_viewer/media_viewer_photo_page.h"

#include "app/core/ui/common/spinner.h"
#include "app/core/ui/media/picture_painting.h"
#include "app/core/ui/media/zoomable_photo_view.h"

#include "foundation/async/spawn.h"

#include <QtGui/QPainter>

namespace halvoren {

MediaViewerPhotoPage::MediaViewerPhotoPage(MediaItem item, std::shared_ptr<ViewerImages> images,
                                           QWidget* parent)
    : QWidget(parent), item_(std::move(item)), images_(std::move(images)) {
  setObjectName(QStringLiteral("media-viewer-photo-") + viewerItemKey(item_));
  if (auto ready = images_->cachedPhoto(item_)) {
    view_ = new ZoomablePhotoView(*ready, this);
    placeChildren();
    return;
  }
  const bool hasThumb = item_.thumbUrl && !item_.thumbUrl->isEmpty();
  if (!hasThumb) {
    spinner_ = new Spinner(this);
    spinner_->setStyle(Qt::white, 2.5);
  } else {
    foundation::spawn(loadStandIn(), QStringLiteral("[MediaViewer]"));
  }
  foundation::spawn(load(), QStringLiteral("[MediaViewer]"));
  placeChildren();
}

bool MediaViewerPhotoPage::isZoomed() const { return view_ && !view_->isAtInitialScale(); }

void MediaViewerPhotoPage::setOnTap(std::function<void()> onTap) {
  onTap_ = std::move(onTap);
  if (view_) view_->setOnTap(onTap_);
}

QCoro::Task<> MediaViewerPhotoPage::load() {
  auto alive = lifetime_.token();
  std::shared_ptr<ViewerImages> images = images_;
  const MediaItem item = item_;
  QImage image;
  try {
    image = co_await images->photo(item);
  } catch (...) {
    image = QImage();
  }
  if (!alive) co_return;
  if (spinner_) spinner_->hide();
  if (image.isNull()) {
    failed_ = true;
    update();
    co_return;
  }
  view_ = new ZoomablePhotoView(image, this);
  view_->setOnTap(onTap_);
  view_->show();
  standIn_ = QImage();
  placeChildren();
  update();
}

QCoro::Task<> MediaViewerPhotoPage::loadStandIn() {
  auto alive = lifetime_.token();
  std::shared_ptr<ViewerImages> images = images_;
  const MediaItem item = item_;
  const QImage thumb = co_await images->standIn(item);
  if (!alive || view_) co_return;
  standIn_ = thumb;
  if (standIn_.isNull() && !failed_) {
    spinner_ = new Spinner(this);
    spinner_->setStyle(Qt::white, 2.5);
    spinner_->show();
    placeChildren();
  }
  update();
}

void MediaViewerPhotoPage::placeChildren() {
  if (view_) view_->setGeometry(rect());
  if (spinner_) spinner_->setGeometry(QRect(rect().center() - QPoint(14, 14), QSize(28, 28)));
}

void MediaViewerPhotoPage::resizeEvent(QResizeEvent*) { placeChildren(); }

void MediaViewerPhotoPage::paintEvent(QPaintEvent*) {
  if (view_ || standIn_.isNull()) return;
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  paintPicture(p, PictureFrame{.box = QRectF(rect()), .fit = PictureFit::contain}, &standIn_);
}

}  // namespace halvoren
