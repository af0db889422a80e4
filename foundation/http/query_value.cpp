#include "foundation/http/query_value.h"

#include <QtCore/QLocale>

namespace halvoren::foundation {

namespace {
QString render(const QueryValue::Scalar& scalar) {
  return std::visit(
      [](const auto& v) -> QString {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, QString>) {
          return v;
        } else if constexpr (std::is_same_v<V, bool>) {
          return v ? QStringLiteral("true") : QStringLiteral("false");
        } else if constexpr (std::is_same_v<V, qint64>) {
          return QString::number(v);
        } else {
          return QString::number(v, 'g', QLocale::FloatingPointShortest);
        }
      },
      scalar);
}
}  // namespace

QStringList QueryValue::texts() const {
  QStringList texts;
  texts.reserve(items_.size());
  for (const auto& item : items_) texts.append(render(item));
  return texts;
}

}  // namespace halvoren::foundation
