#include "app/features/events/presentation/public_page/public_network_image.h"

#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/media/avatar_images.h"
#include "app/core/ui/media/picture_painting.h"
#include "app/features/events/presentation/public_page/public_event_labels.h"

#include "foundation/async/spawn.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace halvoren {

PublicNetworkImage::PublicNetworkImage(QString url, double radius, bool circle, QWidget* parent)
    : QWidget(parent), url_(std::move(url)), radius_(radius), circle_(circle) {}

void PublicNetworkImage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (requested_) return;
  requested_ = true;
  if (std::shared_ptr<AvatarImages> images = avatarImagesOf(this)) {
    loading_ = true;
    foundation::spawn(load(images, url_, QPointer<PublicNetworkImage>(this)), publicEventArea());
  }
}

void PublicNetworkImage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRectF box(rect());
  QPainterPath clip;
  if (circle_)
    clip.addEllipse(box);
  else
    clip = roundedRect(box, radius_);
  paintPicture(p, PictureFrame{.box = box, .clip = clip}, image_ ? &*image_ : nullptr,
               loading_ ? PictureState::loading : PictureState::placeholder);
}

QCoro::Task<> PublicNetworkImage::load(std::shared_ptr<AvatarImages> images, QString url,
                                       QPointer<PublicNetworkImage> self) {
  std::optional<QImage> image;
  try {
    image = co_await images->load(url, std::nullopt, 1024);
  } catch (...) {
    image.reset();
  }
  if (!self) co_return;
  self->loading_ = false;
  if (!image) {
    self->update();
    co_return;
  }
  self->image_ = std::move(image);
  self->update();
  if (self->onLoaded_) self->onLoaded_();
}

}  // namespace halvoren
