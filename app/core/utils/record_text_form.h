// RecordTextForm: builds the text form of a value record, "Name(field: value, other: value)", for records
// whose readers (logs, test failures) want every field in declared order. Absent values print as "null",
// lists as "[a, b]", instants as their ISO 8601 text (with "Z" when in UTC), flags as "true"/"false".
//
//   return RecordTextForm(u"Calendar").field(u"id", id).field(u"name", name).text();
//
// A value helper; any thread.
#pragma once

#include "foundation/time/date_time.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>
#include <type_traits>

namespace halvoren {

class RecordTextForm {
 public:
  explicit RecordTextForm(QStringView name) : name_(name.toString()) {}

  template <typename T>
  RecordTextForm& field(QStringView name, const T& value) {
    fields_.append(name.toString() + QStringLiteral(": ") + valueText(value));
    return *this;
  }

  QString text() const { return name_ + u'(' + fields_.join(QStringLiteral(", ")) + u')'; }

  static QString valueText(const QString& value) { return value; }
  static QString valueText(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }
  static QString valueText(const foundation::DateTime& value) { return value.toIso8601String(); }
  template <typename T>
  requires std::is_arithmetic_v<T>
  static QString valueText(T value) { return QString::number(value); }
  template <typename T>
  requires requires(const T& v) { v.toString(); }
  static QString valueText(const T& value) { return value.toString(); }
  template <typename T>
  static QString valueText(const std::optional<T>& value) {
    return value ? valueText(*value) : QStringLiteral("null");
  }
  template <typename T>
  static QString valueText(const QList<T>& values) {
    QStringList parts;
    parts.reserve(values.size());
    for (const T& value : values) parts.append(valueText(value));
    return u'[' + parts.join(QStringLiteral(", ")) + u']';
  }

 private:
  QString name_;
  QStringList fields_;
};

}  // namespace halvoren
