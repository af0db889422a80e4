#include "app/features/songs/presentation/set_sheets/add_songs/add_songs_selected_chips.h"

#include "app/features/songs/presentation/set_sheets/song_set_glyphs.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/rebuilt_part.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/tap_target.h"
#include "app/l10n/songs_set_sheets_strings.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollBar>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr double kChipPadX = 12;
constexpr double kChipGlyph = 14;
constexpr double kChipGlyphGap = 4;
constexpr double kChipHeight = 32;

QFont chipFont(const QWidget* w) { return kitFont(w, TextStyle{13, QFont::DemiBold}); }

class SelectedSongChip : public TapTarget {
 public:
  SelectedSongChip(QString title, QWidget* parent) : TapTarget(parent), title_(std::move(title)) {
    setCursor(Qt::PointingHandCursor);
  }
  double titleWidth() const {
    return std::min<double>(std::ceil(textWidth(title_, chipFont(this))),
                            AddSongsSelectedChips::kMaxTitleWidth);
  }
  QSize sizeHint() const override {
    return {int(std::ceil(kChipPadX * 2 + titleWidth() + kChipGlyphGap + kChipGlyph)), int(kChipHeight)};
  }
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor accent = colors(this).accent;
    QColor tint = accent;
    tint.setAlphaF(0.12);
    const QPainterPath shape = pillPath(QRectF(rect()));
    p.fillPath(shape, tint);
    paintInk(p, shape);
    const QFont font = chipFont(this);
    const double th = QFontMetricsF(font).height();
    const double tw = titleWidth();
    drawText(p, QRectF(kChipPadX, (height() - th) / 2, tw, th + 1), title_, font, accent,
             {.maxLines = 1, .wrap = false});
    paintIcon(p, QRectF(kChipPadX + tw + kChipGlyphGap, (height() - kChipGlyph) / 2, kChipGlyph, kChipGlyph),
              SongSetGlyphs::x, kChipGlyph, accent, IconStyle::bold);
  }

 private:
  QString title_;
};

}  // namespace

AddSongsSelectedChips::AddSongsSelectedChips(QWidget* parent) : ScrollPageArea(parent) {
  setObjectName(u"add-songs-chips"_s);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setWidgetResizable(false);
  setFixedHeight(kHeight);
  viewport()->setAutoFillBackground(false);
  setStyleSheet(u"QScrollArea { background: transparent; }"_s);
}

void AddSongsSelectedChips::setSelection(const QList<Song>& selection) {
  if (selection == selection_ && widget()) return;
  selection_ = selection;
  const int scrolled = horizontalScrollBar()->value();
  auto* strip = new QWidget;
  strip->setAutoFillBackground(false);
  auto* row = new QHBoxLayout(strip);
  row->setContentsMargins(16, 0, 16, 0);
  row->setSpacing(6);
  const SongsSetSheetsStrings s = SongsSetSheetsStrings::of(this);
  for (const Song& song : selection_) {
    auto* chip = new SelectedSongChip(song.title, strip);
    chip->setObjectName(u"add-songs-chip-"_s + song.slug.value_or(QString()));
    chip->setAccessibleName(s.songSetRemoveChip(song.title));
    chip->setOnTap([this, song] {
      // The strip is rebuilt by the callback: the chip goes on a later turn.
      if (onRemove_) onRemove_(song);
    });
    row->addWidget(chip, 0, Qt::AlignVCenter);
  }
  strip->adjustSize();
  strip->setFixedHeight(kHeight);
  // A chip's own tap removes its song and builds the strip again: the old strip goes later, and the keyboard
  // on a chip goes to its home, or stays on the chip of the same song.
  replaceScrollPage(this, strip);
  // As wide as its chips (wider than the area when they are many, to scroll sideways): the area does not
  // size its page.
  widget()->adjustSize();
  horizontalScrollBar()->setValue(scrolled);
}

}  // namespace halvoren
