#include "app/core/ui/avatar/row_pictures.h"

#include "app/core/auth/media_urls.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/avatar/avatar_colors.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/media/avatar_images.h"
#include "app/core/ui/media/picture_painting.h"

#include "foundation/async/spawn.h"

#include <QtGui/QPainter>

#include <algorithm>

namespace halvoren {

namespace {

QCoro::Task<> loadRowPicture(std::shared_ptr<AvatarImages> images, QString url, std::optional<QString> key,
                             int edge, foundation::LifetimeToken alive, std::function<void(QImage)> done) {
  QImage image;
  try {
    auto loading = images->load(url, key, edge);
    image = co_await loading;
  } catch (const std::exception&) {
    image = QImage();  // the initials stay
  }
  if (alive) done(std::move(image));
}

}  // namespace

std::optional<RowThumb> avatarRowThumb(const QString& key, int size, const MediaUrlBases& bases) {
  const std::optional<QString> url = contactAvatarThumbUrl(key, size, bases);
  if (!url) return std::nullopt;
  return RowThumb{.url = *url, .cacheKey = avatarCacheKey(key, size)};
}

RowPictures::RowPictures(int thumbSize, std::function<void()> onArrived, RowThumbOf thumbOf)
    : thumbSize_(thumbSize), onArrived_(std::move(onArrived)), thumbOf_(std::move(thumbOf)) {}

void RowPictures::keep(const QString& key, QImage image) const {
  if (pictures_.size() >= kKept) pictures_.clear();
  pictures_.insert(key, std::move(image));
}

QString RowPictures::keptKey(const QString& source, double size, const QWidget* view) const {
  return QString::number(avatarDecodeEdge(size, view->devicePixelRatioF()).value_or(0)) + u'|' + source;
}

std::optional<QImage> RowPictures::pictureOf(const QString& source, double size, const QWidget* view) const {
  const int edge = avatarDecodeEdge(size, view->devicePixelRatioF()).value_or(0);
  const QString kept = keptKey(source, size, view);
  const auto hit = pictures_.constFind(kept);
  if (hit != pictures_.cend()) return *hit;
  const std::shared_ptr<AvatarImages> images = avatarImagesOf(view);
  if (!images || !thumbOf_) return std::nullopt;
  const std::optional<RowThumb> thumb = thumbOf_(source, thumbSize_, images->urlBases());
  if (!thumb) return std::nullopt;
  if (auto cached = images->cached(thumb->url, thumb->cacheKey, edge)) {
    keep(kept, *cached);
    return *cached;
  }
  if (requested_.contains(kept)) return std::nullopt;
  if (requested_.size() >= kKept) requested_.clear();
  requested_.insert(kept);
  loading_.insert(kept);
  auto* self = const_cast<RowPictures*>(this);
  std::function<void(QImage)> done = [self, kept](QImage image) {
    self->loading_.remove(kept);
    if (image.isNull()) return;     // stays asked: not again for this list
    self->requested_.remove(kept);  // asked again should it be dropped later
    self->keep(kept, std::move(image));
    if (self->onArrived_) self->onArrived_();
  };
  foundation::spawn(
      loadRowPicture(images, thumb->url, thumb->cacheKey, edge, lifetime_.token(), std::move(done)),
      QStringLiteral("[RowPictures]"));
  return std::nullopt;
}

bool RowPictures::paintPicture(QPainter& p, const QPainterPath& shape, const QRectF& box,
                               const QString& source, const QWidget* view) const {
  const PictureFrame frame{.box = box, .clip = shape};
  if (source.trimmed().isEmpty()) return halvoren::paintPicture(p, frame, nullptr);
  const double side = std::max(box.width(), box.height());
  const std::optional<QImage> picture = pictureOf(source, side, view);
  return halvoren::paintPicture(
      p, frame, picture ? &*picture : nullptr,
      loading_.contains(keptKey(source, side, view)) ? PictureState::loading : PictureState::placeholder);
}

bool RowPictures::paintAvatar(QPainter& p, const QPainterPath& shape, const QRectF& box,
                              const RowAvatar& avatar, const QWidget* view) const {
  const auto initials = [&] {
    p.fillPath(shape, halvorenAccentColor(view, avatar.seed));
    const PictureOfAName picture(p);
    drawText(p, box, avatar.initials, kitFont(view, avatarInitialsStyle(box.width())),
             kitColors(view).onColor, {.maxLines = 1, .alignment = Qt::AlignCenter, .wrap = false});
  };
  if (!avatar.url) {
    halvoren::paintPicture(p, PictureFrame{.box = box, .clip = shape}, nullptr, PictureState::placeholder,
                           initials);
    return false;
  }
  if (paintPicture(p, shape, box, *avatar.url, view)) return true;
  initials();
  return false;
}

}  // namespace halvoren
