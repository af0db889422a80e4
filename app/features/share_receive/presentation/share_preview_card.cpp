#include "app/features/share_receive/presentation/share_preview_card.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/media/picture_painting.h"
#include "app/core/utils/shown_host.h"
#include "app/l10n/share_strings.h"

#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

namespace halvoren {

namespace {

constexpr int kSharePreviewThumbSize = 64;
constexpr int kSharePreviewThumbGap = 6;
constexpr double kSharePreviewRadius = 16;
constexpr char32_t kSharePreviewLinkGlyph = 0xE2E2;   // link
constexpr char32_t kSharePreviewFileGlyph = 0xE230;   // file
constexpr char32_t kSharePreviewFilesGlyph = 0xE39A;  // paperclip: a stack of attachments
constexpr char32_t kSharePreviewVideoGlyph = 0xE3D0;  // play

bool sharePreviewIsMedia(const SharedFile& file) {
  return file.kind == SharedFileKind::image || file.kind == SharedFileKind::video;
}

KitLabel* sharePreviewLabel(const QString& text, TextStyle style, bool secondary, int lines,
                            QWidget* parent) {
  auto* label = new KitLabel(text, style, labelColor(secondary), parent);
  label->setMaxLines(lines);
  return label;
}

// A square glyph in the accent's faint tile, leading a preview row.
class SharePreviewGlyph : public QWidget {
 public:
  SharePreviewGlyph(char32_t glyph, QWidget* parent) : QWidget(parent), glyph_(glyph) {
    setFixedSize(40, 40);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath tile;
    tile.addRoundedRect(QRectF(rect()), 10, 10);
    p.fillPath(tile, kitColors(this).fillTertiary);
    p.setPen(kitColors(this).labelPrimary);
    p.setFont(iconFont(20));
    p.drawText(rect(), Qt::AlignCenter, iconText(glyph_));
  }

 private:
  char32_t glyph_;
};

// One media thumbnail: the picture of an image file, a placeholder with a play glyph for a video, and the
// count of files not shown over the last one.
class SharePreviewThumb : public QWidget {
 public:
  SharePreviewThumb(const SharedFile& file, int hidden, const LocalImageDecoder& decoder, QWidget* parent)
      : QWidget(parent), file_(file), hidden_(hidden) {
    setFixedSize(kSharePreviewThumbSize, kSharePreviewThumbSize);
    if (file.kind == SharedFileKind::image && decoder) {
      QPointer<SharePreviewThumb> self(this);
      decoder(this, file.path, QSize(kSharePreviewThumbSize, kSharePreviewThumbSize) * 2,
              [self](QImage picture) {
                if (!self) return;
                self->picture_ = std::move(picture);
                self->update();
              });
    }
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), 10, 10);
    p.setClipPath(clip);
    p.fillRect(rect(), kitColors(this).fillTertiary);
    paintPicture(p, PictureFrame{.box = QRectF(rect()), .painterClips = true}, &picture_,
                 PictureState::placeholder, [&] {
                   p.setPen(kitColors(this).labelSecondary);
                   p.setFont(iconFont(24));
                   const char32_t glyph =
                       file_.kind == SharedFileKind::video ? kSharePreviewVideoGlyph : kSharePreviewFileGlyph;
                   p.drawText(rect(), Qt::AlignCenter, iconText(glyph));
                 });
    if (hidden_ > 0) {
      p.fillRect(rect(), kitColors(this).dimming);
      p.setPen(Qt::white);
      p.setFont(kitFont(this, TextStyles::headline));
      p.drawText(rect(), Qt::AlignCenter, u"+%1"_s.arg(hidden_));
    }
  }

 private:
  SharedFile file_;
  int hidden_;
  QImage picture_;
};

QWidget* sharePreviewRow(char32_t glyph, const QString& top, const QString& bottom, bool boldTop,
                         QWidget* parent) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(12);
  layout->addWidget(new SharePreviewGlyph(glyph, row), 0, Qt::AlignTop);
  auto* lines = new QVBoxLayout;
  lines->setSpacing(2);
  lines->addWidget(sharePreviewLabel(top, boldTop ? TextStyles::headline : TextStyles::body, false, 1, row));
  lines->addWidget(sharePreviewLabel(bottom, TextStyles::footnote, true, 1, row));
  layout->addLayout(lines, 1);
  return row;
}

}  // namespace

ByteSizeUnits shareByteSizeUnits(const ShareStrings& s) {
  return {s.shareSizeBytes(), s.shareSizeKilobytes(), s.shareSizeMegabytes(), s.shareSizeGigabytes()};
}

QString sharePreviewCountText(const QList<SharedFile>& files, const ShareStrings& s) {
  const int count = int(files.size());
  const bool allImages = std::all_of(files.begin(), files.end(),
                                     [](const SharedFile& f) { return f.kind == SharedFileKind::image; });
  const bool allVideos = std::all_of(files.begin(), files.end(),
                                     [](const SharedFile& f) { return f.kind == SharedFileKind::video; });
  if (count > 0 && allImages) return s.sharePreviewPhotos(count);
  if (count > 0 && allVideos) return s.sharePreviewVideos(count);
  return s.sharePreviewAttachments(count);
}

SharePreviewCard::SharePreviewCard(const SharedPayload& payload, const LocalImageDecoder& decoder,
                                   QWidget* parent)
    : QWidget(parent) {
  setObjectName(u"share-preview"_s);
  const ShareStrings s = ShareStrings::of(parent ? parent : this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 14, 16, 14);
  column->setSpacing(10);
  const QString text = payload.composerText();
  if (!payload.files.isEmpty()) {
    if (payload.hasText()) column->addWidget(sharePreviewLabel(text, TextStyles::body, false, 2, this));
    QList<SharedFile> media;
    for (const SharedFile& file : payload.files) {
      if (sharePreviewIsMedia(file)) media.append(file);
    }
    const QString count = sharePreviewCountText(payload.files, s);
    const QString size = formatByteSize(payload.totalFileBytes(), shareByteSizeUnits(s));
    if (!media.isEmpty()) {
      auto* strip = new QHBoxLayout;
      strip->setSpacing(kSharePreviewThumbGap);
      const int shown = std::min<int>(kSharePreviewThumbs, int(media.size()));
      const int hidden = int(payload.files.size()) - shown;
      for (int i = 0; i < shown; ++i) {
        auto* thumb = new SharePreviewThumb(media[i], i == shown - 1 ? hidden : 0, decoder, this);
        thumb->setObjectName(u"share-preview-thumb-%1"_s.arg(i));
        strip->addWidget(thumb);
      }
      auto* summary = new QVBoxLayout;
      summary->setSpacing(2);
      auto* countLabel = sharePreviewLabel(count, TextStyles::bodyMedium, false, 1, this);
      countLabel->setObjectName(u"share-preview-summary"_s);
      summary->addWidget(countLabel);
      summary->addWidget(sharePreviewLabel(size, TextStyles::footnote, true, 1, this));
      strip->addSpacing(6);
      strip->addLayout(summary, 1);
      column->addLayout(strip);
    } else if (payload.files.size() == 1) {
      const SharedFile& file = payload.files.front();
      const QString name = QFileInfo(file.path).fileName();
      QWidget* row = sharePreviewRow(kSharePreviewFileGlyph, name.isEmpty() ? s.shareSizeFile() : name,
                                     formatByteSize(file.sizeBytes, shareByteSizeUnits(s)), false, this);
      row->setObjectName(u"share-preview-summary"_s);
      column->addWidget(row);
    } else {
      QWidget* row = sharePreviewRow(kSharePreviewFilesGlyph, count, size, false, this);
      row->setObjectName(u"share-preview-summary"_s);
      column->addWidget(row);
    }
  } else if (payload.texts.isEmpty() && payload.urls.size() == 1) {
    const QUrl& link = payload.urls.front();
    column->addWidget(
        sharePreviewRow(kSharePreviewLinkGlyph, shownHostOf(link), shownAddressOf(link), true, this));
  } else {
    column->addWidget(sharePreviewLabel(text, TextStyles::body, false, 3, this));
  }
}

void SharePreviewCard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath card;
  card.addRoundedRect(QRectF(rect()), kSharePreviewRadius, kSharePreviewRadius);
  p.fillPath(card, kitColors(this).fillQuaternary);
}

}  // namespace halvoren
