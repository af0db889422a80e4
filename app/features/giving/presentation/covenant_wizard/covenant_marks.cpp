#include "app/features/giving/presentation/covenant_wizard/covenant_marks.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/features/giving/presentation/covenant_wizard/covenant_walk.h"
#include "app/features/giving/presentation/covenant_wizard/covenant_wizard_glyphs.h"
#include "app/l10n/covenant_wizard_strings.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace halvoren {

namespace {

constexpr double kMarksSegmentGap = 6;
constexpr double kMarksSegmentHeight = 4;
constexpr double kMarksChipPaddingX = 10;
constexpr double kMarksChipHeight = 26;
constexpr int kMarksChipGap = 6;
constexpr double kMarksCardRadius = 20;

}  // namespace

CovenantSegmentTone covenantSegmentTone(const CommitmentItem& item) {
  if (covenantItemAgreed(item)) return CovenantSegmentTone::agreed;
  if (covenantItemAsked(item)) return CovenantSegmentTone::asked;
  return CovenantSegmentTone::open;
}

CovenantProgressSegments::CovenantProgressSegments(const QList<CommitmentItem>& items, int currentIndex,
                                                   QWidget* parent)
    : QWidget(parent), current_(currentIndex) {
  for (const CommitmentItem& item : items) tones_.push_back(covenantSegmentTone(item));
  setFixedHeight(static_cast<int>(kMarksSegmentHeight) + 2);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void CovenantProgressSegments::paintEvent(QPaintEvent*) {
  if (tones_.isEmpty()) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const HalvorenColors c = colors(this);
  const KitPalette k = kitColors(this);
  const int count = static_cast<int>(tones_.size());
  const double width = std::max(0.0, (this->width() - 2 - kMarksSegmentGap * (count - 1)) / count);
  for (int i = 0; i < count; ++i) {
    const QRectF bar(1 + i * (width + kMarksSegmentGap), 1, width, kMarksSegmentHeight);
    const QColor fill = tones_[i] == CovenantSegmentTone::agreed  ? c.accent
                        : tones_[i] == CovenantSegmentTone::asked ? c.warning
                                                                  : k.separator;
    p.fillPath(pillPath(bar), fill);
    if (i == current_) {
      p.setPen(QPen(c.textPrimary, 1));
      p.setBrush(Qt::NoBrush);
      p.drawPath(pillPath(bar.adjusted(-0.5, -0.5, 0.5, 0.5)));
    }
  }
}

CovenantStepNumberBadge::CovenantStepNumberBadge(int number, QWidget* parent)
    : QWidget(parent), number_(number) {
  setFixedSize(28, 28);
}

void CovenantStepNumberBadge::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const HalvorenColors c = colors(this);
  p.setPen(Qt::NoPen);
  p.setBrush(c.accent);
  p.drawEllipse(QRectF(rect()));
  p.setFont(kitFont(this, TextStyles::footnoteMedium));
  p.setPen(c.onAccent);
  p.drawText(rect(), Qt::AlignCenter, QString::number(number_));
}

CovenantScriptureChip::CovenantScriptureChip(QString reference, QWidget* parent)
    : QWidget(parent), reference_(std::move(reference)) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setAccessibleName(reference_);
}

QSize CovenantScriptureChip::sizeHint() const {
  const double text = textWidth(reference_, kitFont(this, TextStyles::footnoteMedium));
  return QSize(static_cast<int>(std::ceil(text + 2 * kMarksChipPaddingX)),
               static_cast<int>(kMarksChipHeight));
}

void CovenantScriptureChip::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const HalvorenColors c = colors(this);
  p.fillPath(pillPath(QRectF(rect())), withOpacity(c.accent, 0.10));
  p.setFont(kitFont(this, TextStyles::footnoteMedium));
  p.setPen(c.accent);
  p.drawText(rect(), Qt::AlignCenter, reference_);
}

CovenantConfirmedIndicator::CovenantConfirmedIndicator(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("covenant-item-confirmed"));
  setFixedHeight(44);
  text_ = CovenantWizardStrings::of(parent ? parent : this).covenantWizardItemConfirmed();
  setAccessibleName(text_);
}

void CovenantConfirmedIndicator::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) {
    text_ = CovenantWizardStrings::of(this).covenantWizardItemConfirmed();
    setAccessibleName(text_);
    update();
  }
}

void CovenantConfirmedIndicator::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const HalvorenColors c = colors(this);
  const QFont font = kitFont(this, TextStyles::headline);
  const double text = textWidth(text_, font);
  const double iconSize = 20;
  const double total = iconSize + 8 + text;
  const double left = (width() - total) / 2;
  paintIcon(p, QRectF(left, (height() - iconSize) / 2, iconSize, iconSize), CovenantGlyphs::check, iconSize,
            c.success, IconStyle::bold);
  p.setFont(font);
  p.setPen(c.success);
  p.drawText(QRectF(left + iconSize + 8, 0, text + 2, height()), Qt::AlignVCenter | Qt::AlignLeft, text_);
}

CovenantChipWrap::CovenantChipWrap(const QStringList& references, QWidget* parent) : QWidget(parent) {
  for (const QString& reference : references) chips_.push_back(new CovenantScriptureChip(reference, this));
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

int CovenantChipWrap::place(int width, bool apply) const {
  int x = 0;
  int y = 0;
  int rowHeight = 0;
  for (CovenantScriptureChip* chip : chips_) {
    const QSize size = chip->sizeHint();
    if (x > 0 && x + size.width() > width) {
      x = 0;
      y += rowHeight + kMarksChipGap;
      rowHeight = 0;
    }
    if (apply) chip->setGeometry(x, y, std::min(size.width(), width), size.height());
    x += size.width() + kMarksChipGap;
    rowHeight = std::max(rowHeight, size.height());
  }
  return y + rowHeight;
}

int CovenantChipWrap::heightForWidth(int width) const { return place(width, false); }

QSize CovenantChipWrap::sizeHint() const { return QSize(240, place(240, false)); }

void CovenantChipWrap::resizeEvent(QResizeEvent*) { place(width(), true); }

CovenantCard::CovenantCard(QWidget* parent, int spacing) : QWidget(parent) {
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(16, 16, 16, 16);
  column_->setSpacing(spacing);
}

void CovenantCard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const HalvorenColors c = colors(this);
  const auto shape = roundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kMarksCardRadius);
  p.fillPath(shape, c.card);
  p.setPen(QPen(c.border, 1));
  p.drawPath(shape);
}

CovenantHairline::CovenantHairline(QWidget* parent) : QWidget(parent) {
  setFixedHeight(1);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void CovenantHairline::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), kitColors(this).separator);
}

}  // namespace halvoren
