#include "app/features/songs/presentation/sheet_view/song_sheet_canvas.h"

#include "app/core/theme/theme_lookup.h"
#include "app/l10n/songs_sheet_strings.h"

#include <QtCore/QEvent>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace halvoren {
namespace {

// The shown name of a section kind without a label of its own; empty for none.
QString sectionKindLabel(const SongsSheetStrings& texts, SectionKind kind) {
  switch (kind) {
    case SectionKind::verse:
      return texts.songsSheetVerse();
    case SectionKind::chorus:
      return texts.songsSheetChorus();
    case SectionKind::bridge:
      return texts.songsSheetBridge();
    default:
      return QString();
  }
}

}  // namespace

SongSheetCanvas::SongSheetCanvas(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("song-sheet-lines"));
  // The page's stop: the area around it, a stop of its own, was read as the song's title and nothing more.
  setFocusPolicy(Qt::StrongFocus);
  installKitAccessibility();
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void SongSheetCanvas::setSheet(SongSheet sheet) {
  sheet_ = std::move(sheet);
  invalidate();
}

void SongSheetCanvas::setPrefs(const SongPrefs& prefs) {
  if (prefs == prefs_) return;
  prefs_ = prefs;
  styles_.reset();
  invalidate();
}

void SongSheetCanvas::invalidate() {
  layoutWidth_.reset();
  updateGeometry();
  update();
}

const SongSheetCanvas::Styles& SongSheetCanvas::styles() const {
  const bool dark = isDarkTheme(this);
  const double scale = themeOf(this)->textScale;
  const QString language = locale().name();
  if (styles_ && styles_->dark == dark && styles_->textScale == scale && styles_->language == language) {
    return *styles_;
  }
  Styles s;
  s.dark = dark;
  s.textScale = scale;
  s.language = language;
  s.lyric = songLyricTextStyle(prefs_, dark);
  s.chord = songChordTextStyle(prefs_, dark);
  s.label = songSectionLabelTextStyle(prefs_, dark);
  s.lyricFont = songFont(s.lyric, scale);
  s.chordFont = songFont(s.chord, scale);
  s.labelFont = songFont(s.label, scale);
  styles_ = std::move(s);
  layoutWidth_.reset();
  return *styles_;
}

SongSheetLayout SongSheetCanvas::layoutFor(double width) const {
  const Styles& s = styles();
  const QFontMetricsF lyric(s.lyricFont);
  const QFontMetricsF chord(s.chordFont);
  const QFontMetricsF label(s.labelFont);
  const SongsSheetStrings texts = SongsSheetStrings::of(this);
  SongSheetLayoutInput in;
  in.sheet = sheet_;
  in.prefs = prefs_;
  in.width = width;
  // Widths are kept per font: a key change or a resize measures only the chords and words not seen before.
  const auto cached = [](QHash<QString, double>& cache, const QFontMetricsF& metrics) {
    return [&cache, &metrics](const QString& t) {
      auto it = cache.constFind(t);
      if (it == cache.constEnd()) it = cache.insert(t, metrics.horizontalAdvance(t));
      return *it;
    };
  };
  in.measureLyric = cached(s.lyricWidths, lyric);
  in.measureChord = cached(s.chordWidths, chord);
  in.measureLabel = cached(s.labelWidths, label);
  in.lyricRowHeight = songRowHeight(s.lyric, s.textScale);
  in.chordRowHeight = songRowHeight(s.chord, s.textScale);
  in.labelRowHeight = songRowHeight(s.label, s.textScale);
  in.chordGap = chordSeparationGap(s.chord, s.textScale);
  in.minChordGap = minChordSeparationGap(s.chord, s.textScale);
  in.maxPush = lyric.horizontalAdvance(QStringLiteral(" "));
  in.kindLabel = [&texts](SectionKind kind) { return sectionKindLabel(texts, kind); };
  return layoutSongSheet(in);
}

const SongSheetLayout& SongSheetCanvas::sheetLayout() const {
  styles();  // a theme, scale or language change drops the layout
  const double w = width();
  if (!layoutWidth_ || *layoutWidth_ != w) {
    layout_ = layoutFor(w);
    layoutWidth_ = w;
  }
  return layout_;
}

QString SongSheetCanvas::accessibleText() const {
  // The labels as written, not in the capitals they are painted in, which a reader would spell out.
  const SongsSheetStrings texts = SongsSheetStrings::of(this);
  const auto kindLabel = [&texts](SectionKind kind) { return sectionKindLabel(texts, kind); };
  QStringList lines;
  for (const SongSection& section : sheet_.sections) {
    if (const QString label = effectiveSectionLabel(section, kindLabel); !label.isEmpty()) lines << label;
    for (const SongLine& line : section.lines)
      if (!line.isBlank()) lines << line.text().trimmed();
  }
  return lines.join(u'\n');
}

int SongSheetCanvas::heightForWidth(int width) const {
  if (layoutWidth_ && *layoutWidth_ == width) return int(std::ceil(layout_.height));
  return int(std::ceil(layoutFor(width).height));
}

QSize SongSheetCanvas::sizeHint() const {
  const SongSheetLayout& page = sheetLayout();
  return QSize(int(std::ceil(page.width)), int(std::ceil(page.height)));
}

QSize SongSheetCanvas::minimumSizeHint() const {
  // Unwrapped chord rows are never squeezed: the page scrolls sideways instead.
  if (prefs_.wrapLines()) return QSize(0, 0);
  return QSize(int(std::ceil(sheetLayout().width)), 0);
}

void SongSheetCanvas::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const double before = layoutWidth_ ? layout_.height : -1;
  const SongSheetLayout& page = sheetLayout();
  if (page.height != before) updateGeometry();
}

void SongSheetCanvas::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange || event->type() == QEvent::StyleChange ||
      event->type() == QEvent::PaletteChange) {
    styles_.reset();
    invalidate();
  }
}

void SongSheetCanvas::paintEvent(QPaintEvent* event) {
  const SongSheetLayout& page = sheetLayout();
  const Styles& s = styles();
  const double lyricHeight = songRowHeight(s.lyric, s.textScale);
  const double chordHeight = songRowHeight(s.chord, s.textScale);
  const double labelHeight = songRowHeight(s.label, s.textScale);
  const QRectF visible = QRectF(event->rect());
  QPainter painter(this);
  painter.setRenderHint(QPainter::TextAntialiasing);
  // One pass per kind, so the font and pen change three times per paint, not per item.
  const struct {
    SongSheetItem::Kind kind;
    const QFont& font;
    QColor color;
    double height;
  } passes[] = {{SongSheetItem::Kind::label, s.labelFont, s.label.color, labelHeight},
                {SongSheetItem::Kind::chord, s.chordFont, s.chord.color, chordHeight},
                {SongSheetItem::Kind::lyric, s.lyricFont, s.lyric.color, lyricHeight}};
  const auto first = std::partition_point(
      page.items.begin(), page.items.end(),
      [&](const SongSheetItem& item) { return item.lineTop + page.tallestLine < visible.top(); });
  for (const auto& pass : passes) {
    painter.setFont(pass.font);
    painter.setPen(pass.color);
    for (auto it = first; it != page.items.end() && it->lineTop <= visible.bottom(); ++it) {
      const SongSheetItem& item = *it;
      if (item.kind != pass.kind) continue;
      if (item.pos.y() > visible.bottom() || item.pos.y() + pass.height < visible.top()) continue;
      painter.drawText(
          QRectF(item.pos.x(), item.pos.y(), page.width + item.text.size() * pass.height, pass.height),
          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, item.text);
    }
  }
}

}  // namespace halvoren
