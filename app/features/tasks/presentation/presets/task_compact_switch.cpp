#include "app/features/tasks/presentation/presets/task_compact_switch.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/form/halvoren_form_row.h"

#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr double kTrackWidth = 44;
constexpr double kTrackHeight = 26;
constexpr double kKnobInset = 2;

}  // namespace

TaskCompactSwitch::TaskCompactSwitch(QWidget* parent) : TapTarget(parent) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setFocusPolicy(Qt::TabFocus);
}

void TaskCompactSwitch::setValue(bool value) {
  if (value_ == value) return;
  value_ = value;
  update();
}

void TaskCompactSwitch::setOnChanged(std::function<void(bool)> onChanged) {
  onChanged_ = std::move(onChanged);
  if (onChanged_) {
    setOnTap([this] {
      if (onChanged_) onChanged_(!value_);
    });
  } else {
    setOnTap({});
  }
}

void TaskCompactSwitch::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (!hasOnTap()) p.setOpacity(0.45);
  const QRectF track((width() - kTrackWidth) / 2, (height() - kTrackHeight) / 2, kTrackWidth, kTrackHeight);
  const QPainterPath shape = pillPath(track);
  p.fillPath(shape, value_ ? kitColors(this).green : kitColors(this).fillPrimary);
  const double knob = kTrackHeight - 2 * kKnobInset;
  const double left = value_ ? track.right() - kKnobInset - knob : track.left() + kKnobInset;
  const QRectF knobBox(left, track.top() + kKnobInset, knob, knob);
  paintShadow(p, pillPath(knobBox), withOpacity(Qt::black, 0.18), {0, 1}, 3);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(Qt::white));
  p.drawEllipse(knobBox);
}

HalvorenFormRow* taskSwitchRow(const QString& key, const QString& title, const QString& subtitle, bool value,
                               std::function<void(bool)> onChanged, QWidget* parent) {
  auto* row = new HalvorenFormRow(QString(), parent);
  row->setObjectName(key);
  auto* texts = new QWidget;
  auto* textsLayout = new QVBoxLayout(texts);
  textsLayout->setContentsMargins(0, 8, 0, 8);
  textsLayout->setSpacing(2);
  auto* titleLabel =
      new KitLabel(title, TextStyles::body, [](const QWidget* w) { return kitColors(w).labelPrimary; });
  auto* subtitleLabel = new KitLabel(subtitle, TextStyles::footnote,
                                     [](const QWidget* w) { return kitColors(w).labelSecondary; });
  subtitleLabel->setMaxLines(2);
  textsLayout->addWidget(titleLabel);
  textsLayout->addWidget(subtitleLabel);
  row->setTitleWidget(texts);
  auto* toggle = new TaskCompactSwitch;
  toggle->setObjectName(key + u"-switch"_s);
  toggle->setValue(value);
  toggle->setOnChanged(onChanged);
  row->setValueWidget(toggle);
  if (onChanged) {
    row->setOnTap([onChanged, value] { onChanged(!value); });
  }
  return row;
}

}  // namespace halvoren
