#include "app/features/ideas/presentation/widgets/idea_attachments_view.h"

#include "app/core/storage/media_cache/media_file_cache_providers.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/media/picture_painting.h"
#include "app/features/ideas/presentation/widgets/ideas_glyphs.h"
#include "app/l10n/ideas_board_strings.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/spawn.h"
#include "foundation/ports/desktop_url_launcher.h"

#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr double kTileRatio = 1.6;
constexpr double kTileRadius = 12;
constexpr int kTileGap = 8;
// Decoded at most this wide (device pixels): the column is never wider than the detail pane.
constexpr int kDecodeCap = 1600;

class ImageTile : public QWidget {
 public:
  ImageTile(foundation::ProviderContainer& container, QString url, QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    spinner_ = new Spinner(this);
    setAccessibleDescription(u"loading"_s);
    std::shared_ptr<ImageLoader> loader = container.read(imageLoaderProvider);
    if (!loader || url.isEmpty()) {
      fail();
      return;
    }
    // A tile built again (the page of a card after a vote) shows a decoded image at once.
    if (std::optional<QImage> hit = loader->cached(mediaCacheImage(url), kDecodeCap); hit && !hit->isNull()) {
      image_ = std::move(*hit);
      spinner_->hide();
      setAccessibleDescription(u"image"_s);
      return;
    }
    foundation::spawn(load(loader, std::move(url)), u"[Ideas]"_s);
  }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int w) const override {
    if (!image_.isNull() && image_.width() > 0)
      return int(std::ceil(double(w) * image_.height() / image_.width()));
    return int(std::ceil(w / kTileRatio));
  }
  QSize sizeHint() const override { return QSize(320, heightForWidth(320)); }

 protected:
  void resizeEvent(QResizeEvent*) override {
    spinner_->move((width() - spinner_->width()) / 2, (height() - spinner_->height()) / 2);
  }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPainterPath shape = roundedRect(QRectF(rect()), kTileRadius);
    p.setClipPath(shape);
    // Covers the tile: scaled to its width, centred, cut where it overflows.
    if (paintPicture(p, PictureFrame{.box = QRectF(rect()), .painterClips = true}, &image_,
                     failed_ ? PictureState::placeholder : PictureState::loading,
                     [&] { p.fillPath(shape, kitColors(this).fillTertiary); }))
      return;
    if (failed_) {
      paintIcon(p, QRectF(rect()), IdeasGlyphs::image, 36, colors(this).textSecondary);
    }
  }

 private:
  QCoro::Task<> load(std::shared_ptr<ImageLoader> loader, QString url) {
    auto alive = lifetime_.token();
    try {
      QImage image = co_await loader->load(mediaCacheImage(url), kDecodeCap);
      if (!alive) co_return;
      if (image.isNull()) {
        fail();
        co_return;
      }
      image_ = std::move(image);
      spinner_->hide();
      setAccessibleDescription(u"image"_s);
      updateGeometry();
      update();
    } catch (...) {
      if (alive) fail();
    }
  }
  void fail() {
    failed_ = true;
    spinner_->hide();
    setAccessibleDescription(u"failed"_s);
    update();
  }

  Spinner* spinner_ = nullptr;
  QImage image_;
  bool failed_ = false;
  foundation::Lifetime lifetime_;
};

class VideoTile : public TapTarget {
 public:
  VideoTile(std::shared_ptr<foundation::UrlLauncher> launcher, QString url, QWidget* parent)
      : TapTarget(parent), launcher_(std::move(launcher)), url_(std::move(url)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(IdeasBoardStrings::of(parent).ideasBoardOpenVideo());
    setAccessibleDescription(u"video"_s);
    setOnTap([this] { open(); });
  }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int w) const override { return int(std::ceil(w / kTileRatio)); }
  QSize sizeHint() const override { return QSize(320, heightForWidth(320)); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = roundedRect(QRectF(rect()), kTileRadius);
    p.fillPath(shape, kitColors(this).neutralDeep);
    const QColor white(Qt::white);
    const QFont font = kitFont(this, TextStyles::calloutSemibold);
    const double icon = 44;
    const double textH = QFontMetricsF(font).height();
    const double top = (height() - icon - 8 - textH) / 2;
    paintIcon(p, QRectF(0, top, width(), icon), IdeasGlyphs::play, icon, white, IconStyle::fill);
    drawText(p, QRectF(8, top + icon + 8, width() - 16, textH + 1),
             IdeasBoardStrings::of(this).ideasBoardOpenVideo(), font, white,
             {.maxLines = 1, .alignment = Qt::AlignHCenter, .wrap = false});
    paintInk(p, shape);
  }

 private:
  void open() {
    // Never a message: an address that cannot be opened is simply not opened.
    if (!launcher_ || !isOpenableVideoUrl(url_)) return;
    launcher_->launch(QUrl(url_, QUrl::StrictMode));
  }

  std::shared_ptr<foundation::UrlLauncher> launcher_;
  QString url_;
};

}  // namespace

bool isOpenableVideoUrl(const QString& url) {
  const QUrl parsed(url, QUrl::StrictMode);
  return parsed.isValid() && parsed.scheme().compare(u"https"_s, Qt::CaseInsensitive) == 0 &&
         !parsed.host().isEmpty();
}

const foundation::Provider<std::shared_ptr<foundation::UrlLauncher>> ideaVideoLauncherProvider =
    foundation::Provider<std::shared_ptr<foundation::UrlLauncher>>::keepAlive(
        u"ideaVideoLauncherProvider"_s, [](foundation::Ref&) -> std::shared_ptr<foundation::UrlLauncher> {
          return std::make_shared<foundation::DesktopUrlLauncher>();
        });

IdeaAttachmentsView::IdeaAttachmentsView(foundation::ProviderContainer& container,
                                         QList<IdeaAttachmentItem> items, QWidget* parent)
    : QWidget(parent), items_(std::move(items)) {
  setObjectName(u"idea-attachments"_s);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(kTileGap);
  std::shared_ptr<foundation::UrlLauncher> launcher;
  for (qsizetype i = 0; i < items_.size(); ++i) {
    const IdeaAttachmentItem& item = items_.at(i);
    QWidget* tile = nullptr;
    if (item.isVideo) {
      if (!launcher) launcher = container.read(ideaVideoLauncherProvider);
      tile = new VideoTile(launcher, item.url, this);
    } else {
      tile = new ImageTile(container, item.url, this);
    }
    tile->setObjectName(u"idea-attachment-"_s + QString::number(i));
    column->addWidget(tile);
  }
}

}  // namespace halvoren
