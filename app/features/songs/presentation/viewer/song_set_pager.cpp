#include "app/features/songs/presentation/viewer/song_set_pager.h"

#include "app/l10n/songs_viewer_strings.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"

#include <QtGui/QPainter>

#include <cmath>
#include <limits>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr char32_t kPagerSwipeGlyph = 0xE13A;  // caret-right
constexpr int kPagerHintInset = 16;
constexpr int kPagerHintPadding = 12;

// One dot of the pager, coloured as current or not.
class SongSetPagerDot : public QWidget {
 public:
  SongSetPagerDot(bool current, QWidget* parent) : QWidget(parent), current_(current) {
    setFixedSize(static_cast<int>(SongSetPager::kDotSize), static_cast<int>(SongSetPager::kDotSize));
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const HalvorenColors c = colors(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(current_ ? c.accent : withOpacity(c.textPrimary, 0.35));
    p.drawEllipse(QRectF(rect()));
  }

 private:
  bool current_;
};

void paintPagerGlass(QPainter& p, const QWidget* w, const QRectF& box) {
  const HalvorenColors c = colors(w);
  const QPainterPath shape = pillPath(box);
  paintShadow(p, shape, withOpacity(Qt::black, 0.12), {0, 2}, 10);
  p.fillPath(shape, withOpacity(c.surfaceElevated, 0.92));
  p.setPen(QPen(withOpacity(c.border, 0.8), 1));
  p.drawPath(shape);
}

}  // namespace

SongSetPagerArrow::SongSetPagerArrow(QString key, char32_t glyph, QWidget* parent)
    : TapTarget(parent), glyph_(glyph) {
  setObjectName(key);
  setFixedSize(44, 44);
}

void SongSetPagerArrow::paintEvent(QPaintEvent*) {
  const HalvorenColors c = colors(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  paintInk(p, pillPath(QRectF(rect())));
  paintIcon(p, QRectF(rect()), glyph_, 20, hasOnTap() ? c.textPrimary : withOpacity(c.textPrimary, 0.35));
}

SongSetPager::SongSetPager(QWidget* parent) : QWidget(parent) {
  setObjectName(u"song-set-pager-bar"_s);
  previous_ = new SongSetPagerArrow(u"song-set-pager-prev"_s, Icons::caretLeft, this);
  next_ = new SongSetPagerArrow(u"song-set-pager-next"_s, Icons::caretRight, this);
  countLabel_ = new KitLabel(
      QString(), TextStyles::footnoteMedium, [](const QWidget* w) { return colors(w).textPrimary; }, this);
  countLabel_->setObjectName(u"song-set-pager-count"_s);
  countLabel_->setAlignment(Qt::AlignCenter);
  rebuild();
}

int SongSetPager::dotsThatFit(double width) {
  const double free = width - (2 * kArrowSize + 2 * kMiddleSpacing);
  if (!std::isfinite(free) || free <= 0) return 0;
  return static_cast<int>(std::floor(free / (kDotSize + 2 * kDotSpacing)));
}

bool SongSetPager::showsDots() const { return count_ <= dotsThatFit(width()); }

QString SongSetPager::countText() const {
  return QString::number(index_ + 1) + u" / "_s + QString::number(count_);
}

void SongSetPager::setPages(int index, int count, std::function<void()> onPrevious,
                            std::function<void()> onNext) {
  index_ = index;
  count_ = count;
  previous_->setOnTap(std::move(onPrevious));
  next_->setOnTap(std::move(onNext));
  rebuild();
}

void SongSetPager::rebuild() {
  const SongsViewerStrings l10n = SongsViewerStrings::of(this);
  previous_->setAccessibleName(l10n.songsViewerPrevious());
  next_->setAccessibleName(l10n.songsViewerNext());
  qDeleteAll(dots_);
  dots_.clear();
  const bool dots = showsDots();
  countLabel_->setVisible(!dots);
  countLabel_->setText(countText());
  if (dots) {
    for (int i = 0; i < count_; ++i) {
      auto* dot = new SongSetPagerDot(i == index_, this);
      dot->setObjectName(u"song-set-dot-%1-%2"_s.arg(i).arg(i == index_ ? u"on"_s : u"off"_s));
      dot->show();
      dots_.append(dot);
    }
  }
  place();
  update();
}

int SongSetPager::pillWidth(int available) const {
  const double middle = count_ <= dotsThatFit(available) ? count_ * (kDotSize + 2 * kDotSpacing)
                                                         : countLabel_->naturalWidth() + 4;
  return std::min(available, static_cast<int>(std::ceil(2 * kArrowSize + 2 * kMiddleSpacing + middle)));
}

QSize SongSetPager::sizeHint() const { return {pillWidth(QWIDGETSIZE_MAX), 44}; }

void SongSetPager::place() {
  const int pill = pillWidth(width());
  const int left = (width() - pill) / 2;
  previous_->move(left, (height() - 44) / 2);
  next_->move(left + pill - 44, (height() - 44) / 2);
  const int middleLeft = left + 44 + static_cast<int>(kMiddleSpacing);
  const int middleWidth = std::max(0, pill - 2 * 44 - 2 * static_cast<int>(kMiddleSpacing));
  countLabel_->setGeometry(middleLeft, 0, middleWidth, height());
  for (int i = 0; i < dots_.size(); ++i) {
    const double x = middleLeft + i * (kDotSize + 2 * kDotSpacing) + kDotSpacing;
    dots_[i]->move(static_cast<int>(std::lround(x)), (height() - static_cast<int>(kDotSize)) / 2);
  }
}

void SongSetPager::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Whether the dots fit depends on the width.
  rebuild();
}

void SongSetPager::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) rebuild();
}

void SongSetPager::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const int pill = pillWidth(width());
  paintPagerGlass(p, this, QRectF((width() - pill) / 2.0, 0, pill, height()).adjusted(0.5, 0.5, -0.5, -0.5));
}

SongSetSwipeHint::SongSetSwipeHint(QWidget* parent) : QWidget(parent) {
  setObjectName(u"song-set-swipe-hint"_s);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

QString SongSetSwipeHint::text() const { return SongsViewerStrings::of(this).songsViewerSwipeHint(); }

int SongSetSwipeHint::heightForWidth(int width) const {
  const double textWidthAvailable = width - 2 * kPagerHintInset - 2 * kPagerHintPadding - 20 - 6;
  const double h = textHeight(text(), kitFont(this, TextStyles::footnote), std::max(40.0, textWidthAvailable),
                              {.maxLines = 2});
  return static_cast<int>(std::ceil(h)) + 2 * 10;
}

QSize SongSetSwipeHint::sizeHint() const { return {360, heightForWidth(360)}; }

void SongSetSwipeHint::paintEvent(QPaintEvent*) {
  const HalvorenColors c = colors(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QFont font = kitFont(this, TextStyles::footnote);
  const double maxText = width() - 2 * kPagerHintInset - 2 * kPagerHintPadding - 20 - 6;
  const double oneLine = textWidth(text(), font) + 1;
  const double textW = std::max(20.0, std::min(maxText, oneLine));
  const double pillW = textW + 2 * kPagerHintPadding + 20 + 6;
  const QRectF pill((width() - pillW) / 2, 0.5, pillW, height() - 1);
  paintPagerGlass(p, this, pill);
  const QRectF glyph(pill.left() + kPagerHintPadding, pill.top(), 20, pill.height());
  paintIcon(p, glyph, kPagerSwipeGlyph, 16, c.accent);
  drawText(p, QRectF(glyph.right() + 6, pill.top(), textW, pill.height()), text(), font, c.textPrimary,
           {.maxLines = 2, .alignment = Qt::AlignLeft | Qt::AlignVCenter});
}

}  // namespace halvoren
