#include "app/features/chat/presentation/media_viewer/media_viewer_video_page.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/theme/text_styles.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/features/chat/application/video_chrome_controller.h"
#include "app/features/chat/presentation/video_marks.h"

#include "foundation/async/spawn.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

namespace halvoren {

namespace {
constexpr double kPlayGlyphSize = 64;
constexpr double kTextGap = 12;
constexpr double kChipInset = 8;
}  // namespace

MediaViewerVideoPage::MediaViewerVideoPage(MediaItem item, ViewerVideoControllerHost* host,
                                           std::shared_ptr<ViewerImages> images, VideoPageOptions options,
                                           QWidget* parent)
    : QWidget(parent),
      item_(std::move(item)),
      host_(host),
      images_(std::move(images)),
      options_(std::move(options)) {
  setObjectName(QStringLiteral("media-viewer-video-") + viewerItemKey(item_));
  chrome_ = std::make_unique<VideoChromeController>(clockOf(this), [this](bool visible) {
    update();
    if (options_.onChromeVisibilityChanged) options_.onChromeVisibilityChanged(visible);
  });
  if (host_) {
    if (auto prepared = host_->controllerFor(item_)) attach(prepared);
  }
  if (item_.posterUrl && !item_.posterUrl->isEmpty() && images_) {
    foundation::spawn(loadPoster(), QStringLiteral("[VID]"));
  }
}

MediaViewerVideoPage::~MediaViewerVideoPage() {
  if (player_) player_->setOnChanged({});
  chrome_->dispose();
}

bool MediaViewerVideoPage::isChromeVisible() const { return chrome_->isVisible(); }

void MediaViewerVideoPage::showChrome() { chrome_->show(); }

bool MediaViewerVideoPage::showsUnavailableText() const {
  return !(host_ && host_->canPlay()) && !options_.unavailableText.isEmpty();
}

QString MediaViewerVideoPage::shownText() const {
  if (failed_)
    return tooLarge_ && !options_.tooLargeText.isEmpty() ? options_.tooLargeText : options_.cannotPlayText;
  return showsUnavailableText() ? options_.unavailableText : QString();
}

QCoro::Task<> MediaViewerVideoPage::loadPoster() {
  auto alive = lifetime_.token();
  std::shared_ptr<ViewerImages> images = images_;
  const MediaItem item = item_;
  const QImage poster = co_await images->standIn(item);
  if (!alive) co_return;
  if (!poster.isNull()) poster_ = poster;  // a failed load keeps what was shown
  update();
}

void MediaViewerVideoPage::setCurrent(bool current, bool autoplay) {
  const bool was = current_;
  current_ = current;
  if (!current) {
    pause();
    return;
  }
  if (!was && autoplay)
    QMetaObject::invokeMethod(
        this, [this] { play(); }, Qt::QueuedConnection);
}

void MediaViewerVideoPage::setDragging(bool dragging) {
  if (dragging) pause();
}

void MediaViewerVideoPage::togglePlayback() {
  if (!current_) return;
  if (playing_) {
    pause();
  } else {
    play();
  }
}

void MediaViewerVideoPage::play() {
  if (!host_ || !host_->canPlay() || failed_) return;
  if (player_) {
    player_->play();
    chrome_->show();
    return;
  }
  if (starting_) return;
  foundation::spawn(startPlaying(), QStringLiteral("[VID]"));
}

QCoro::Task<> MediaViewerVideoPage::startPlaying() {
  auto alive = lifetime_.token();
  starting_ = true;
  const ViewerVideoControllerHost::PlayerFuture future = host_->ensure(item_);
  std::shared_ptr<foundation::VideoPlayer> player = co_await future;
  if (!alive) co_return;
  starting_ = false;
  if (!player) {
    failed_ = true;
    tooLarge_ = host_->isTooLargeToPlay(item_);
    update();
    co_return;
  }
  if (!current_) co_return;
  attach(player);
  player_->play();
  chrome_->show();
}

void MediaViewerVideoPage::pause() {
  if (player_) player_->pause();
}

void MediaViewerVideoPage::attach(std::shared_ptr<foundation::VideoPlayer> player) {
  player_ = std::move(player);
  player_->setOnChanged([this] { mirror(); });
  if (!surface_) {
    surface_ = player_->createSurface(this);
    surface_->setAttribute(Qt::WA_TransparentForMouseEvents);
    surface_->setGeometry(rect());
    surface_->lower();
    surface_->show();
  }
  mirror();
}

void MediaViewerVideoPage::mirror() {
  if (player_ && player_->hasFailed() && !failed_) {
    failed_ = true;
    update();
  }
  const bool playing = player_ && player_->isPlaying();
  if (playing == playing_) return;
  playing_ = playing;
  chrome_->setPlaying(playing);
  update();
}

void MediaViewerVideoPage::resizeEvent(QResizeEvent*) {
  if (surface_) surface_->setGeometry(rect());
}

void MediaViewerVideoPage::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !player_) return;
  if (chrome_->isVisible() || !playing_) {
    togglePlayback();
  } else {
    chrome_->show();
  }
}

void MediaViewerVideoPage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // Beneath the surface, which paints nothing until its first frame: the poster shows until then.
  if (!poster_.isNull()) {
    const QSizeF size = QSizeF(poster_.size()).scaled(QSizeF(this->size()), Qt::KeepAspectRatio);
    p.drawImage(QRectF(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size), poster_);
  }
  const bool chromeShown = chrome_->isVisible();
  if (!playing_) paintVideoPlayGlyph(p, QRectF(rect()).center(), kPlayGlyphSize);
  if (const QString text = shownText(); !text.isEmpty()) {
    const QFont font = kitFont(this, TextStyles::footnote);
    const double textW = std::min(textWidth(text, font) + 24, width() - 32.0);
    const QRectF pill(QPointF((width() - textW) / 2, height() / 2.0 + kPlayGlyphSize / 2 + kTextGap),
                      QSizeF(textW, 28));
    p.fillPath(pillPath(pill), QColor(0, 0, 0, 140));  // black at 55 %
    drawText(p, pill.adjusted(12, 0, -12, 0), text, font, Qt::white,
             {.maxLines = 1, .alignment = Qt::AlignCenter, .wrap = false});
  }
  if (chromeShown) paintVideoDurationChip(p, QPointF(kChipInset, kChipInset + 64), item_.durationMs, this);
}

}  // namespace halvoren
