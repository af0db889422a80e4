#include "foundation/sql/column_value.h"

namespace halvoren::foundation {

QString columnValueText(bool present, const std::optional<QString>& valueText) {
  if (!present) return QStringLiteral("Value.absent()");
  return QLatin1String("Value(") + (valueText ? *valueText : QStringLiteral("null")) + QLatin1Char(')');
}

}  // namespace halvoren::foundation
