#include "app/features/tasks/presentation/presets/task_form_rows.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/inputs/halvoren_choice_pills.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/toolbars/auth_top_bar_icon_button.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr TextStyle kSectionStyle{13, QFont::DemiBold};
constexpr double kRowIcon = 20;
constexpr int kChecklistRowHeight = 52;

class TaskRowIcon : public QWidget {
 public:
  TaskRowIcon(char32_t icon, QWidget* parent = nullptr) : QWidget(parent), icon_(icon) {
    setFixedSize(24, 24);
  }
  QSize sizeHint() const override { return QSize(24, 24); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box((width() - kRowIcon) / 2, (height() - kRowIcon) / 2, kRowIcon, kRowIcon);
    paintIcon(p, box, icon_, kRowIcon, colors(this).accent);
  }

 private:
  char32_t icon_;
};

}  // namespace

KitLabel* taskSectionLabel(const QString& text, QWidget* parent) {
  auto* label = new KitLabel(
      text, kSectionStyle, [](const QWidget* w) { return kitColors(w).labelSecondary; }, parent);
  label->setContentsMargins(16, 0, 16, 0);
  return label;
}

HalvorenFormRow* taskPickerRow(char32_t icon, const QString& title, const QString& value, const QString& key,
                               std::function<void()> onTap, QWidget* parent) {
  auto* row = new HalvorenFormRow(title, parent);
  row->setObjectName(key);
  row->setLeading(new TaskRowIcon(icon));
  auto* valueLabel =
      new KitLabel(value, TextStyles::body, [](const QWidget* w) { return kitColors(w).labelSecondary; });
  valueLabel->setObjectName(key + u"-value"_s);
  valueLabel->setMaxLines(1);
  valueLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  row->setValueWidget(valueLabel);
  row->setChevron(true);
  row->setOnTap(std::move(onTap));
  return row;
}

TaskChecklistEditor::TaskChecklistEditor(QString keyPrefix, QString inputLabel, QString removeLabel,
                                         TextEditingController* input, QWidget* parent)
    : QWidget(parent), keyPrefix_(std::move(keyPrefix)), removeLabel_(std::move(removeLabel)) {
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(12);
  field_ = new HalvorenTextField(inputLabel, input, this);
  field_->setObjectName(keyPrefix_ + u"-input"_s);
  field_->setOnSubmitted([this](const QString&) {
    if (onSubmit_) onSubmit_();
  });
  layout_->addWidget(field_);
}

// The field goes before the screen's controller it is bound to.
TaskChecklistEditor::~TaskChecklistEditor() { delete field_; }

void TaskChecklistEditor::setItems(const QList<QString>& items) {
  // Later: a remove button may be the one whose tap led here.
  if (card_) {
    card_->hide();
    card_->deleteLater();
  }
  card_ = nullptr;
  if (items.isEmpty()) return;
  QList<QWidget*> rows;
  for (int i = 0; i < items.size(); ++i) {
    // A plain row: a form row without a tap of its own would disable its remove button with it.
    auto* row = new QWidget;
    row->setObjectName(keyPrefix_ + u"-"_s + QString::number(i));
    row->setMinimumHeight(kChecklistRowHeight);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(16, 4, 8, 4);
    rowLayout->setSpacing(8);
    auto* text = new KitLabel(
        items[i], TextStyles::body, [](const QWidget* w) { return kitColors(w).labelPrimary; }, row);
    text->setMaxLines(3);
    rowLayout->addWidget(text, 1);
    auto* remove = new AuthTopBarIconButton(Icons::x, removeLabel_, row);
    remove->setObjectName(keyPrefix_ + u"-remove-"_s + QString::number(i));
    remove->setOnTap([this, i] {
      if (onRemove_) onRemove_(i);
    });
    rowLayout->addWidget(remove, 0, Qt::AlignVCenter);
    rows << row;
  }
  card_ = new HalvorenFormCard(rows, this);
  layout_->insertWidget(0, card_);
  card_->show();
}

TaskTagPills::TaskTagPills(QString keyPrefix, QString title, QWidget* parent)
    : QWidget(parent), keyPrefix_(std::move(keyPrefix)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  layout->addWidget(taskSectionLabel(title, this));
  pills_ = new HalvorenChoicePills({}, this);
  layout->addWidget(pills_);
  setVisible(false);
}

void TaskTagPills::setTags(const QHash<qint64, QString>& names, const QList<qint64>& selected) {
  QList<std::pair<qint64, QString>> tags;
  for (auto it = names.cbegin(); it != names.cend(); ++it) tags.append({it.key(), it.value()});
  std::sort(tags.begin(), tags.end(), [](const auto& a, const auto& b) {
    return a.second != b.second ? a.second < b.second : a.first < b.first;
  });
  QList<ChoicePill> options;
  for (const auto& [id, name] : tags)
    options.append(ChoicePill{QString::number(id), u"#"_s + name, keyPrefix_ + QString::number(id)});
  QSet<QString> chosen;
  for (qint64 id : selected) chosen.insert(QString::number(id));
  // Replacing the options rebuilds the pills: never from inside a pill's own tap when nothing changed.
  if (options != options_) {
    options_ = options;
    pills_->setOptions(options);
  }
  pills_->setMultipleChoice(chosen, [this](const QString& value) {
    if (onToggle_) onToggle_(value.toLongLong());
  });
  setVisible(!tags.isEmpty());
}

QList<qint64> toggledTagIds(QList<qint64> selected, qint64 id) {
  if (selected.contains(id)) {
    selected.removeAll(id);
  } else {
    selected.append(id);
  }
  return selected;
}

}  // namespace halvoren
