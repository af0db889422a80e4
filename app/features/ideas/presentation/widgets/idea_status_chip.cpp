#include "app/features/ideas/presentation/widgets/idea_status_chip.h"

#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/l10n/ideas_board_strings.h"

#include <QtCore/QEvent>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>

#include <cmath>

namespace halvoren {

namespace {

constexpr double kChipPadH = 8;
constexpr double kChipPadV = 3;

QFont chipFont(const QWidget* w) { return kitFont(w, TextStyles::caption); }

}  // namespace

IdeaStatusChip::IdeaStatusChip(QString status, Kind kind, QWidget* parent)
    : QWidget(parent), status_(std::move(status)), kind_(kind) {
  setObjectName(QStringLiteral("idea-status-chip"));
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  refresh();
}

void IdeaStatusChip::setStatus(QString status) {
  status_ = std::move(status);
  refresh();
}

IdeaStatusView IdeaStatusChip::view() const {
  const IdeasBoardStrings t = IdeasBoardStrings::of(this);
  return kind_ == Kind::board ? boardStatusView(status_, t) : ideaStatusView(status_, t);
}

void IdeaStatusChip::refresh() {
  setAccessibleName(view().label);
  updateGeometry();
  update();
}

void IdeaStatusChip::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange || event->type() == QEvent::LanguageChange ||
      event->type() == QEvent::ParentChange)
    refresh();
}

QSize IdeaStatusChip::sizeHint() const { return sizeFor(view(), this).toSize(); }

QSizeF IdeaStatusChip::sizeFor(const IdeaStatusView& v, const QWidget* widget) {
  const QFont font = chipFont(widget);
  return QSizeF(std::ceil(textWidth(v.label, font) + 2 * kChipPadH),
                std::ceil(QFontMetricsF(font).height() + 2 * kChipPadV));
}

void IdeaStatusChip::paint(QPainter& p, const QRectF& box, const IdeaStatusView& v, const QWidget* widget) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const auto c = colors(widget);
  const auto k = kitColors(widget);
  QColor ink = c.textSecondary;
  QColor fill = k.fillTertiary;
  switch (v.tone) {
    case IdeaStatusTone::neutral:
      break;
    case IdeaStatusTone::info:
      ink = c.info;
      fill = withOpacity(c.info, 0.14);
      break;
    case IdeaStatusTone::warning:
      ink = c.warning;
      fill = withOpacity(c.warning, 0.16);
      break;
    case IdeaStatusTone::success:
      ink = c.success;
      fill = withOpacity(c.success, 0.16);
      break;
  }
  p.fillPath(pillPath(box), fill);
  drawText(p, box, v.label, chipFont(widget), ink,
           {.maxLines = 1, .alignment = Qt::AlignCenter, .wrap = false});
  p.restore();
}

void IdeaStatusChip::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paint(p, QRectF(rect()), view(), this);
}

}  // namespace halvoren
