#include "app/features/tasks/presentation/presets/task_switch_row.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/halvoren_switch.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/form/halvoren_form_row.h"

#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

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
  auto* toggle = new HalvorenSwitch(HalvorenSwitch::Size::compact);
  toggle->setObjectName(key + u"-switch"_s);
  toggle->setAccessibleName(title);
  toggle->setOn(value);
  toggle->setOnChanged(onChanged);
  row->setValueWidget(toggle);
  if (onChanged) {
    row->setOnTap([onChanged, value] { onChanged(!value); });
  }
  return row;
}

}  // namespace halvoren
