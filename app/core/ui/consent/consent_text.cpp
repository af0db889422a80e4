#include "app/core/ui/consent/consent_text.h"

#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/line_breaks.h"
#include "app/core/ui/consent/document_consent.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QTextLayout>

#include <cmath>

namespace halvoren {

namespace {
// Line height of the default style: 13 px × 1.3846 = 18 px.
constexpr double kLineHeightFactor = 1.3846;
}  // namespace

ConsentText::ConsentText(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("document-consent-text"));
  setMouseTracking(true);
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

ConsentText::~ConsentText() = default;

void ConsentText::setSpans(QList<ConsentTextSpan> spans) {
  spans_ = std::move(spans);
  // Each span's own breaks start lines (the layout breaks only at separators); the spans keep their lengths as
  // laid out, so the hit-tests count the same characters the layout drew.
  for (ConsentTextSpan& span : spans_) span.text = layoutLineBreaks(span.text);
  setAccessibleName(plainText());
  relayout();
  updateGeometry();
  update();
}

QString ConsentText::plainText() const {
  QString text;
  for (const auto& span : spans_) text += span.text;
  return plainLineBreaks(text);
}

std::unique_ptr<QTextLayout> ConsentText::layoutAt(double width, double* height) const {
  const QFont base = kitFont(this, DocumentConsent::kTextStyle);
  auto layout = std::make_unique<QTextLayout>(layoutLineBreaks(plainText()), base);
  QList<QTextLayout::FormatRange> formats;
  int start = 0;
  const auto k = kitColors(this);
  for (const auto& span : spans_) {
    QTextLayout::FormatRange range;
    range.start = start;
    range.length = static_cast<int>(span.text.size());
    range.format.setFont(kitFont(this, span.style.value_or(DocumentConsent::kTextStyle)));
    range.format.setForeground(span.color ? span.color(this) : k.labelPrimary);
    formats << range;
    start += range.length;
  }
  layout->setFormats(formats);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout->setTextOption(option);
  const double minLine = DocumentConsent::kTextStyle.size * kLineHeightFactor * themeOf(this)->textScale;
  double y = 0;
  layout->beginLayout();
  for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
    line.setLineWidth(std::max(1.0, width));
    const double h = std::max(minLine, line.height());
    line.setPosition(QPointF(0, y + (h - line.height()) / 2));
    y += h;
  }
  layout->endLayout();
  if (height) *height = y;
  return layout;
}

void ConsentText::relayout() { layout_ = layoutAt(width(), nullptr); }

int ConsentText::heightForWidth(int width) const {
  double h = 0;
  layoutAt(width, &h);
  return static_cast<int>(std::ceil(h));
}

QSize ConsentText::sizeHint() const { return QSize(280, heightForWidth(280)); }

int ConsentText::spanOfCharacter(int position) const {
  int start = 0;
  for (int i = 0; i < spans_.size(); ++i) {
    const int end = start + static_cast<int>(spans_[i].text.size());
    if (position >= start && position < end) return i;
    start = end;
  }
  return -1;
}

int ConsentText::spanAt(QPointF position) const {
  if (!layout_) return -1;
  for (int i = 0; i < layout_->lineCount(); ++i) {
    const QTextLine line = layout_->lineAt(i);
    const QRectF box(line.position().x(), line.position().y(), line.naturalTextWidth(), line.height());
    if (!box.contains(position)) continue;
    const int cursor = line.xToCursor(position.x(), QTextLine::CursorOnCharacter);
    return spanOfCharacter(cursor);
  }
  return -1;
}

QPointF ConsentText::spanPosition(int span) const {
  if (!layout_ || span < 0 || span >= spans_.size()) return {};
  int start = 0;
  for (int i = 0; i < span; ++i) start += static_cast<int>(spans_[i].text.size());
  const QTextLine line = layout_->lineForTextPosition(start);
  if (!line.isValid()) return {};
  return QPointF(line.cursorToX(start) + 2, line.position().y() + line.height() / 2);
}

void ConsentText::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  relayout();
}

void ConsentText::paintEvent(QPaintEvent*) {
  if (!layout_) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  layout_->draw(&p, QPointF(0, 0));
}

void ConsentText::mouseMoveEvent(QMouseEvent* event) {
  const int span = spanAt(event->position());
  const bool link = span >= 0 && spans_[span].onTap;
  setCursor(link ? Qt::PointingHandCursor : Qt::ArrowCursor);
  QWidget::mouseMoveEvent(event);
}

void ConsentText::mousePressEvent(QMouseEvent* event) {
  pressedSpan_ = event->button() == Qt::LeftButton ? spanAt(event->position()) : -1;
  event->accept();
}

void ConsentText::mouseReleaseEvent(QMouseEvent* event) {
  const int pressed = pressedSpan_;
  pressedSpan_ = -1;
  event->accept();
  if (pressed < 0 || event->button() != Qt::LeftButton || spanAt(event->position()) != pressed) return;
  if (auto onTap = spans_[pressed].onTap) onTap();
}

}  // namespace halvoren
