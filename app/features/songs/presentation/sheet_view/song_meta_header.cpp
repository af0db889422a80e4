#include "app/features/songs/presentation/sheet_view/song_meta_header.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/l10n/songs_sheet_strings.h"

#include <QtCore/QEvent>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <cmath>

namespace halvoren {
namespace {

constexpr double kSide = 16;
constexpr double kTop = 4;
constexpr double kBottom = 8;
constexpr double kSubtitleGap = 10;
constexpr double kChipSpacing = 6;
constexpr double kChipPadH = 8;
constexpr double kChipPadV = 4;
constexpr double kChipRadius = 8;
constexpr double kIconSize = 16;
constexpr double kIconGap = 4;
constexpr double kNoteGap = 8;
constexpr double kHighlightOpacity = 0.12;

constexpr TextStyle kSubtitleStyle{15, QFont::Normal, -0.23};
constexpr double kSubtitleLineHeight = 1.3333;
constexpr TextStyle kChipStyle{13, QFont::DemiBold};
constexpr TextStyle kNoteStyle{13, QFont::Normal, -0.08};

// Icon glyphs of the bundled icon font.
constexpr char32_t kKeyIcon = 0xE2D6;    // key
constexpr char32_t kCapoIcon = 0xE340;   // music notes
constexpr char32_t kTempoIcon = 0xE492;  // timer

bool visible(const QString& text) { return !text.trimmed().isEmpty(); }

struct Chip {
  char32_t icon;
  QString text;
  bool highlighted;
  QRectF box;
};

struct HeaderLayout {
  QRectF subtitle;
  QList<Chip> chips;
  QRectF note;
  double height = 0;
};

}  // namespace

SongMetaHeader::SongMetaHeader(SongMetaHeaderData data, QWidget* parent)
    : QWidget(parent), data_(std::move(data)) {
  setObjectName(QStringLiteral("song-meta-header"));
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void SongMetaHeader::setData(SongMetaHeaderData data) {
  if (data == data_) return;
  data_ = std::move(data);
  updateGeometry();
  update();
}

namespace {

QList<std::pair<char32_t, QString>> chipsOf(const QWidget* header, const SongMetaHeaderData& data) {
  const SongsSheetStrings texts = SongsSheetStrings::of(header);
  QList<std::pair<char32_t, QString>> out{{kKeyIcon, data.key}};
  if (data.capo && !data.capo->isEmpty()) out.append({kCapoIcon, texts.songsSheetCapo(*data.capo)});
  if (data.tempo && !data.tempo->isEmpty()) out.append({kTempoIcon, texts.songsSheetTempo(*data.tempo)});
  return out;
}

}  // namespace

QStringList SongMetaHeader::chipTexts() const {
  QStringList out;
  for (const auto& chip : chipsOf(this, data_)) out << chip.second;
  return out;
}

namespace {

HeaderLayout layoutHeader(const SongMetaHeader& header, const SongMetaHeaderData& data, double width) {
  HeaderLayout out;
  const double inner = std::max(0.0, width - 2 * kSide);
  double y = kTop;
  if (visible(data.subtitle)) {
    const QFontMetricsF fm(kitFont(&header, kSubtitleStyle));
    const QRectF r = fm.boundingRect(QRectF(0, 0, inner, 1e6), Qt::TextWordWrap, data.subtitle);
    const double h =
        std::max(r.height(), kSubtitleStyle.size * kSubtitleLineHeight * themeOf(&header)->textScale);
    out.subtitle = QRectF(kSide, y, inner, h);
    y += h + kSubtitleGap;
  }
  const QFontMetricsF chip(kitFont(&header, kChipStyle));
  const double chipHeight = std::max(kIconSize, chip.height()) + 2 * kChipPadV;
  double x = kSide;
  int index = 0;
  for (const auto& [icon, text] : chipsOf(&header, data)) {
    const double w = kChipPadH + kIconSize + kIconGap + chip.horizontalAdvance(text) + kChipPadH;
    if (x > kSide && x + w > kSide + inner) {
      x = kSide;
      y += chipHeight + kChipSpacing;
    }
    out.chips.append(Chip{icon, text, index == 0 && data.keyHighlighted, QRectF(x, y, w, chipHeight)});
    x += w + kChipSpacing;
    ++index;
  }
  y += chipHeight;
  if (data.note) {
    y += kNoteGap;
    const QFontMetricsF fm(kitFont(&header, kNoteStyle));
    const QRectF r = fm.boundingRect(QRectF(0, 0, inner, 1e6), Qt::TextWordWrap, *data.note);
    out.note = QRectF(kSide, y, inner, r.height());
    y += r.height();
  }
  out.height = y + kBottom;
  return out;
}

}  // namespace

int SongMetaHeader::heightForWidth(int width) const {
  return int(std::ceil(layoutHeader(*this, data_, width).height));
}

QSize SongMetaHeader::sizeHint() const { return QSize(320, heightForWidth(width() > 0 ? width() : 320)); }

void SongMetaHeader::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) updateGeometry();
}

void SongMetaHeader::paintEvent(QPaintEvent*) {
  const HeaderLayout layout = layoutHeader(*this, data_, width());
  const HalvorenColors c = colors(this);
  const KitPalette k = kitColors(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (!layout.subtitle.isEmpty()) {
    p.setFont(kitFont(this, kSubtitleStyle));
    p.setPen(k.labelSecondary);
    p.drawText(layout.subtitle, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignVCenter, data_.subtitle);
  }
  const QFont chipFont = kitFont(this, kChipStyle);
  for (const Chip& chip : layout.chips) {
    const QColor fg = chip.highlighted ? c.accent : k.labelSecondary;
    const QColor bg = chip.highlighted ? withOpacity(c.accent, kHighlightOpacity) : k.fillTertiary;
    QPainterPath path;
    path.addRoundedRect(chip.box, kChipRadius, kChipRadius);
    p.fillPath(path, bg);
    const QRectF icon(chip.box.left() + kChipPadH, chip.box.center().y() - kIconSize / 2, kIconSize,
                      kIconSize);
    paintIcon(p, icon, chip.icon, kIconSize, fg);
    p.setFont(chipFont);
    p.setPen(fg);
    p.drawText(QRectF(icon.right() + kIconGap, chip.box.top(), chip.box.right() - icon.right() - kIconGap,
                      chip.box.height()),
               Qt::AlignLeft | Qt::AlignVCenter, chip.text);
  }
  if (data_.note) {
    p.setFont(kitFont(this, kNoteStyle));
    p.setPen(c.accent);
    p.drawText(layout.note, Qt::TextWordWrap | Qt::AlignLeft, *data_.note);
  }
}

}  // namespace halvoren
