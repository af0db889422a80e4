#include "app/core/utils/direction_controls.h"

namespace halvoren {

bool isDirectionControl(char16_t c) {
  return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069);
}

QString withDirectionControlsReplaced(const QString& text) {
  QString shown = text;
  for (QChar& c : shown) {
    if (isDirectionControl(c.unicode())) c = u'_';
  }
  return shown;
}

}  // namespace halvoren
