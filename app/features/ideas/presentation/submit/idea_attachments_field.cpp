#include "app/features/ideas/presentation/submit/idea_attachments_field.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/media/picture_painting.h"
#include "app/l10n/ideas_submit_strings.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QGridLayout>

#include <numbers>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr char32_t kPlusGlyph = 0xE3D4;
constexpr char32_t kVideoGlyph = 0xE4DA;
constexpr char32_t kWarningGlyph = 0xE4E0;
constexpr double kTileRadius = 12;
constexpr int kPerRow = 4;
// Photos are decoded at twice the tile's side, so that they stay sharp on a high-density screen.
constexpr int kDecodedSide = 2 * IdeaAttachmentsField::kTile;

// A small round "x" at the tile's corner, reaching slightly outside it.
class RemoveButton : public TapTarget {
 public:
  explicit RemoveButton(QWidget* parent) : TapTarget(parent) { setFixedSize(24, 24); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 150));
    p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    paintIcon(p, QRectF(rect()), Icons::x, 12, Qt::white, IconStyle::bold);
  }
};

class AddTile : public TapTarget {
 public:
  explicit AddTile(QWidget* parent) : TapTarget(parent) {
    setFixedSize(IdeaAttachmentsField::kTile + 10, IdeaAttachmentsField::kTile + 10);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto c = colors(this);
    const QRectF box(0, 10, IdeaAttachmentsField::kTile, IdeaAttachmentsField::kTile);
    QPainterPath path;
    path.addRoundedRect(box, kTileRadius, kTileRadius);
    p.fillPath(path, c.surfaceAlt);
    paintIcon(p, box, kPlusGlyph, 28, c.accent, IconStyle::bold);
  }
};

}  // namespace

// One attachment's tile; kept while the attachment is listed, repainted when its status or progress changes.
class IdeaAttachmentsField::Tile : public QWidget {
 public:
  Tile(const IdeaAttachmentDraft& a, const LocalImageDecoder& decoder, QWidget* parent)
      : QWidget(parent), draft_(a) {
    setFixedSize(IdeaAttachmentsField::kTile + 10, IdeaAttachmentsField::kTile + 10);
    if (!a.isVideo && decoder) {
      QPointer<Tile> self(this);
      decoding_ = true;
      decoder(this, a.localPath, QSize(kDecodedSide, kDecodedSide), [self](QImage picture) {
        if (!self) return;
        self->decoding_ = false;
        self->image_ = std::move(picture);
        self->update();
      });
    }
  }

  void setDraft(const IdeaAttachmentDraft& a) {
    if (a == draft_) return;
    draft_ = a;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const auto c = colors(this);
    const QRectF box(0, 10, IdeaAttachmentsField::kTile, IdeaAttachmentsField::kTile);
    QPainterPath clip;
    clip.addRoundedRect(box, kTileRadius, kTileRadius);
    p.save();
    p.setClipPath(clip);
    if (!paintPicture(p, PictureFrame{.box = box, .painterClips = true}, &image_,
                      decoding_ ? PictureState::loading : PictureState::placeholder)) {
      // A photo not decoded yet shows the bare tile; one that cannot be shown, the video placeholder.
      p.fillRect(box, c.surfaceAlt);
      if (!decoding_) paintIcon(p, box, kVideoGlyph, 28, c.textSecondary);
    }
    if (draft_.isVideo && !image_.isNull())
      paintIcon(p, QRectF(box.left() + 6, box.bottom() - 26, 20, 20), kVideoGlyph, 18, Qt::white,
                IconStyle::fill);
    if (draft_.status == IdeaAttachmentStatus::uploading) {
      p.fillRect(box, QColor(0, 0, 0, 110));
      const QRectF ring(box.center().x() - 14, box.center().y() - 14, 28, 28);
      p.setPen(QPen(QColor(255, 255, 255, 90), 3));
      p.drawEllipse(ring);
      p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
      // Without a report yet, a fixed quarter stands for "under way".
      const double share = draft_.progress > 0 ? draft_.progress : 0.25;
      p.drawArc(ring, 90 * 16, -int(share * 360 * 16));
    } else if (draft_.status == IdeaAttachmentStatus::failed) {
      QColor veil = c.error;
      veil.setAlpha(200);
      p.fillRect(box, veil);
      paintIcon(p, box, kWarningGlyph, 26, Qt::white, IconStyle::bold);
    }
    p.restore();
  }

 private:
  IdeaAttachmentDraft draft_;
  QImage image_;
  bool decoding_ = false;
};

IdeaAttachmentsField::IdeaAttachmentsField(LocalImageDecoder decoder, QWidget* parent)
    : QWidget(parent), decoder_(std::move(decoder)) {
  grid_ = new QGridLayout(this);
  grid_->setContentsMargins(0, 0, 0, 0);
  grid_->setHorizontalSpacing(kGap - 10);
  grid_->setVerticalSpacing(kGap - 10);
  grid_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  auto* add = new AddTile(this);
  add->setObjectName(u"idea-submit-add-attachment"_s);
  add->setAccessibleName(IdeasSubmitStrings::of(this).ideasSubmitAddAttachment());
  add->setOnTap([this] {
    if (onAdd_) onAdd_();
  });
  add->hide();
  add_ = add;
}

void IdeaAttachmentsField::setAttachments(const QList<IdeaAttachmentDraft>& attachments,
                                          std::function<void()> onAdd,
                                          std::function<void(const QString&)> onRemove) {
  onAdd_ = std::move(onAdd);
  onRemove_ = std::move(onRemove);
  QStringList order;
  for (const IdeaAttachmentDraft& a : attachments) order.append(a.localId);
  for (auto it = tiles_.begin(); it != tiles_.end();) {
    if (order.contains(it.key())) {
      ++it;
      continue;
    }
    grid_->removeWidget(it.value());
    it.value()->hide();
    it.value()->deleteLater();
    it = tiles_.erase(it);
  }
  const IdeasSubmitStrings s = IdeasSubmitStrings::of(this);
  for (const IdeaAttachmentDraft& a : attachments) {
    if (Tile* tile = tiles_.value(a.localId)) {
      tile->setDraft(a);
      continue;
    }
    auto* tile = new Tile(a, decoder_, this);
    tile->setObjectName(u"idea-submit-attachment-"_s + a.localId);
    auto* remove = new RemoveButton(tile);
    remove->setObjectName(u"idea-submit-attachment-remove-"_s + a.localId);
    remove->setAccessibleName(s.ideasSubmitRemoveAttachment());
    remove->move(kTile - 14, 0);
    remove->setOnTap([this, id = a.localId] {
      if (onRemove_) onRemove_(id);
    });
    tiles_.insert(a.localId, tile);
  }
  const bool addShown = static_cast<bool>(onAdd_);
  if (order == order_ && addShown == !add_->isHidden()) return;
  order_ = order;
  while (QLayoutItem* item = grid_->takeAt(0)) delete item;
  int index = 0;
  for (const QString& id : order_) {
    grid_->addWidget(tiles_.value(id), index / kPerRow, index % kPerRow);
    ++index;
  }
  add_->setVisible(addShown);
  if (addShown) grid_->addWidget(add_, index / kPerRow, index % kPerRow);
}

}  // namespace halvoren
