#include "app/core/ui/common/disabled_label.h"

#include "app/core/theme/color_contrast.h"
#include "app/core/theme/theme_lookup.h"

namespace halvoren {

QColor disabledLabel(const QWidget* widget, const QColor& label, const QColor& fill) {
  const HalvorenColors c = colors(widget);
  return disabledLabelColor(label, {compositeOver(fill, c.background), compositeOver(fill, c.surface),
                                    compositeOver(fill, c.card)});
}

}  // namespace halvoren
