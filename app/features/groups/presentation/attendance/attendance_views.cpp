#include "app/features/groups/presentation/attendance/attendance_views.h"

#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/secondary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/spinner.h"
#include "app/features/groups/domain/groups_exception.h"
#include "app/features/groups/presentation/attendance/attendance_labels.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr double kCellGap = 4;
constexpr double kCellRadius = 4;
constexpr double kCaptionGap = 4;
constexpr double kSwatch = 8;
constexpr double kSwatchLabelGap = 4;
constexpr double kLegendGap = 12;
constexpr double kLegendLineGap = 4;
constexpr TextStyle kTileValue{24, QFont::Bold};
// Small enough that a "d.MM" day fits under a 32 px cell.
constexpr TextStyle kCellCaption{10, QFont::Normal};

const AttendanceMarkState kLegendStates[] = {AttendanceMarkState::present, AttendanceMarkState::late,
                                             AttendanceMarkState::excused, AttendanceMarkState::absent};

double captionHeight(const QWidget* w) { return QFontMetricsF(kitFont(w, kCellCaption)).height(); }

}  // namespace

AttendanceRibbon::AttendanceRibbon(QList<AttendanceMarkState> marks, std::optional<QStringList> captions,
                                   int cellSize, QWidget* parent)
    : QWidget(parent), marks_(std::move(marks)), captions_(std::move(captions)), cellSize_(cellSize) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  QStringList labels;
  for (int i = 0; i < marks_.size(); ++i) labels.append(cellLabel(i));
  setAccessibleName(labels.join(u", "_s));
}

QString AttendanceRibbon::cellLabel(int index) const {
  const QString mark = attendanceMarkLabel(GroupsAttendanceStrings::of(this), marks_.value(index));
  const QString caption = captions_ ? captions_->value(index) : QString();
  return caption.isEmpty() ? mark : caption + u": "_s + mark;
}

QSize AttendanceRibbon::sizeHint() const {
  const qsizetype n = marks_.size();
  const double width = n == 0 ? 0 : n * cellSize_ + (n - 1) * kCellGap;
  double height = cellSize_;
  if (captions_) height += kCaptionGap + captionHeight(this);
  return QSize(static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height)));
}

void AttendanceRibbon::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const KitPalette k = kitColors(this);
  const QFont captionFont = kitFont(this, kCellCaption);
  for (int i = 0; i < marks_.size(); ++i) {
    const QRectF cell(i * (cellSize_ + kCellGap), 0, cellSize_, cellSize_);
    if (const std::optional<QColor> fill = attendanceMarkFill(this, marks_.at(i))) {
      p.fillPath(roundedRect(cell, kCellRadius), *fill);
    } else {
      p.setPen(QPen(k.separatorOpaque, 1));
      p.setBrush(Qt::NoBrush);
      p.drawPath(roundedRect(cell.adjusted(0.5, 0.5, -0.5, -0.5), kCellRadius));
      if (marks_.at(i) == AttendanceMarkState::notMarked) {
        const double d = cellSize_ / 3.0;
        p.setPen(Qt::NoPen);
        p.setBrush(k.gray);
        p.drawEllipse(QRectF(cell.center().x() - d / 2, cell.center().y() - d / 2, d, d));
      }
    }
    if (captions_ && i < captions_->size() && !captions_->at(i).isEmpty()) {
      const QRectF box(cell.left(), cell.bottom() + kCaptionGap, cellSize_, captionHeight(this));
      drawText(p, box, captions_->at(i), captionFont, k.labelSecondary,
               {.maxLines = 1, .alignment = Qt::AlignHCenter | Qt::AlignTop, .wrap = false});
    }
  }
}

AttendanceLegend::AttendanceLegend(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  QStringList labels;
  for (AttendanceMarkState state : kLegendStates)
    labels.append(attendanceMarkLabel(GroupsAttendanceStrings::of(this), state));
  setAccessibleName(labels.join(u", "_s));
}

QList<QPointF> AttendanceLegend::layOut(double width, double* height) const {
  const QFont font = kitFont(this, TextStyles::caption);
  const double line = std::max(kSwatch, QFontMetricsF(font).height());
  const GroupsAttendanceStrings s = GroupsAttendanceStrings::of(this);
  QList<QPointF> origins;
  double x = 0;
  double y = 0;
  for (AttendanceMarkState state : kLegendStates) {
    const double entry = kSwatch + kSwatchLabelGap + textWidth(attendanceMarkLabel(s, state), font);
    if (x > 0 && x + entry > width) {
      x = 0;
      y += line + kLegendLineGap;
    }
    origins.append(QPointF(x, y));
    x += entry + kLegendGap;
  }
  *height = y + line;
  return origins;
}

int AttendanceLegend::heightForWidth(int width) const {
  double height = 0;
  layOut(width, &height);
  return static_cast<int>(std::ceil(height));
}

QSize AttendanceLegend::sizeHint() const {
  double height = 0;
  layOut(QWIDGETSIZE_MAX, &height);
  return QSize(320, static_cast<int>(std::ceil(height)));
}

void AttendanceLegend::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  double height = 0;
  const QList<QPointF> origins = layOut(width(), &height);
  const QFont font = kitFont(this, TextStyles::caption);
  const double line = std::max(kSwatch, QFontMetricsF(font).height());
  const GroupsAttendanceStrings s = GroupsAttendanceStrings::of(this);
  const KitPalette k = kitColors(this);
  for (int i = 0; i < origins.size(); ++i) {
    const AttendanceMarkState state = kLegendStates[i];
    const QPointF at = origins.at(i);
    const QRectF swatch(at.x(), at.y() + (line - kSwatch) / 2, kSwatch, kSwatch);
    p.fillPath(roundedRect(swatch, 2), attendanceMarkFill(this, state).value_or(k.gray));
    const QRectF label(swatch.right() + kSwatchLabelGap, at.y(), width() - swatch.right(), line);
    drawText(p, label, attendanceMarkLabel(s, state), font, k.labelSecondary,
             {.maxLines = 1, .alignment = Qt::AlignLeft | Qt::AlignVCenter, .wrap = false});
  }
}

namespace {

// One tile: a large bold value over a small caption, on the card colour.
class StatTile : public QWidget {
 public:
  StatTile(const QString& key, const QString& value, const QString& caption, bool orange, QWidget* parent)
      : QWidget(parent) {
    setObjectName(key);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(2);
    auto* valueLabel = new KitLabel(
        value, kTileValue,
        [orange](const QWidget* w) { return orange ? colors(w).warning : kitColors(w).labelPrimary; }, this);
    valueLabel->setObjectName(key + u"-value"_s);
    auto* captionLabel = new KitLabel(
        caption, TextStyles::caption, [](const QWidget* w) { return kitColors(w).labelSecondary; }, this);
    captionLabel->setMaxLines(2);
    column->addWidget(valueLabel);
    column->addWidget(captionLabel);
    column->addStretch(1);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(roundedRect(rect(), 16), colors(this).card);
  }
};

}  // namespace

AttendanceStatTiles::AttendanceStatTiles(const AttendanceSummaryTotals& totals, QWidget* parent)
    : QWidget(parent) {
  const GroupsAttendanceStrings s = GroupsAttendanceStrings::of(this);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  const QString average =
      attendancePercentText(attendanceRatePercent(totals.averageRate), attendanceLocale(this));
  row->addWidget(new StatTile(u"attendance-tile-average"_s, average, s.attendanceTileAverage(), false, this),
                 1);
  row->addWidget(new StatTile(u"attendance-tile-held"_s, QString::number(totals.heldCount),
                              s.attendanceTileHeld(), false, this),
                 1);
  row->addWidget(new StatTile(u"attendance-tile-pending"_s, QString::number(totals.pendingCount),
                              s.attendanceTilePending(), totals.pendingCount > 0, this),
                 1);
}

AttendanceLoadingView::AttendanceLoadingView(QWidget* parent) : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 24, 24, 24);
  auto* spinner = new Spinner(this);
  spinner->setFixedSize(28, 28);
  spinner->setStyle(colors(this).accent, 2.5);
  column->addWidget(spinner, 0, Qt::AlignHCenter);
}

QString attendanceFailureText(const QWidget* widget, std::exception_ptr error) {
  if (error) {
    try {
      std::rethrow_exception(error);
    } catch (const GroupsException& e) {
      if (e.message() && !e.message()->isEmpty()) return *e.message();
    } catch (...) {
    }
  }
  return GroupsAttendanceStrings::of(widget).attendanceConnectionFallback();
}

AttendanceErrorView::AttendanceErrorView(const QString& title, std::exception_ptr error,
                                         std::function<void()> onRetry, QWidget* parent)
    : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(8);
  auto* titleLabel = new KitLabel(
      title, TextStyles::headline, [](const QWidget* w) { return kitColors(w).labelPrimary; }, this);
  titleLabel->setAlignment(Qt::AlignCenter);
  titleLabel->setMaxLines(2);
  message_ = new KitLabel(
      attendanceFailureText(this, error), TextStyles::footnote,
      [](const QWidget* w) { return kitColors(w).labelSecondary; }, this);
  message_->setObjectName(u"attendance-error-message"_s);
  message_->setAlignment(Qt::AlignCenter);
  message_->setMaxLines(4);
  retry_ = new SecondaryButton(GroupsAttendanceStrings::of(this).attendanceRetry(), this);
  retry_->setObjectName(u"attendance-retry"_s);
  retry_->setOnPressed(std::move(onRetry));
  retry_->setMaximumWidth(240);
  column->addWidget(titleLabel);
  column->addWidget(message_);
  column->addSpacing(8);
  column->addWidget(retry_, 0, Qt::AlignHCenter);
}

QString AttendanceErrorView::message() const { return message_->text(); }

AttendanceEmptyView::AttendanceEmptyView(const QString& title, const QString& message, QWidget* parent)
    : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(6);
  auto* titleLabel = new KitLabel(
      title, TextStyles::headline, [](const QWidget* w) { return kitColors(w).labelPrimary; }, this);
  titleLabel->setAlignment(Qt::AlignCenter);
  titleLabel->setMaxLines(2);
  auto* messageLabel = new KitLabel(
      message, TextStyles::footnote, [](const QWidget* w) { return kitColors(w).labelSecondary; }, this);
  messageLabel->setAlignment(Qt::AlignCenter);
  messageLabel->setMaxLines(4);
  column->addWidget(titleLabel);
  column->addWidget(messageLabel);
}

}  // namespace halvoren
