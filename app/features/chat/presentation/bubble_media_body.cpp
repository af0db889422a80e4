// The picture body: the photos and videos of a message as a mosaic of tiles, each a tinted placeholder until
// its picture is decoded (off the UI thread, through the bubble image source), videos with a play mark and
// their duration.
#include "app/core/storage/media_cache/media_cache_keys.h"
#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/kit_palette.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/media/picture_painting.h"
#include "app/features/chat/domain/chat_media_proxy.h"
#include "app/features/chat/presentation/bubble_body.h"
#include "app/features/chat/presentation/bubble_image_source.h"
#include "app/features/chat/presentation/media_mosaic_layout.h"
#include "app/features/chat/presentation/video_marks.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QWidget>

#include <cmath>

namespace halvoren {

namespace {

struct GridItem {
  QString url;
  std::optional<QString> cacheKey;
  std::optional<double> aspectRatio;
  bool isVideo = false;
  qint64 durationMs = 0;
};

std::optional<double> ratioOf(std::optional<qint64> w, std::optional<qint64> h) {
  if (!w || !h || *w < 1 || *h < 1) return std::nullopt;
  return double(*w) / double(*h);
}

GridItem pictureItem(const ChatAttachment& a, const ChatMediaProxy* proxy, bool single) {
  GridItem item;
  item.aspectRatio = ratioOf(a.width, a.height);
  if (a.localPath && !a.localPath->isEmpty()) {
    item.url = *a.localPath;
    return item;
  }
  if (proxy) item.url = (single ? proxy->imagePreview(a) : proxy->imageGrid(a)).value_or(QString());
  item.cacheKey =
      mediaCacheKeyFor(a.mediaUploadId, single ? MediaCacheVariant::preview : MediaCacheVariant::grid);
  return item;
}

GridItem videoItem(const ChatMessage& m, const ChatAttachment& video, const ChatMediaProxy* proxy) {
  GridItem item;
  item.isVideo = true;
  item.durationMs = video.durationMs.value_or(0);
  const auto poster = m.posterFor(video.mediaUploadId);
  item.aspectRatio = ratioOf(video.width, video.height);
  if (!item.aspectRatio && poster) item.aspectRatio = ratioOf(poster->width, poster->height);
  if (video.localPosterPath && !video.localPosterPath->isEmpty()) {
    item.url = *video.localPosterPath;
  } else if (poster) {
    if (proxy) item.url = proxy->imageGrid(*poster).value_or(QString());
    item.cacheKey = mediaCacheKeyFor(poster->mediaUploadId, MediaCacheVariant::poster);
  }
  return item;
}

QList<GridItem> gridItemsOf(const ChatMessage& m, const ChatMediaProxy* proxy) {
  QList<GridItem> items;
  if (const auto* video = std::get_if<VideoContent>(&m.content)) {
    GridItem item;
    item.isVideo = true;
    item.durationMs = video->durationMs;
    item.aspectRatio = ratioOf(video->width, video->height);
    if (const auto local = m.videoPosterLocalPath(); local && !local->isEmpty()) {
      item.url = *local;
    } else {
      if (proxy) item.url = proxy->videoPoster(m).value_or(QString());
      if (const auto poster = m.videoPosterAttachment())
        item.cacheKey = mediaCacheKeyFor(poster->mediaUploadId, MediaCacheVariant::poster);
    }
    items.append(item);
  } else if (std::holds_alternative<AlbumContent>(m.content)) {
    for (const auto& a : m.albumItems())
      items.append(a.isVideo() ? videoItem(m, a, proxy) : pictureItem(a, proxy, false));
  } else {
    const auto images = m.imageAttachments();
    for (const auto& a : images) items.append(pictureItem(a, proxy, images.size() == 1));
  }
  return items;
}

class MediaBody : public BubbleBody {
 public:
  explicit MediaBody(const BubbleBodyInputs& in)
      : items_(gridItemsOf(in.message, in.proxy.get())), mediaHeight_(in.mediaHeight), images_(in.images) {}

  bool isEdgeMedia() const override { return true; }

  QSizeF layOut(double maxWidth, const QWidget* view) override {
    view_ = view;
    QList<double> ratios;
    for (const auto& item : items_) ratios.append(item.aspectRatio.value_or(1.0));
    tiles_ = mosaicLayout(ratios, maxWidth, std::max(mediaHeight_, maxWidth * 4 / 3));
    if (tiles_.isEmpty() && !items_.isEmpty())
      tiles_ = {MosaicTile{0, QRectF(0, 0, maxWidth, maxWidth * 0.75)}};
    const QSizeF size = mosaicSize(tiles_);
    return {maxWidth, size.height()};
  }

  void paint(QPainter& p, QPointF at, const BubblePaint& paint) const override {
    const auto k = kitColors(paint.view);
    const double dpr = paint.view ? paint.view->devicePixelRatioF() : 1.0;
    for (const auto& tile : tiles_) {
      const QRectF box = tile.rect.translated(at);
      const GridItem& item = items_[tile.index];
      std::optional<QImage> image;
      if (images_ && !item.url.isEmpty()) {
        QPointer<QWidget> target = const_cast<QWidget*>(paint.view);
        image = images_->image(item.url, item.cacheKey,
                               int(std::ceil(std::max(box.width(), box.height()) * dpr)), [target] {
                                 if (target) target->update();
                               });
      }
      // A tile asked for is on its way until its picture is decoded.
      paintPicture(p, PictureFrame{.box = box}, image ? &*image : nullptr,
                   item.url.isEmpty() || !images_ ? PictureState::placeholder : PictureState::loading,
                   [&] { p.fillRect(box, withOpacity(k.labelPrimary, 0.08)); });
      if (item.isVideo) paintVideoMarks(p, box, item, paint.view);
    }
  }

  QString partAt(QPointF pos) const override {
    for (const auto& tile : tiles_)
      if (tile.rect.contains(pos)) return QStringLiteral("media:") + QString::number(tile.index);
    return {};
  }

 private:
  static void paintVideoMarks(QPainter& p, const QRectF& box, const GridItem& item, const QWidget* view) {
    paintVideoPlayGlyph(p, box.center(), 44);
    paintVideoDurationChip(p, box.topLeft() + QPointF(6, 6), item.durationMs, view);
  }

  QList<GridItem> items_;
  double mediaHeight_;
  std::shared_ptr<BubbleImageSource> images_;
  QList<MosaicTile> tiles_;
  const QWidget* view_ = nullptr;
};

}  // namespace

std::unique_ptr<BubbleBody> makeMediaBody(const BubbleBodyInputs& inputs) {
  return std::make_unique<MediaBody>(inputs);
}

}  // namespace halvoren
