#include "app/features/ideas/submit/idea_attachments_field.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/tap_target.h"
#include "app/l10n/ideas_submit_strings.h"

#include <QtGui/QImageReader>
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

class AttachmentTile : public QWidget {
 public:
  AttachmentTile(const IdeaAttachmentDraft& a, QWidget* parent) : QWidget(parent), draft_(a) {
    setFixedSize(IdeaAttachmentsField::kTile + 10, IdeaAttachmentsField::kTile + 10);
    if (!a.isVideo) {
      QImageReader reader(a.localPath);
      reader.setAutoTransform(true);
      reader.setScaledSize(reader.size().scaled(QSize(168, 168), Qt::KeepAspectRatioByExpanding));
      image_ = reader.read();
    }
  }
  RemoveButton* remove = nullptr;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto c = colors(this);
    const QRectF box(0, 10, IdeaAttachmentsField::kTile, IdeaAttachmentsField::kTile);
    QPainterPath clip;
    clip.addRoundedRect(box, kTileRadius, kTileRadius);
    p.save();
    p.setClipPath(clip);
    if (!image_.isNull()) {
      const QSizeF scaled = QSizeF(image_.size()).scaled(box.size(), Qt::KeepAspectRatioByExpanding);
      p.drawImage(QRectF(box.center().x() - scaled.width() / 2, box.center().y() - scaled.height() / 2,
                         scaled.width(), scaled.height()),
                  image_);
    } else {
      p.fillRect(box, c.surfaceAlt);
      paintIcon(p, box, kVideoGlyph, 28, c.textSecondary);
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

IdeaAttachmentsField::IdeaAttachmentsField(QWidget* parent) : QWidget(parent) {
  grid_ = new QGridLayout(this);
  grid_->setContentsMargins(0, 0, 0, 0);
  grid_->setHorizontalSpacing(kGap - 10);
  grid_->setVerticalSpacing(kGap - 10);
  grid_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void IdeaAttachmentsField::setAttachments(const QList<IdeaAttachmentDraft>& attachments,
                                          std::function<void()> onAdd,
                                          std::function<void(const QString&)> onRemove) {
  // Progress reports come often: only a change of what is drawn rebuilds the tiles.
  const bool addShown = static_cast<bool>(onAdd);
  bool same = addShown == addShown_ && attachments.size() == shown_.size();
  for (int i = 0; same && i < attachments.size(); ++i) same = attachments.at(i) == shown_.at(i);
  if (same && !findChildren<QWidget*>().isEmpty()) return;
  shown_ = attachments;
  addShown_ = addShown;
  while (QLayoutItem* item = grid_->takeAt(0)) {
    if (QWidget* w = item->widget()) w->hide(), w->deleteLater();
    delete item;
  }
  const IdeasSubmitStrings s = IdeasSubmitStrings::of(this);
  int index = 0;
  for (const IdeaAttachmentDraft& a : attachments) {
    auto* tile = new AttachmentTile(a, this);
    tile->setObjectName(u"idea-submit-attachment-"_s + a.localId);
    auto* remove = new RemoveButton(tile);
    remove->setObjectName(u"idea-submit-attachment-remove-"_s + a.localId);
    remove->setAccessibleName(s.ideasSubmitRemoveAttachment());
    remove->move(kTile - 14, 0);
    const QString id = a.localId;
    remove->setOnTap([onRemove, id] {
      if (onRemove) onRemove(id);
    });
    grid_->addWidget(tile, index / kPerRow, index % kPerRow);
    ++index;
  }
  if (onAdd) {
    auto* add = new AddTile(this);
    add->setObjectName(u"idea-submit-add-attachment"_s);
    add->setAccessibleName(s.ideasSubmitAddAttachment());
    add->setOnTap(onAdd);
    grid_->addWidget(add, index / kPerRow, index % kPerRow);
  }
}

}  // namespace halvoren
