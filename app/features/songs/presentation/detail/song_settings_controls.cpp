#include "app/features/songs/presentation/detail/song_settings_controls.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/features/songs/presentation/detail/song_palette_strip_scroll_physics.h"
#include "app/features/songs/presentation/sheet_view/song_text_styles.h"
#include "app/l10n/songs_detail_strings.h"
#include "app/l10n/songs_strings.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollBar>

#include <algorithm>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr double kSwatchArea = 38;
constexpr double kSwatchDisc = 28;
constexpr double kRingWidth = 2;
constexpr int kStripPadX = 16;
constexpr int kStripPadY = 12;
constexpr int kSwatchGap = 10;
constexpr double kPreviewPadding = 16;
constexpr double kPreviewRadius = 16;
constexpr double kPreviewWordGap = 12;
constexpr double kPreviewRunGap = 8;

double textScaleOf(const QWidget* widget) { return themeOf(widget)->textScale; }

}  // namespace

SongStepButton::SongStepButton(char32_t icon, const QString& label, QWidget* parent)
    : TapTarget(parent), icon_(icon) {
  setFixedSize(32, 32);
  setAccessibleName(label);
  setToolTip(label);
}

void SongStepButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath circle;
  circle.addEllipse(QRectF(rect()));
  p.fillPath(circle, kitColors(this).fillTertiary);
  paintIcon(p, QRectF(8, 8, 16, 16), icon_, 16, kitColors(this).labelPrimary);
  paintInk(p, circle);
}

SongSwatch::SongSwatch(SongTextColor color, std::function<QColor(const QWidget*)> fill, QWidget* parent)
    : ToggleTarget(ToggleKind::radio, parent), color_(color), fill_(std::move(fill)) {
  setFixedSize(static_cast<int>(kSwatchArea), static_cast<int>(kSwatchArea));
  updateAccessibleName();
}

void SongSwatch::setSelected(bool selected) { setChecked(selected); }

void SongSwatch::updateAccessibleName() {
  // The colour's display name; whether it is the current one is the swatch's checked state.
  const QString name = SongsStrings::of(this).songsColorName(songTextColorName(color_));
  setAccessibleName(name);
  setToolTip(name);
}

void SongSwatch::changeEvent(QEvent* event) {
  ToggleTarget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange)
    updateAccessibleName();
}

void SongSwatch::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF area(rect());
  if (isChecked()) {
    p.setPen(QPen(colors(this).accent, kRingWidth));
    p.setBrush(Qt::NoBrush);
    const double inset = kRingWidth / 2;
    p.drawEllipse(area.adjusted(inset, inset, -inset, -inset));
  }
  const double offset = (kSwatchArea - kSwatchDisc) / 2;
  const QRectF disc(offset, offset, kSwatchDisc, kSwatchDisc);
  p.setPen(QPen(kitColors(this).separator, 0.5));
  p.setBrush(fill_(this));
  p.drawEllipse(disc);
  QPainterPath shape;
  shape.addEllipse(area);
  paintInk(p, shape);
}

SongPaletteStrip::SongPaletteStrip(const QString& name, const QString& label,
                                   std::function<QColor(SongTextColor, const QWidget*)> fill, QWidget* parent)
    : ScrollPageArea(parent) {
  setObjectName(stripKey(name));
  setAccessibleName(label);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setWidgetResizable(false);
  viewport()->setAutoFillBackground(false);
  auto* row = new QWidget;
  row->setAutoFillBackground(false);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(kStripPadX, kStripPadY, kStripPadX, kStripPadY);
  layout->setSpacing(kSwatchGap);
  for (SongTextColor color : allSongTextColors()) {
    auto* swatch = new SongSwatch(
        color, [fill, color](const QWidget* w) { return fill(color, w); }, row);
    swatch->setObjectName(u"song-swatch-"_s + name + u'-' + songTextColorId(color));
    swatch->setOnTap([this, color] {
      if (onPick_) onPick_(color);
    });
    layout->addWidget(swatch);
    swatches_.append(swatch);
  }
  row->adjustSize();
  setScrollPageWidget(this, row);
}

void SongPaletteStrip::setSelected(SongTextColor color) {
  for (SongSwatch* swatch : swatches_) swatch->setSelected(swatch->color() == color);
}

SongSwatch* SongPaletteStrip::swatch(SongTextColor color) const {
  for (SongSwatch* swatch : swatches_) {
    if (swatch->color() == color) return swatch;
  }
  return nullptr;
}

bool SongPaletteStrip::acceptsUserOffset() const {
  const QScrollBar* bar = horizontalScrollBar();
  // Before the strip is laid out its extents mean nothing yet.
  const bool known = widget() && viewport()->width() > 0;
  SongStripScrollPosition position;
  if (known) {
    position.minExtent = bar->minimum();
    position.maxExtent = bar->maximum();
  }
  position.pixels = bar->value();
  return SongPaletteStripScrollPhysics::shouldAcceptUserOffset(position);
}

QSize SongPaletteStrip::sizeHint() const {
  const QSize row = widget() ? widget()->sizeHint() : QSize();
  return QSize(row.width(), row.height());
}

QSize SongPaletteStrip::minimumSizeHint() const { return QSize(0, sizeHint().height()); }

void SongPaletteStrip::wheelEvent(QWheelEvent* event) {
  if (!acceptsUserOffset()) {
    event->ignore();
    return;
  }
  const QPoint delta = event->angleDelta();
  const int step = delta.x() != 0 ? delta.x() : delta.y();
  horizontalScrollBar()->setValue(horizontalScrollBar()->value() - step / 2);
  event->accept();
}

bool SongPaletteStrip::viewportEvent(QEvent* event) {
  // A drag on the strip scrolls it sideways, but only when there is something to scroll.
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      dragFrom_ = mouse->position().toPoint();
      dragStartValue_ = horizontalScrollBar()->value();
      break;
    }
    case QEvent::MouseMove: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (dragFrom_ && (mouse->buttons() & Qt::LeftButton) && acceptsUserOffset()) {
        horizontalScrollBar()->setValue(dragStartValue_ - (mouse->position().toPoint().x() - dragFrom_->x()));
        return true;
      }
      break;
    }
    case QEvent::MouseButtonRelease:
      dragFrom_.reset();
      break;
    default:
      break;
  }
  return ScrollPageArea::viewportEvent(event);
}

SongSettingsPreview::SongSettingsPreview(QWidget* parent) : QWidget(parent) {
  setObjectName(u"song-settings-preview"_s);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void SongSettingsPreview::setPrefs(const SongPrefs& prefs) {
  if (prefs_ == prefs) return;
  prefs_ = prefs;
  updateGeometry();
  update();
}

void SongSettingsPreview::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange) {
    updateGeometry();
    update();
  }
}

QList<SongSettingsPreview::Word> SongSettingsPreview::layoutFor(double width, double* height) const {
  const bool dark = isDarkTheme(this);
  const double scale = textScaleOf(this);
  const QFontMetricsF chordMetrics(songFont(songChordTextStyle(prefs_, dark), scale));
  const QFontMetricsF lyricMetrics(songFont(songLyricTextStyle(prefs_, dark), scale));
  const auto& l10n = SongsDetailStrings::of(this);
  QList<Word> words = {{u"Am"_s, l10n.songsDetailPreviewFirstWord(), {}},
                       {u"F"_s, l10n.songsDetailPreviewSecondWord(), {}}};
  const double inner = std::max(0.0, width - 2 * kPreviewPadding);
  const double wordHeight = chordMetrics.height() + lyricMetrics.height();
  double x = 0;
  double y = 0;
  for (Word& word : words) {
    const double w =
        std::max(chordMetrics.horizontalAdvance(word.chord), lyricMetrics.horizontalAdvance(word.lyric));
    if (x > 0 && x + w > inner) {
      x = 0;
      y += wordHeight + kPreviewRunGap;
    }
    word.box = QRectF(kPreviewPadding + x, kPreviewPadding + y, w, wordHeight);
    x += w + kPreviewWordGap;
  }
  if (height) *height = y + wordHeight + 2 * kPreviewPadding;
  return words;
}

int SongSettingsPreview::heightForWidth(int width) const {
  double height = 0;
  layoutFor(width, &height);
  return static_cast<int>(std::ceil(height));
}

QSize SongSettingsPreview::sizeHint() const { return QSize(320, heightForWidth(320)); }

void SongSettingsPreview::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25);
  p.setPen(QPen(kitColors(this).separator, 0.5));
  p.setBrush(kitColors(this).bgPrimary);
  p.drawRoundedRect(box, kPreviewRadius, kPreviewRadius);

  const bool dark = isDarkTheme(this);
  const double scale = textScaleOf(this);
  const SongTextStyle chordStyle = songChordTextStyle(prefs_, dark);
  const SongTextStyle lyricStyle = songLyricTextStyle(prefs_, dark);
  const QFont chordFont = songFont(chordStyle, scale);
  const QFont lyricFont = songFont(lyricStyle, scale);
  const QFontMetricsF chordMetrics(chordFont);
  for (const Word& word : layoutFor(width(), nullptr)) {
    p.setFont(chordFont);
    p.setPen(chordStyle.color);
    p.drawText(QRectF(word.box.left(), word.box.top(), word.box.width(), chordMetrics.height()),
               Qt::AlignLeft | Qt::AlignTop, word.chord);
    p.setFont(lyricFont);
    p.setPen(lyricStyle.color);
    p.drawText(QRectF(word.box.left(), word.box.top() + chordMetrics.height(), word.box.width(),
                      word.box.height() - chordMetrics.height()),
               Qt::AlignLeft | Qt::AlignTop, word.lyric);
  }
}

}  // namespace halvoren
