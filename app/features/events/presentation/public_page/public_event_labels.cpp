#include "app/features/events/presentation/public_page/public_event_labels.h"

#include "app/core/theme/theme_lookup.h"

namespace halvoren {

using namespace Qt::StringLiterals;

QString publicEventArea() { return u"[PublicEvent]"_s; }

KitLabel* publicEventLabel(const QString& text, TextStyle style, KitLabel::ColorOf color, QWidget* parent,
                           int maxLines) {
  auto* label = new KitLabel(text, style, std::move(color), parent);
  label->setMaxLines(maxLines);
  return label;
}

QWidget* publicEventSectionLabel(const QString& text, QWidget* parent) {
  return publicEventLabel(
      text.toUpper(), TextStyles::footnoteMedium,
      [](const QWidget* w) { return kitColors(w).labelSecondary; }, parent, 1);
}

}  // namespace halvoren
