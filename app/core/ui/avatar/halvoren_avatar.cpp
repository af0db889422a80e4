#include "app/core/ui/avatar/halvoren_avatar.h"

#include "app/core/motion/hero_flight.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/avatar/avatar_colors.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/media/avatar_images.h"
#include "app/core/ui/media/avatar_viewer_screen.h"
#include "app/core/ui/media/picture_painting.h"
#include "app/core/utils/initials.h"
#include "app/l10n/kit_strings.h"

#include "foundation/async/spawn.h"

#include <QtCore/QUuid>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace halvoren {

namespace {

constexpr double kDot = 7;
constexpr double kDotRing = 1.5;
constexpr double kDotInset = 1.5;

// Where the picture is drawn, inside the ring.
QRectF pictureBox(double ringWidth, double size) { return QRectF(ringWidth, ringWidth, size, size); }

}  // namespace

HalvorenAvatar::HalvorenAvatar(QString name, qint64 colorSeed, double size, QWidget* parent)
    : TapTarget(parent),
      name_(std::move(name)),
      colorSeed_(colorSeed),
      size_(size),
      ownTag_(QUuid::createUuid().toString(QUuid::WithoutBraces)) {
  setObjectName(QStringLiteral("halvoren-avatar"));
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  HeroFlight::tagElement(this, transitionTag());
  updateInteraction();
}

void HalvorenAvatar::setName(const QString& name) {
  name_ = name;
  update();
}

void HalvorenAvatar::setInitials(std::optional<QString> initials) {
  initials_ = std::move(initials);
  update();
}

void HalvorenAvatar::setAvatarUrl(std::optional<QString> avatarUrl) {
  if (avatarUrl == avatarUrl_) return;
  avatarUrl_ = std::move(avatarUrl);
  updateInteraction();
  reload();
}

void HalvorenAvatar::setPhoto(std::optional<QImage> photo) {
  photo_ = std::move(photo);
  updateInteraction();
  reload();
}

void HalvorenAvatar::setColorSeed(qint64 seed) {
  colorSeed_ = seed;
  update();
}

void HalvorenAvatar::setColor(std::optional<QColor> color) {
  color_ = std::move(color);
  update();
}

void HalvorenAvatar::setSize(double size) {
  size_ = size;
  updateGeometry();
  reload();
}

void HalvorenAvatar::setThumbSize(int thumbSize) {
  if (thumbSize == thumbSize_) return;
  thumbSize_ = thumbSize;
  reload();
}

void HalvorenAvatar::setOnline(bool online) {
  online_ = online;
  update();
}

void HalvorenAvatar::setRadius(std::optional<double> radius) {
  radius_ = radius;
  update();
}

void HalvorenAvatar::setOpensViewer(bool opensViewer) {
  opensViewer_ = opensViewer;
  updateInteraction();
}

void HalvorenAvatar::setHeroTag(std::optional<QString> heroTag) {
  heroTag_ = std::move(heroTag);
  HeroFlight::tagElement(this, transitionTag());
}

void HalvorenAvatar::setRing(std::optional<QColor> color, double width) {
  ringColor_ = std::move(color);
  ringWidth_ = std::max(0.0, width);
  updateGeometry();
  update();
}

QString HalvorenAvatar::shownInitials() const { return initials_.value_or(halvorenInitials(name_)); }

QColor HalvorenAvatar::backgroundColor() const {
  return color_.value_or(halvorenAccentColor(this, colorSeed_));
}

bool HalvorenAvatar::isViewable() const {
  return opensViewer_ && halvorenAvatarOpensViewer(avatarUrl_, photo_);
}

QString HalvorenAvatar::transitionTag() const { return heroTag_.value_or(ownTag_); }

HalvorenAvatar::Showing HalvorenAvatar::showing() const {
  if (photo_) return photo_->isNull() ? Showing::initials : Showing::photo;
  if (!thumbnail_.isNull()) return Showing::thumbnail;
  if (!lowRes_.isNull()) return Showing::placeholder;
  return Showing::initials;
}

QSize HalvorenAvatar::sizeHint() const {
  const int edge = static_cast<int>(std::ceil(size_ + 2 * ringWidth_));
  return QSize(edge, edge);
}

void HalvorenAvatar::updateInteraction() {
  const bool viewable = isViewable();
  // A plain avatar lets clicks through to the row or card it sits in.
  setAttribute(Qt::WA_TransparentForMouseEvents, !viewable);
  setFocusPolicy(viewable ? Qt::TabFocus : Qt::NoFocus);
  setAccessibleName(viewable ? KitStrings::of(this).kitAvatarOpenFullscreen() : name_);
  if (viewable) {
    setOnTap([this] { openViewer(); });
  } else {
    setOnTap(nullptr);
  }
}

void HalvorenAvatar::openViewer() {
  // The picture flies from here into the viewer's photo, and back here when the viewer closes: the avatar is
  // marked with its transition tag (HeroFlight::tagElement) for the viewer to find it.
  const Showing shown = showing();
  const QImage picture = shown == Showing::thumbnail     ? thumbnail_
                         : shown == Showing::placeholder ? lowRes_
                                                         : QImage();
  HeroFlight::launch({.source = this,
                      .box = pictureBox(ringWidth_, size_).toRect(),
                      .tag = transitionTag(),
                      .picture = picture,
                      .radius = radius_});
  // The viewer opens in the window's root overlay; a router route will take over this push.
  AvatarViewerScreen::open(this, AvatarViewerArgs{.avatarUrl = avatarUrl_.value_or(QString()),
                                                  .heroTag = transitionTag(),
                                                  .thumbSize = thumbSize_,
                                                  .label = name_});
}

void HalvorenAvatar::showEvent(QShowEvent* event) {
  TapTarget::showEvent(event);
  // A widget built before it joined a window could not find the window's images yet.
  if (!loadedOnce_) reload();
}

void HalvorenAvatar::reload() {
  ++generation_;
  loading_ = false;
  thumbnail_ = QImage();
  lowRes_ = QImage();
  update();
  if (photo_ || !avatarUrl_) return;
  const std::shared_ptr<AvatarImages> images = avatarImagesOf(this);
  if (!images) return;
  loadedOnce_ = true;
  const MediaUrlBases bases = images->urlBases();
  // An event's picture of a person (a speaker's photo) is an event media key with thumbnails of its own.
  const bool eventMedia = isEventMediaKey(avatarUrl_);
  const auto thumbUrl = [&](int size) {
    return eventMedia ? eventMediaThumbUrl(avatarUrl_, size, bases)
                      : contactAvatarThumbUrl(avatarUrl_, size, bases);
  };
  const auto cacheKey = [&](int size) {
    return eventMedia ? eventMediaCacheKey(avatarUrl_, size) : avatarCacheKey(avatarUrl_, size);
  };
  const auto url = thumbUrl(thumbSize_);
  if (!url) return;
  const auto key = cacheKey(thumbSize_);
  const int edge = avatarDecodeEdge(size_, devicePixelRatioF()).value_or(0);
  if (auto hit = images->cached(*url, key, edge)) {
    thumbnail_ = *hit;
    return;
  }
  if (thumbSize_ > kLowResThumbSize) {
    if (const auto lowUrl = thumbUrl(kLowResThumbSize)) {
      const auto lowKey = cacheKey(kLowResThumbSize);
      if (auto hit = images->cached(*lowUrl, lowKey, edge)) {
        lowRes_ = *hit;
      } else {
        foundation::spawn(load(images, *lowUrl, lowKey, edge, true, generation_), QStringLiteral("[Avatar]"));
      }
    }
  }
  loading_ = true;
  foundation::spawn(load(images, *url, key, edge, false, generation_), QStringLiteral("[Avatar]"));
}

QCoro::Task<> HalvorenAvatar::load(std::shared_ptr<AvatarImages> images, QString url,
                                   std::optional<QString> key, int edge, bool lowRes, quint64 generation) {
  auto alive = lifetime_.token();
  QImage image;
  bool failed = false;
  try {
    image = co_await images->load(url, key, edge);
  } catch (const std::exception&) {
    failed = true;
  }
  if (!alive || generation != generation_) co_return;
  if (!lowRes) loading_ = false;
  if (failed || image.isNull()) {
    // A failed thumbnail shows the initials, not a stale low-resolution picture.
    if (!lowRes) lowRes_ = QImage();
  } else if (lowRes) {
    if (thumbnail_.isNull()) lowRes_ = image;
  } else {
    thumbnail_ = image;
    lowRes_ = QImage();
  }
  update();
}

void HalvorenAvatar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRectF box = pictureBox(ringWidth_, size_);
  if (ringWidth_ > 0) {
    p.setPen(Qt::NoPen);
    p.setBrush(ringColor_.value_or(kitColors(this).bgPrimary));
    p.drawEllipse(QRectF(0, 0, size_ + 2 * ringWidth_, size_ + 2 * ringWidth_));
  }
  const QPainterPath shape = radius_ ? roundedRect(box, *radius_) : [&] {
    QPainterPath circle;
    circle.addEllipse(box);
    return circle;
  }();

  const Showing shown = showing();
  const QImage* image = shown == Showing::photo       ? &*photo_
                        : shown == Showing::thumbnail ? &thumbnail_
                                                      : nullptr;
  paintPicture(p, PictureFrame{.box = box, .clip = shape}, image,
               loading_ ? PictureState::loading : PictureState::placeholder, [&] {
                 p.save();
                 p.setClipPath(shape);
                 if (shown == Showing::placeholder) {
                   // The low-resolution stand-in while the thumbnail is on its way.
                   p.drawImage(pictureTarget(QSizeF(lowRes_.size()), box, PictureFit::cover), lowRes_);
                 } else {
                   p.fillPath(shape, backgroundColor());
                   const PictureOfAName picture(p);
                   initialsText_.draw(p, box, shownInitials(), kitFont(this, avatarInitialsStyle(size_)),
                                      kitColors(this).onColor,
                                      {.maxLines = 1, .alignment = Qt::AlignCenter, .wrap = false});
                 }
                 p.restore();
               });

  if (online_) {
    const double outer = kDot + 2 * kDotRing;
    const QRectF ring(box.right() - kDotInset - outer, box.bottom() - kDotInset - outer, outer, outer);
    const auto k = kitColors(this);
    p.setPen(Qt::NoPen);
    p.setBrush(k.bgPrimary);
    p.drawEllipse(ring);
    p.setBrush(k.green);
    p.drawEllipse(ring.adjusted(kDotRing, kDotRing, -kDotRing, -kDotRing));
  }
}

}  // namespace halvoren
