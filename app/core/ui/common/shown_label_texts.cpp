#include "app/core/ui/common/shown_label_texts.h"

#include "app/core/ui/common/kit_label.h"

#include <QtGui/QAccessible>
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
    const QString text = label->text();
    if (shown && !label->isHidden() && !text.trimmed().isEmpty() && !isIconText(text)) texts.append(text);
  }
  return texts;
}

bool isIconText(const QString& text) {
  bool glyph = false;
  for (const uint c : text.toUcs4()) {
    if (QChar::category(char32_t(c)) == QChar::Other_PrivateUse)
      glyph = true;
    else if (!QChar::isSpace(char32_t(c)))
      return false;
  }
  return glyph;
}

QString topShownText(const QWidget* root) {
  if (!root) return {};
  QString name;
  QPoint best;
  for (QWidget* child : root->findChildren<QWidget*>()) {
    if (!child->isVisibleTo(root)) continue;
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(child);
    if (!node || node->role() != QAccessible::StaticText) continue;
    const QString text = node->text(QAccessible::Name).trimmed();
    if (text.isEmpty()) continue;
    const QPoint at = child->mapTo(root, QPoint(0, 0));
    if (name.isEmpty() || at.y() < best.y() || (at.y() == best.y() && at.x() < best.x())) {
      name = text;
      best = at;
    }
  }
  return name;
}

QString topShownTitle(const QWidget* root) {
  // A page without a title shows a paragraph highest (a church's welcome, an event's description): read as
  // the pane's name, it would be spoken whole each time the keyboard enters the pane.
  constexpr qsizetype kTitleWords = 10;
  const QString text = topShownText(root);
  if (text.contains(u'\n') || text.split(u' ', Qt::SkipEmptyParts).size() > kTitleWords) return {};
  return text;
}

}  // namespace halvoren
