#include "app/features/chat/presentation/post_composer/post_media_tile.h"

#include "app/core/storage/media_cache/image_loader.h"
#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/media/picture_painting.h"
#include "app/features/chat/presentation/composer/composer_glyphs.h"
#include "app/l10n/chat_post_composer_strings.h"

#include "foundation/async/worker_pool.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr double kPostTileRadius = 10;
constexpr int kPostBadgeSize = 22;

class PostRemoveBadge : public TapTarget {
 public:
  explicit PostRemoveBadge(QWidget* parent) : TapTarget(parent) {
    setFixedSize(kPostBadgeSize, kPostBadgeSize);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath circle;
    circle.addEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    p.fillPath(circle, withOpacity(QColor(Qt::black), 0.62));
    p.setPen(QPen(QColor(Qt::white), 1.2));
    p.drawPath(circle);
    paintIcon(p, rect(), Icons::x, 12, QColor(Qt::white), IconStyle::bold);
  }
};

}  // namespace

PostMediaTile::PostMediaTile(const PendingMedia& item, QSize size,
                             std::shared_ptr<foundation::WorkerPool> workers, QWidget* parent)
    : QWidget(parent), video_(item.isVideo) {
  setFixedSize(size);
  if (!workers || (video_ && !item.posterPath)) return;
  // Only a tile's worth of pixels is kept.
  const int maxSide = 2 * std::max({size.width(), size.height(), 320});
  std::function<QImage()> work;
  if (video_) {
    work = [path = *item.posterPath, maxSide] { return ImageLoader::decodeFile(path, maxSide); };
  } else if (item.bytes && !item.bytes->isEmpty()) {
    work = [bytes = *item.bytes, maxSide] { return ImageLoader::decode(bytes, maxSide); };
  } else {
    work = [path = item.path, maxSide] { return ImageLoader::decodeFile(path, maxSide); };
  }
  workers->post<QImage>(this, std::move(work), [this](foundation::WorkerResult<QImage> result) {
    if (!result.value || result.value->isNull()) return;
    image_ = std::move(*result.value);
    update();
    if (onPicture_) onPicture_();
  });
}

std::optional<double> PostMediaTile::aspect() const {
  if (image_.isNull() || image_.width() <= 0) return std::nullopt;
  return double(image_.height()) / image_.width();
}

void PostMediaTile::setOnRemove(std::function<void()> onRemove) {
  if (!remove_) {
    remove_ = new PostRemoveBadge(this);
    remove_->setObjectName(objectName() + u"-remove"_s);
    remove_->setToolTip(ChatPostComposerStrings::of(this).postComposerRemove());
  }
  remove_->setOnTap(std::move(onRemove));
  resizeEvent(nullptr);
}

void PostMediaTile::resizeEvent(QResizeEvent*) {
  if (remove_) {
    remove_->setObjectName(objectName() + u"-remove"_s);
    remove_->move(width() - kPostBadgeSize - 3, 3);
    remove_->raise();
  }
}

void PostMediaTile::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()), kPostTileRadius, kPostTileRadius);
  p.setClipPath(shape);
  paintPicture(p, PictureFrame{.box = QRectF(rect()), .painterClips = true}, &image_,
               PictureState::placeholder, [&] { p.fillPath(shape, kitColors(this).fillSecondary); });
  if (video_) {
    const double d = std::min(40.0, std::min(width(), height()) * 0.5);
    const QRectF disc((width() - d) / 2, (height() - d) / 2, d, d);
    QPainterPath circle;
    circle.addEllipse(disc);
    p.fillPath(circle, withOpacity(QColor(Qt::black), 0.5));
    paintIcon(p, disc, composer_glyphs::play, d * 0.5, QColor(Qt::white), IconStyle::fill);
  }
}

}  // namespace halvoren
