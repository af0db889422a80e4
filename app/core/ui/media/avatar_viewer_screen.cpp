#include "app/core/ui/media/avatar_viewer_screen.h"

#include "app/core/motion/hero_flight.h"
#include "app/core/motion/widget_clock.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/ui/common/accessible_dialog.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/media/avatar_images.h"
#include "app/core/ui/media/drag_to_dismiss.h"
#include "app/core/ui/media/picture_painting.h"
#include "app/core/ui/media/zoomable_photo_view.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/core/ui/overlay/modal_route.h"
#include "app/l10n/kit_strings.h"

#include "foundation/async/spawn.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QGraphicsOpacityEffect>

#include <cmath>

using namespace std::chrono_literals;

namespace halvoren {

namespace {

constexpr int kMaxEdge = 2048;
constexpr int kEdgeStep = 512;
constexpr int kCloseSize = 44;
constexpr int kCloseInset = 8;
constexpr double kCloseGlyph = 24;
constexpr double kMessagePadding = 24;
constexpr TextStyle kMessageStyle{17, QFont::Normal, -0.43};
// The photo's corners: square, where the avatar's picture lands as it grows from its circle.
constexpr double kPhotoRadius = 0;

// The close button: a white cross that fades out and takes no taps while the photo is dragged.
class ViewerCloseButton : public TapTarget {
 public:
  explicit ViewerCloseButton(QWidget* parent) : TapTarget(parent), fade_(clockOf(parent), 150ms) {
    setObjectName(QStringLiteral("avatar-viewer-close"));
    setToolTip(KitStrings::of(parent).kitClose());
    setAccessibleName(toolTip());
    setFixedSize(kCloseSize, kCloseSize);
    fade_.setOnTick([this] { update(); });
  }

  void setHidden(bool hidden) {
    setAttribute(Qt::WA_TransparentForMouseEvents, hidden);
    if (hidden) {
      fade_.forward();
    } else {
      fade_.reverse();
    }
  }
  double opacity() const { return 1.0 - fade_.value(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(opacity());
    paintInk(p, pillPath(QRectF(rect())));
    paintIcon(p, QRectF(rect()), Icons::x, kCloseGlyph, Qt::white);
  }

 private:
  ClockAnimation fade_;
};

// The thumbnail fitted inside the screen and, after a failure, a message; a tap anywhere closes the viewer.
class ViewerPlaceholder : public TapTarget {
 public:
  ViewerPlaceholder(QImage thumbnail, std::optional<QString> message, QWidget* parent)
      : TapTarget(parent), thumbnail_(std::move(thumbnail)), message_(std::move(message)) {
    setObjectName(QStringLiteral("avatar-viewer-placeholder"));
    setCursor(Qt::ArrowCursor);
    // The close button is the keyboard's way out; the photo is only read.
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(parent->accessibleName());
  }

  void setThumbnail(QImage thumbnail) {
    thumbnail_ = std::move(thumbnail);
    update();
  }
  const std::optional<QString>& message() const { return message_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    paintPicture(p, PictureFrame{.box = QRectF(rect()), .fit = PictureFit::contain}, &thumbnail_);
    if (message_) {
      drawText(
          p, QRectF(rect()).adjusted(kMessagePadding, kMessagePadding, -kMessagePadding, -kMessagePadding),
          *message_, kitFont(this, kMessageStyle), Qt::white, {.maxLines = 0, .alignment = Qt::AlignCenter});
    }
  }

 private:
  QImage thumbnail_;
  std::optional<QString> message_;
};

}  // namespace

AvatarViewerScreen::AvatarViewerScreen(AvatarViewerArgs args, QWidget* parent)
    : QWidget(parent), args_(std::move(args)) {
  setObjectName(QStringLiteral("avatar-viewer"));
  // Read as a dialog under the name of whose photo it shows, in a modal route or on a page of its own, made
  // so before anything reads it (it is made without a parent for its page).
  setAccessibleDialog(this);
  setAccessibleName(args_.label);
  setFocusPolicy(Qt::StrongFocus);
  stage_ = new QWidget;
  stage_->setObjectName(QStringLiteral("avatar-viewer-photo"));
  stage_->setAccessibleName(args_.label);
  drag_ = new DragToDismiss(stage_, this);
  drag_->setCanStartDrag([this] {
    auto* photo = qobject_cast<ZoomablePhotoView*>(content_);
    return !photo || photo->isAtInitialScale();
  });
  drag_->setOnProgress([this](double progress) {
    dragProgress_ = progress;
    update();
  });
  drag_->setOnDragChanged([this](bool dragging) {
    dragging_ = dragging;
    static_cast<ViewerCloseButton*>(closeButton_)->setHidden(dragging);
  });
  drag_->setOnDismiss([this] { close(); });
  closeButton_ = new ViewerCloseButton(this);
  closeButton_->setOnTap([this] { close(); });
  closeButton_->raise();
}

AvatarViewerScreen::~AvatarViewerScreen() = default;

AvatarViewerScreen* AvatarViewerScreen::open(QWidget* context, AvatarViewerArgs args) {
  AppOverlay* overlay = AppOverlay::of(context);
  if (!overlay) return nullptr;
  auto* screen = new AvatarViewerScreen(std::move(args), overlay->window());
  // A modal route as sheets are: the keyboard stays inside it and goes back where it was, and Escape and
  // Ctrl+W close the viewer rather than the screen under it.
  auto* route = new ModalRoute(
      screen, [](QWidget* content, QSize area) { content->setGeometry(QRect(QPoint(), area)); });
  route->setObjectName(QStringLiteral("avatar-viewer-route"));
  route->setDimmed(false);  // the viewer darkens the window itself, less as the photo is dragged away
  route->setInitialFocus(screen->closeButton_);
  route->setCloseTransition([screen](std::function<void()> done) { screen->fadeOut(std::move(done)); });
  auto* effect = new QGraphicsOpacityEffect(screen);
  effect->setOpacity(0);
  screen->setGraphicsEffect(effect);
  screen->fade_ = std::make_unique<ClockAnimation>(clockOf(overlay->window()), 220ms, 160ms);
  screen->fade_->setOnTick([screen, effect] { effect->setOpacity(screen->fade_->value()); });
  screen->fade_->setOnStatus([screen](ClockAnimation::Status status) {
    // Drop the effect once opaque: it would cost a full offscreen pass on every frame of a drag or zoom.
    if (status == ClockAnimation::Status::completed) screen->setGraphicsEffect(nullptr);
  });
  route->open(overlay);
  screen->start();
  // The avatar that opened the viewer launched its picture; it lands where the photo shows.
  HeroFlight::land(HeroLanding{
      .destination = screen->stage_,
      .tag = screen->args_.heroTag,
      .box = [screen] { return screen->photoBox().translated(-screen->stage_->mapTo(screen, QPoint(0, 0))); },
      .radius = kPhotoRadius});
  screen->fade_->forward();
  return screen;
}

int AvatarViewerScreen::decodeEdgeFor(QSizeF size, double devicePixelRatio) {
  const double x = std::max(size.width(), size.height()) * devicePixelRatio;
  if (!std::isfinite(x) || x <= 0) return kMaxEdge;
  return std::min(kMaxEdge, static_cast<int>(std::ceil(x / kEdgeStep)) * kEdgeStep);
}

void AvatarViewerScreen::close() {
  if (closing_) return;
  // The route closes first (the keyboard goes back at once) and then has the viewer fade out.
  if (ModalRoute* route = ModalRoute::of(this); route && !route->isClosed()) {
    route->close();
    return;
  }
  closing_ = true;
  lifetime_.end();
  hide();
  deleteLater();
}

void AvatarViewerScreen::fadeOut(std::function<void()> done) {
  closing_ = true;
  lifetime_.end();
  flyBack();
  if (!fade_) return done();
  auto* effect = new QGraphicsOpacityEffect(this);
  effect->setOpacity(fade_->value());
  setGraphicsEffect(effect);
  fade_->setOnTick([this, effect] { effect->setOpacity(fade_->value()); });
  fade_->setOnStatus([done = std::move(done)](ClockAnimation::Status status) {
    if (status == ClockAnimation::Status::dismissed) done();
  });
  fade_->reverse();
}

// The photo flies back into the avatar it came from while the backdrop fades; it stays to fade with the
// backdrop when there is nothing to fly or the avatar is no longer wholly on screen.
void AvatarViewerScreen::flyBack() {
  const QImage& picture = photo_.isNull() ? thumbnail_ : photo_;
  if (picture.isNull() || args_.heroTag.isEmpty()) return;
  QWidget* avatar = HeroFlight::elementInView(window(), args_.heroTag);
  if (!avatar) return;
  if (!HeroFlight::launch({.source = this,
                           .box = photoBox(),
                           .tag = args_.heroTag,
                           .picture = picture,
                           .radius = kPhotoRadius})) {
    return;
  }
  HeroFlight::land(avatar, args_.heroTag);
  stage_->hide();
}

QRect AvatarViewerScreen::photoBox() const {
  if (auto* photo = qobject_cast<ZoomablePhotoView*>(content_)) {
    return photo->photoRect().toRect().translated(photo->mapTo(this, QPoint(0, 0)));
  }
  // The thumbnail is fitted inside the stage; an avatar's picture is square until it has come.
  const QSizeF picture = thumbnail_.isNull() ? QSizeF(1, 1) : thumbnail_.deviceIndependentSize();
  return pictureTarget(picture, QRectF(stage_->rect()), PictureFit::contain)
      .toRect()
      .translated(stage_->mapTo(this, QPoint(0, 0)));
}

void AvatarViewerScreen::start() {
  if (started_) return;
  started_ = true;
  const std::shared_ptr<AvatarImages> images = avatarImagesOf(this);
  if (!images) return showEmpty();
  const MediaUrlBases bases = images->urlBases();
  const auto originalUrl = avatarOriginalUrl(args_.avatarUrl, bases);
  if (!originalUrl) return showEmpty();
  const auto originalKey = avatarOriginalCacheKey(args_.avatarUrl);
  const int edge = decodeEdgeFor(window() ? QSizeF(window()->size()) : QSizeF(size()), devicePixelRatioF());
  if (auto hit = images->cached(*originalUrl, originalKey, edge)) return showPhoto(*hit);
  showPlaceholder(std::nullopt);
  if (const auto thumbUrl = contactAvatarThumbUrl(args_.avatarUrl, args_.thumbSize, bases)) {
    const auto thumbKey = avatarCacheKey(args_.avatarUrl, args_.thumbSize);
    if (auto hit = images->cached(*thumbUrl, thumbKey, 0)) {
      thumbnail_ = *hit;
      static_cast<ViewerPlaceholder*>(content_)->setThumbnail(thumbnail_);
    } else {
      foundation::spawn(loadThumbnail(images, *thumbUrl, thumbKey), QStringLiteral("[AvatarViewer]"));
    }
  }
  foundation::spawn(loadOriginal(images, *originalUrl, originalKey, edge), QStringLiteral("[AvatarViewer]"));
}

QCoro::Task<> AvatarViewerScreen::loadThumbnail(std::shared_ptr<AvatarImages> images, QString url,
                                                std::optional<QString> key) {
  auto alive = lifetime_.token();
  QImage image;
  try {
    image = co_await images->load(url, key, 0);
  } catch (const std::exception&) {
    // A missing thumbnail leaves the placeholder empty; the full-size load decides what else shows.
    co_return;
  }
  if (!alive || !photo_.isNull()) co_return;
  thumbnail_ = image;
  if (auto* placeholder = dynamic_cast<ViewerPlaceholder*>(content_)) placeholder->setThumbnail(thumbnail_);
}

QCoro::Task<> AvatarViewerScreen::loadOriginal(std::shared_ptr<AvatarImages> images, QString url,
                                               std::optional<QString> key, int edge) {
  auto alive = lifetime_.token();
  std::optional<QImage> image;
  try {
    image = co_await images->load(url, key, edge);
  } catch (const std::exception&) {
    image.reset();
  }
  if (!alive) co_return;
  if (image && !image->isNull()) {
    showPhoto(*image);
  } else {
    showPlaceholder(KitStrings::of(this).kitAvatarViewerFailed());
  }
}

void AvatarViewerScreen::showEmpty() { setContent(nullptr); }

void AvatarViewerScreen::showPlaceholder(std::optional<QString> message) {
  auto* placeholder = new ViewerPlaceholder(thumbnail_, std::move(message), stage_);
  placeholder->setOnTap([this] { close(); });
  setContent(placeholder);
}

void AvatarViewerScreen::showPhoto(const QImage& image) {
  photo_ = image;
  auto* photo = new ZoomablePhotoView(image, stage_);
  photo->setOnTap([this] { close(); });
  setContent(photo);
}

void AvatarViewerScreen::setContent(QWidget* content) {
  if (content_) content_->deleteLater();
  content_ = content;
  if (content_) {
    content_->setGeometry(stage_->rect());
    content_->show();
  }
}

void AvatarViewerScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(0, 0, 0, qRound(255 * backdropOpacity())));
}

void AvatarViewerScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  drag_->setGeometry(rect());
  if (content_) content_->setGeometry(QRect(QPoint(), size()));
  closeButton_->move(kCloseInset, kCloseInset);
  closeButton_->raise();
}

void AvatarViewerScreen::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace halvoren
