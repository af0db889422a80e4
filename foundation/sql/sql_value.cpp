#include "foundation/sql/sql_value.h"

#include <QtCore/QHashFunctions>

#include <cmath>

namespace halvoren::foundation {

namespace {
// A text that is not a number reads as 0.
double numberOf(const QString& text) {
  bool ok = false;
  const double v = text.trimmed().toDouble(&ok);
  return ok ? v : 0;
}
}  // namespace

qint64 SqlValue::toInt64() const {
  switch (type()) {
    case Type::null:
      return 0;
    case Type::integer:
      return std::get<qint64>(value_);
    case Type::real:
      return static_cast<qint64>(std::get<double>(value_));
    case Type::text: {
      bool ok = false;
      const qint64 v = std::get<QString>(value_).trimmed().toLongLong(&ok);
      return ok ? v : static_cast<qint64>(numberOf(std::get<QString>(value_)));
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
