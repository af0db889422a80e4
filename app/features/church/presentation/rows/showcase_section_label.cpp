#include "app/features/church/presentation/rows/showcase_section_label.h"

#include "app/core/theme/kit_palette.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"

#include <QtWidgets/QVBoxLayout>

namespace halvoren {

ShowcaseSectionLabel::ShowcaseSectionLabel(const QString& text, QWidget* parent) : QWidget(parent) {
  label_ = new KitLabel(
      text.toUpper(), TextStyles::footnote, [](const QWidget* w) { return kitColors(w).labelSecondary; },
      this);
  label_->setMaxLines(2);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 0, 16, 8);
  layout->addWidget(label_);
}

QString ShowcaseSectionLabel::text() const { return label_->text(); }

}  // namespace halvoren
