#include "app/features/songs/presentation/sheet_view/song_sheet_body.h"

#include "app/features/songs/domain/sheet/transposer.h"
#include "app/features/songs/presentation/sheet_view/song_sheet_canvas.h"

#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/scroll_page.h"

#include <QtGui/QPaintEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

SongSheetBody::SongSheetBody(QWidget* parent) : ScrollPageArea(parent) {
  setObjectName(QStringLiteral("song-sheet-body"));
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  content_ = new QWidget;
  column_ = new QVBoxLayout(content_);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
  canvas_ = new SongSheetCanvas(content_);
  column_->addWidget(canvas_);
  trailing_ = new QVBoxLayout;
  trailing_->setContentsMargins(0, 0, 0, 0);
  trailing_->setSpacing(0);
  column_->addLayout(trailing_);
  column_->addStretch(1);
  setScrollPageWidget(this, content_);
  viewport()->setAutoFillBackground(false);
}

bool SongSheetBody::viewportEvent(QEvent* event) {
  // The page is drawn on the theme's background, whatever palette the widget style gives a scroll area.
  if (event->type() == QEvent::Paint) {
    QPainter painter(viewport());
    painter.fillRect(static_cast<QPaintEvent*>(event)->rect(), colors(this).background);
  }
  return ScrollPageArea::viewportEvent(event);
}

SongSheetBody::~SongSheetBody() = default;

void SongSheetBody::setSheet(SongSheet sheet) {
  sheet_ = std::move(sheet);
  rebuild();
}

void SongSheetBody::setSemitones(int semitones) {
  if (semitones == semitones_) return;
  semitones_ = semitones;
  rebuild();
}

void SongSheetBody::setPrefs(const SongPrefs& prefs) {
  prefs_ = prefs;
  canvas_->setPrefs(prefs);
}

void SongSheetBody::setPadding(QMargins padding) { column_->setContentsMargins(padding); }

void SongSheetBody::setHeader(QWidget* header) {
  if (header_) {
    column_->removeWidget(header_);
    header_->deleteLater();
  }
  header_ = header;
  if (header_) column_->insertWidget(0, header_);
}

void SongSheetBody::addTrailing(QWidget* view) { trailing_->addWidget(view); }

const SongSheetLayout& SongSheetBody::sheetLayout() const { return canvas_->sheetLayout(); }

QStringList SongSheetBody::shownChords() const {
  QStringList chords;
  for (const SongSheetItem& item : sheetLayout().items) {
    if (item.kind == SongSheetItem::Kind::chord) chords << item.text;
  }
  return chords;
}

void SongSheetBody::rebuild() {
  shown_ = semitones_ == 0 ? sheet_ : transpose(sheet_, semitones_);
  canvas_->setSheet(shown_);
}

}  // namespace halvoren
