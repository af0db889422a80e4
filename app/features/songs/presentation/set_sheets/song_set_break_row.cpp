#include "app/features/songs/presentation/set_sheets/song_set_break_row.h"

#include "app/features/songs/presentation/set_sheets/song_set_glyphs.h"
#include "app/features/songs/presentation/set_sheets/song_set_item_row.h"
#include "app/features/songs/presentation/set_sheets/song_set_row_body.h"
#include "app/features/songs/presentation/set_sheets/song_set_slidable.h"
#include "app/features/songs/presentation/set_sheets/song_set_texts.h"

#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/tap_target.h"
#include "app/l10n/songs_set_sheets_strings.h"

#include <QtGui/QPainter>

#include <algorithm>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

// A rule, the label, a second rule; the rules share the width the label leaves equally.
class BreakRowBand : public TapTarget {
 public:
  BreakRowBand(QString label, QWidget* parent) : TapTarget(parent), label_(std::move(label)) {
    setAccessibleName(label_);
  }
  QSize sizeHint() const override { return {200, 44}; }
  QSize minimumSizeHint() const override { return {60, 44}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRect(QRectF(rect()));
    paintInk(p, shape);
    QFont font = kitFont(this, TextStyles::footnoteMedium);
    font.setWeight(QFont::DemiBold);
    const SongSetBreakBand band = songSetBreakBand(width(), textWidth(label_, font) + 1);
    const double mid = height() / 2.0;
    const QColor line = kitColors(this).separator;
    if (band.rule >= 1) {
      p.fillRect(QRectF(kSongSetBreakSide, mid - 0.5, band.rule, 1), line);
      p.fillRect(QRectF(width() - kSongSetBreakSide - band.rule, mid - 0.5, band.rule, 1), line);
    }
    const double th = QFontMetricsF(font).height();
    drawText(p, QRectF(band.labelLeft, mid - th / 2, band.labelWidth, th + 1), label_, font,
             kitColors(this).labelSecondary, {.maxLines = 1, .alignment = Qt::AlignHCenter | Qt::AlignTop});
  }

 private:
  QString label_;
};

}  // namespace

SongSetBreakBand songSetBreakBand(double width, double labelWidth) {
  constexpr double kGap = 10;
  SongSetBreakBand band;
  // The label may take the whole row; the rules fill what it leaves and go when nothing is left.
  band.labelWidth = std::clamp(labelWidth, 0.0, std::max(0.0, width - 2 * kSongSetBreakSide));
  band.labelLeft = (width - band.labelWidth) / 2;
  band.rule = std::max(0.0, band.labelLeft - kGap - kSongSetBreakSide);
  return band;
}

SongSetBreakRow::SongSetBreakRow(SongSetItem item, SongSetBreakRowOptions options, QWidget* parent)
    : QWidget(parent), item_(std::move(item)) {
  setObjectName(u"song-set-break-"_s + QString::number(item_.id));
  const SongsSetSheetsStrings s = SongsSetSheetsStrings::of(parent ? parent : this);
  band_ = new BreakRowBand(songSetDividerLabel(item_, parent ? parent : this), this);
  band_->setObjectName(u"song-set-break-band-"_s + QString::number(item_.id));
  if (options.onTap) {
    band_->setOnTap(options.onTap);
    band_->setOnLongPress(options.onTap);
  }
  if (options.dragIndex) {
    handle_ = new SongSetDragHandle(*options.dragIndex,
                                    item_.isBreak() ? s.songSetMoveBreak() : s.songSetMoveEntry(), this);
    handle_->setObjectName(u"song-set-drag-"_s + QString::number(item_.id));
  }
  auto* body = new SongSetRowBody(band_, handle_, this);
  QList<SongSetSwipeAction> actions;
  if (options.onCaption) {
    actions.append({SongSetGlyphs::pencil, s.songSetCaptionAction(),
                    [](const QWidget* w) { return colors(w).accent; }, options.onCaption});
  }
  if (options.onRemove) {
    actions.append({SongSetGlyphs::trash, item_.isBreak() ? s.songSetRemoveBreak() : s.songSetRemoveFromSet(),
                    [](const QWidget* w) { return colors(w).destructive; }, options.onRemove});
  }
  slidable_ = mountSongSetRow(this, body, std::move(actions), item_.id, options.groupTag);
}

QString SongSetBreakRow::label() const { return songSetDividerLabel(item_, this); }

}  // namespace halvoren
