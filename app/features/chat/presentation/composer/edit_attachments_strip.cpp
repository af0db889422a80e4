#include "app/features/chat/presentation/composer/edit_attachments_strip.h"

#include "app/core/storage/media_cache/media_cache_keys.h"
#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/media/picture_painting.h"
#include "app/features/chat/presentation/bubble_image_source.h"
#include "app/features/chat/presentation/composer/composer_glyphs.h"

#include <QtCore/QPointer>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

namespace halvoren {

namespace {
constexpr int kStripTile = 56;
constexpr int kStripGap = 8;
constexpr int kStripInset = 16;
constexpr int kStripTop = 8;
}  // namespace

bool isRemovableAttachment(const ChatAttachment& a) {
  return a.mediaUploadId.has_value() && (a.kind == chat_media_kind::image ||
                                         a.kind == chat_media_kind::video || a.kind == chat_media_kind::file);
}

bool hasRemovableAttachments(const QList<ChatAttachment>& attachments) {
  return std::any_of(attachments.begin(), attachments.end(), isRemovableAttachment);
}

QList<ChatAttachment> removableAttachments(const QList<ChatAttachment>& attachments) {
  QList<ChatAttachment> out;
  for (const ChatAttachment& a : attachments)
    if (isRemovableAttachment(a)) out.append(a);
  return out;
}

std::optional<ChatAttachment> posterFor(const ChatAttachment& video,
                                        const QList<ChatAttachment>& attachments) {
  if (!video.isVideo()) return std::nullopt;
  QList<ChatAttachment> posters;
  for (const ChatAttachment& a : attachments)
    if (a.kind == chat_media_kind::videoPoster && a.mediaUploadId && !a.deleted) posters.append(a);
  if (posters.isEmpty()) return std::nullopt;
  if (video.posterMediaUploadId) {
    for (const ChatAttachment& p : posters)
      if (p.mediaUploadId == video.posterMediaUploadId) return p;
  }
  if (posters.size() == 1) return posters.first();
  return std::nullopt;
}

EditAttachmentsStrip::EditAttachmentsStrip(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("edit-attachments-strip"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void EditAttachmentsStrip::setImages(std::shared_ptr<BubbleImageSource> images,
                                     std::optional<ChatMediaProxy> proxy) {
  images_ = std::move(images);
  proxy_ = std::move(proxy);
  update();
}

void EditAttachmentsStrip::setAttachments(QList<ChatAttachment> attachments, QSet<qint64> removedIds,
                                          std::function<void(qint64)> onToggle) {
  all_ = std::move(attachments);
  tiles_ = removableAttachments(all_);
  removed_ = std::move(removedIds);
  onToggle_ = std::move(onToggle);
  setFixedHeight(tiles_.isEmpty() ? 0 : kStripTop + kStripTile);
  updateGeometry();
  update();
}

void EditAttachmentsStrip::setLabels(const QString& removeLabel, const QString& restoreLabel) {
  removeLabel_ = removeLabel;
  restoreLabel_ = restoreLabel;
}

bool EditAttachmentsStrip::isRemoved(int k) const {
  return k >= 0 && k < tiles_.size() && removed_.contains(*tiles_[k].mediaUploadId);
}

QString EditAttachmentsStrip::tileLabel(int k) const {
  return (isRemoved(k) ? restoreLabel_ : removeLabel_) + QLatin1Char(' ') + QString::number(k + 1);
}

void EditAttachmentsStrip::tapTile(int k) {
  if (k < 0 || k >= tiles_.size() || !onToggle_) return;
  onToggle_(*tiles_[k].mediaUploadId);
}

std::optional<ChatAttachment> EditAttachmentsStrip::previewSource(int k) const {
  if (k < 0 || k >= tiles_.size()) return std::nullopt;
  const ChatAttachment& tile = tiles_[k];
  std::optional<ChatAttachment> source = tile.isVideo() ? posterFor(tile, all_) : std::optional(tile);
  if (!source || !source->hasThumbnail() || source->deleted) return std::nullopt;
  if (!proxy_ || !proxy_->imageGrid(*source)) return std::nullopt;
  return source;
}

QSize EditAttachmentsStrip::sizeHint() const {
  if (tiles_.isEmpty()) return {0, 0};
  return {kStripInset * 2 + static_cast<int>(tiles_.size()) * (kStripTile + kStripGap),
          kStripTop + kStripTile};
}

QRectF EditAttachmentsStrip::tileBox(int k) const {
  return QRectF(kStripInset + k * (kStripTile + kStripGap), kStripTop, kStripTile, kStripTile);
}

void EditAttachmentsStrip::mousePressEvent(QMouseEvent* event) {
  for (int k = 0; k < tiles_.size(); ++k) {
    if (tileBox(k).contains(event->position())) return tapTile(k);
  }
}

void EditAttachmentsStrip::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const auto c = colors(this);
  const auto k = kitColors(this);
  QPointer<EditAttachmentsStrip> self(this);
  for (int i = 0; i < tiles_.size(); ++i) {
    const QRectF box = tileBox(i);
    const bool removed = isRemoved(i);
    const QPainterPath clip = roundedRect(box, 10);
    p.save();
    p.setOpacity(removed ? 0.35 : 1.0);
    p.setClipPath(clip);
    std::optional<QImage> image;
    const std::optional<ChatAttachment> source = previewSource(i);
    if (source && images_) {
      image = images_->image(*proxy_->imageGrid(*source),
                             mediaCacheKeyFor(source->mediaUploadId, MediaCacheVariant::grid), kStripTile * 2,
                             [self] {
                               if (self) self->update();
                             });
    }
    if (paintPicture(p, PictureFrame{.box = box, .painterClips = true}, image ? &*image : nullptr,
                     source && images_ ? PictureState::loading : PictureState::placeholder)) {
      if (tiles_[i].isVideo()) paintIcon(p, box, composer_glyphs::play, 16, c.background, IconStyle::fill);
    } else {
      p.fillRect(box, k.neutralLight);
      const char32_t glyph = tiles_[i].kind == chat_media_kind::video  ? composer_glyphs::video
                             : tiles_[i].kind == chat_media_kind::file ? composer_glyphs::file
                                                                       : composer_glyphs::image;
      paintIcon(p, box, glyph, 20, k.gray);
    }
    p.restore();
    // The badge at the top right: restore once removed, a cross otherwise.
    const QRectF badge(box.right() - 20, box.top() + 2, 18, 18);
    QPainterPath disc;
    disc.addEllipse(badge);
    p.fillPath(disc, withOpacity(c.background, 0.85));
    paintIcon(p, badge, removed ? composer_glyphs::restore : composer_glyphs::cross, 14, k.labelPrimary,
              IconStyle::bold);
  }
}

}  // namespace halvoren
