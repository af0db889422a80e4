#include "app/features/tasks/presentation/task_preset_strip.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/rebuilt_part.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/toggle_target.h"
#include "app/l10n/tasks_card_strings.h"

#include <QtGui/QPainter>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollBar>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr char32_t kManageGlyph = 0xE272;
constexpr double kStripPillPaddingX = 12;
constexpr double kStripPillPaddingY = 6;
constexpr int kStripPillMinWidth = 44;
constexpr int kStripPillMinHeight = 32;
constexpr int kStripPillMargin = 6;
constexpr double kStripIcon = 16;
constexpr double kStripIconGap = 6;

// A pill of the strip, read by its label. A preset's pill is chosen or not and is read so (a check box);
// a suggestion and "Manage" only act (buttons).
class TaskStripPill : public ToggleTarget {
 public:
  TaskStripPill(std::optional<char32_t> icon, QString label, std::optional<bool> selected, QWidget* parent)
      : ToggleTarget(ToggleKind::chip, parent),
        icon_(icon),
        label_(std::move(label)),
        toggles_(selected.has_value()) {
    setAccessibleName(label_);
    setTellsNoState(!toggles_);
    setChecked(selected.value_or(false));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  }
  bool isSelected() const { return isChecked(); }

  QAccessible::Role accessibleRole() const override {
    return toggles_ ? ToggleTarget::accessibleRole() : QAccessible::Button;
  }

  QSize sizeHint() const override {
    double w = 2 * kStripPillPaddingX + textWidth(label_, font());
    if (icon_) w += kStripIcon + (label_.isEmpty() ? 0 : kStripIconGap);
    const double h =
        std::max<double>(kStripPillMinHeight, 2 * kStripPillPaddingY + QFontMetricsF(font()).height());
    return QSize(std::max(kStripPillMinWidth, int(std::ceil(w))), int(std::ceil(h)));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = pillPath(rect());
    p.fillPath(shape, isChecked() ? withOpacity(colors(this).accent, 0.12) : kitColors(this).fillTertiary);
    paintInk(p, shape);
    const QFont f = font();
    double contentWidth = textWidth(label_, f);
    if (icon_) contentWidth += kStripIcon + (label_.isEmpty() ? 0 : kStripIconGap);
    double x = (width() - contentWidth) / 2;
    const double mid = height() / 2.0;
    if (icon_) {
      paintIcon(p, QRectF(x, mid - kStripIcon / 2, kStripIcon, kStripIcon), *icon_, kStripIcon,
                kitColors(this).labelSecondary);
      x += kStripIcon + kStripIconGap;
    }
    const double th = QFontMetricsF(f).height();
    drawText(p, QRectF(x, mid - th / 2, width() - x, th + 2), label_, f,
             isChecked() ? colors(this).accent : kitColors(this).labelPrimary);
  }

 private:
  QFont font() const {
    QFont f = kitFont(this, TextStyles::footnote);
    f.setWeight(isChecked() ? QFont::DemiBold : QFont::Medium);
    return f;
  }

  std::optional<char32_t> icon_;
  QString label_;
  bool toggles_;
};

}  // namespace

TaskPresetStrip::TaskPresetStrip(QWidget* parent) : ScrollPageArea(parent) {
  setObjectName(u"task-preset-strip"_s);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setWidgetResizable(true);
  viewport()->setAutoFillBackground(false);
  row_ = new QWidget;
  row_->setAutoFillBackground(false);
  layout_ = new QHBoxLayout(row_);
  layout_->setContentsMargins(16, kStripPillMargin, 16, kStripPillMargin);
  layout_->setSpacing(8);
  setScrollPageWidget(this, row_);
  setAutoFillBackground(false);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  hide();
}

void TaskPresetStrip::setContent(TaskPresetStripContent content) {
  // The old pills go once the current event returns (a pill may be the one whose tap got here); the keyboard
  // on one stays on the new pill of the same name.
  RebuiltPart rebuilt({});
  while (QLayoutItem* item = layout_->takeAt(0)) {
    if (QWidget* w = item->widget()) rebuilt.add(w);
    delete item;
  }
  const bool suggestions = content.presets.isEmpty() && !content.suggestions.isEmpty();
  empty_ = content.presets.isEmpty() && !suggestions;
  if (!empty_) {
    if (suggestions) {
      for (int i = 0; i < content.suggestions.size(); ++i) {
        const QString text = content.suggestions[i];
        auto* pill = new TaskStripPill(std::nullopt, text, std::nullopt, row_);
        pill->setObjectName(u"task-preset-suggestion-"_s + QString::number(i));
        pill->setOnTap([on = content.onSuggestion, text] {
          if (on) on(text);
        });
        layout_->addWidget(pill);
      }
    } else {
      for (const TaskPreset& preset : content.presets) {
        auto* pill =
            new TaskStripPill(std::nullopt, preset.title, content.selectedPresetId == preset.id, row_);
        pill->setObjectName(u"task-preset-pill-"_s + QString::number(preset.id));
        pill->setOnTap([on = content.onPreset, preset] {
          if (on) on(preset);
        });
        layout_->addWidget(pill);
      }
    }
    if (content.onManage) {
      auto* manage =
          new TaskStripPill(kManageGlyph, TasksCardStrings::of(this).taskPresetManage(), std::nullopt, row_);
      manage->setObjectName(u"task-preset-manage"_s);
      manage->setOnTap(content.onManage);
      layout_->addWidget(manage);
    }
    layout_->addStretch(1);
    for (int i = 0; i < layout_->count(); ++i)
      if (QWidget* pill = layout_->itemAt(i)->widget()) rebuilt.place(pill);
    rebuilt.handBack(row_);
  }
  rebuilt.drop();
  setVisible(!empty_);
  updateGeometry();
}

QStringList TaskPresetStrip::pillKeys() const {
  QStringList keys;
  for (int i = 0; i < layout_->count(); ++i) {
    if (QWidget* w = layout_->itemAt(i)->widget()) keys << w->objectName();
  }
  return keys;
}

bool TaskPresetStrip::isPillSelected(const QString& key) const {
  auto* pill = dynamic_cast<TaskStripPill*>(row_->findChild<QWidget*>(key));
  return pill && pill->isSelected();
}

QSize TaskPresetStrip::sizeHint() const {
  if (empty_) return QSize(0, 0);
  return QSize(320, kStripPillMinHeight + 2 * kStripPillMargin + 2);
}

QSize TaskPresetStrip::minimumSizeHint() const { return sizeHint(); }

void TaskPresetStrip::wheelEvent(QWheelEvent* event) {
  // A vertical wheel moves the row sideways.
  const int delta = event->angleDelta().x() != 0 ? event->angleDelta().x() : event->angleDelta().y();
  horizontalScrollBar()->setValue(horizontalScrollBar()->value() - delta);
  event->accept();
}

}  // namespace halvoren
