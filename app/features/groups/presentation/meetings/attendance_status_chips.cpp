#include "app/features/groups/presentation/meetings/attendance_status_chips.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/common/toggle_target.h"
#include "app/features/groups/presentation/attendance/attendance_labels.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kChipHeight = 32;
constexpr int kChipGap = 6;

constexpr TextStyle kChipSelectedStyle{13, QFont::DemiBold};

}  // namespace

class AttendanceStatusChip : public ToggleTarget {
 public:
  AttendanceStatusChip(AttendanceStatus status, QString label, QWidget* parent)
      : ToggleTarget(ToggleKind::radio, parent), status_(status), label_(std::move(label)) {
    setFixedHeight(kChipHeight);
    setMinimumWidth(44);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(label_);
    setCursor(Qt::PointingHandCursor);
  }

  void setChosen(bool chosen) {
    setChecked(chosen);
    update();
  }
  bool chosen() const { return isChecked(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const HalvorenColors c = colors(this);
    const AttendanceTone tone = attendanceStatusTone(this, status_);
    // The shrink of a press.
    const double inset = isPressedDown() ? 1.5 : 0.5;
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    const QPainterPath shape = pillPath(box);
    if (isChecked()) {
      p.fillPath(shape, tone.tint);
      p.setPen(QPen(tone.strong, 1.2));
    } else {
      p.fillPath(shape, c.surfaceAlt);
      p.setPen(QPen(c.border, 1));
    }
    p.drawPath(shape);
    drawText(p, box.adjusted(6, 0, -6, 0), label_,
             kitFont(this, isChecked() ? kChipSelectedStyle : TextStyles::footnote),
             isChecked() ? tone.strong : c.textSecondary,
             {.maxLines = 1, .alignment = Qt::AlignCenter, .wrap = false});
    paintInk(p, shape);
  }

 private:
  AttendanceStatus status_;
  QString label_;
};

AttendanceStatusChips::AttendanceStatusChips(Labels labels, std::optional<AttendanceStatus> selected,
                                             std::function<void(AttendanceStatus)> onSelected,
                                             const QString& keyPrefix, QWidget* parent)
    : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(kChipGap);
  for (std::size_t i = 0; i < kAttendanceStatusOrder.size(); ++i) {
    const AttendanceStatus status = kAttendanceStatusOrder[i];
    auto* chip = new AttendanceStatusChip(status, labels[i], this);
    chip->setObjectName(keyPrefix + u'-' + toWire(status).toLower());
    chip->setOnTap([onSelected, status] {
      if (onSelected) onSelected(status);
    });
    chips_[i] = chip;
    row->addWidget(chip, 1);
  }
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setSelected(selected);
}

void AttendanceStatusChips::setSelected(std::optional<AttendanceStatus> selected) {
  selected_ = selected;
  for (std::size_t i = 0; i < chips_.size(); ++i) chips_[i]->setChosen(selected == kAttendanceStatusOrder[i]);
}

}  // namespace halvoren
