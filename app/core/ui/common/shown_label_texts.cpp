#include "app/core/ui/common/shown_label_texts.h"

#include "app/core/ui/common/kit_label.h"

#include <QtWidgets/QWidget>

namespace halvoren {

QStringList shownLabelTexts(const QWidget* root, const QWidget* within) {
  QStringList texts;
  if (!root) return texts;
  if (!within) within = root;
  QList<const KitLabel*> labels;
  if (const auto* label = qobject_cast<const KitLabel*>(root)) labels.append(label);
  labels.append(root->findChildren<const KitLabel*>());
  for (const KitLabel* label : labels) {
    const bool shown = label == within || label->isVisibleTo(within);
    if (shown && !label->isHidden() && !label->text().trimmed().isEmpty()) texts.append(label->text());
  }
  return texts;
}

}  // namespace halvoren
