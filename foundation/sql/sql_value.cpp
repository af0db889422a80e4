#include "foundation/sql/sql_value.h"

#include <QtCore/QHashFunctions>

#include <cmath>
#include <limits>

namespace halvoren::foundation {

namespace {
// A text that is not a number reads as 0.
double numberOf(const QString& text) {
  bool ok = false;
  const double v = text.trimmed().toDouble(&ok);
  return ok ? v : 0;
}

// As SQLite's CAST(real AS INTEGER): truncated toward zero, saturated at the ends of the range, NaN as 0.
qint64 wholeOf(double value) {
  if (std::isnan(value)) return 0;
  // 2^63 is exact in a double: at or beyond it there is no qint64.
  if (value >= 9223372036854775808.0) return std::numeric_limits<qint64>::max();
  if (value < -9223372036854775808.0) return std::numeric_limits<qint64>::min();
  return static_cast<qint64>(value);
}
}  // namespace

qint64 SqlValue::toInt64() const {
  switch (type()) {
    case Type::null:
      return 0;
    case Type::integer:
      return std::get<qint64>(value_);
    case Type::real:
      return wholeOf(std::get<double>(value_));
    case Type::text: {
      bool ok = false;
      const qint64 v = std::get<QString>(value_).trimmed().toLongLong(&ok);
      return ok ? v : wholeOf(numberOf(std::get<QString>(value_)));
    }
    case Type::blob:
      return 0;
  }
  return 0;
}

double SqlValue::toDouble() const {
  switch (type()) {
    case Type::null:
      return 0;
    case Type::integer:
      return static_cast<double>(std::get<qint64>(value_));
    case Type::real:
      return std::get<double>(value_);
    case Type::text:
      return numberOf(std::get<QString>(value_));
    case Type::blob:
      return 0;
  }
  return 0;
}

QString SqlValue::toText() const {
  switch (type()) {
    case Type::null:
      return {};
    case Type::integer:
      return QString::number(std::get<qint64>(value_));
    case Type::real:
      return QString::number(std::get<double>(value_), 'g', 17);
    case Type::text:
      return std::get<QString>(value_);
    case Type::blob:
      return QString::fromUtf8(std::get<QByteArray>(value_));
  }
  return {};
}

QByteArray SqlValue::toBlob() const {
  switch (type()) {
    case Type::blob:
      return std::get<QByteArray>(value_);
    case Type::null:
      return {};
    default:
      return toText().toUtf8();
  }
}

size_t qHash(const SqlValue& value, size_t seed) {
  switch (value.type()) {
    case SqlValue::Type::null:
      return ::qHash(0x5eed, seed);
    case SqlValue::Type::integer:
      return ::qHash(value.integer(), seed);
    case SqlValue::Type::real:
      return ::qHash(value.toDouble(), seed);
    case SqlValue::Type::text:
      return ::qHash(value.text(), seed);
    case SqlValue::Type::blob:
      return ::qHash(value.toBlob(), seed);
  }
  return seed;
}

}  // namespace halvoren::foundation
