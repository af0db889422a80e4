#include "app/core/ui/profile_fields/username_input_filter.h"

#include <QtCore/QRegularExpression>

#include <algorithm>

namespace halvoren {

TextEditingValue usernameInputFilter(const TextEditingValue&, const TextEditingValue& next) {
  static const QRegularExpression disallowed(QStringLiteral("[^a-zA-Z0-9_]"));
  QString text = next.text;
  const int removedBeforeCursor = int(next.text.left(next.cursor).count(disallowed));
  text.remove(disallowed);
  return TextEditingValue{text, std::max(0, next.cursor - removedBeforeCursor)};
}

}  // namespace halvoren
