#include "app/core/ui/leader_compose/leader_compose_section_label.h"

#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"

namespace halvoren {

LeaderComposeSectionLabel::LeaderComposeSectionLabel(const QString& text, QWidget* parent)
    : KitLabel(
          text, TextStyles::footnote, [](const QWidget* w) { return kitColors(w).labelSecondary; }, parent) {
  setMaxLines(0);
  setContentsMargins(4, 0, 4, 0);
}

}  // namespace halvoren
