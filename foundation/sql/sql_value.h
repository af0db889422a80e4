// SqlValue: one value crossing the SQL boundary — a bound parameter or a column of a result row.
//
// SQLite knows five storage classes; this is them as a small value type. Booleans are stored as the
// integers 0 and 1, so SqlValue(true) is the integer 1.
//
//   c.execute(u"UPDATE app_kv SET value = ? WHERE key = ?"_s, {SqlValue(u"ru"_s),
//   SqlValue(u"settings.locale"_s)}); qint64 n = row.value(0).toInt64();
//
// A plain value type; safe to copy between threads (it is copied, never shared, across the worker boundary).
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <optional>
#include <variant>

namespace halvoren::foundation {

class SqlValue {
 public:
  enum class Type { null, integer, real, text, blob };

  SqlValue() = default;
  SqlValue(std::nullopt_t) {}  // NOLINT: SqlValue(std::nullopt) reads as SQL NULL
  SqlValue(qint64 v) : value_(v) {}
  SqlValue(int v) : value_(static_cast<qint64>(v)) {}
  SqlValue(bool v) : value_(static_cast<qint64>(v ? 1 : 0)) {}
  SqlValue(double v) : value_(v) {}
  SqlValue(QString v) : value_(std::move(v)) {}
  SqlValue(const char16_t* v) : value_(QString::fromUtf16(v)) {}
  SqlValue(QByteArray v) : value_(std::move(v)) {}

  // Present values as themselves, nullopt as NULL.
  template <typename T>
  static SqlValue fromOptional(const std::optional<T>& v) {
    return v ? SqlValue(*v) : SqlValue();
  }

  Type type() const { return static_cast<Type>(value_.index()); }
  bool isNull() const { return value_.index() == 0; }

  // Loose conversions: NULL reads as 0 or empty, a text that is not a number as 0.
  qint64 toInt64() const;
  double toDouble() const;
  QString toText() const;
  QByteArray toBlob() const;
  bool toBool() const { return toInt64() != 0; }

  // Direct access without conversion; only for the matching type().
  const QString& text() const { return std::get<QString>(value_); }
  qint64 integer() const { return std::get<qint64>(value_); }

  bool operator==(const SqlValue&) const = default;

 private:
  std::variant<std::monostate, qint64, double, QString, QByteArray> value_;
};

size_t qHash(const SqlValue& value, size_t seed = 0);

}  // namespace halvoren::foundation
