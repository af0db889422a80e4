// QueryValue: one typed value of a query parameter or form field (text, integer, boolean, real, or a list).
//
// Values stay typed until the request is sent; the client renders them: an integer in decimal, a boolean as
// true or false, a real in its shortest round-trip form, a list as the parameter repeated once per element.
// Enums are passed as their wire text.
//
//   QueryValue(u"DESKTOP"_s);  QueryValue(qint64(42));  QueryValue(true);
//   QueryValue(QList<qint64>{5, 9});                   // userIds=5&userIds=9
//
// A value type; copy freely.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <concepts>
#include <variant>

namespace halvoren::foundation {

class QueryValue {
 public:
  using Scalar = std::variant<QString, qint64, bool, double>;

  QueryValue(const QString& text) : items_{Scalar(text)} {}
  // Without it a string literal would silently become the boolean true.
  QueryValue(const char* utf8) : items_{Scalar(QString::fromUtf8(utf8))} {}
  QueryValue(bool flag) : items_{Scalar(flag)} {}
  template <std::integral I>
  requires(!std::same_as<I, bool>) QueryValue(I number) : items_{Scalar(static_cast<qint64>(number))} {}
  template <std::floating_point F>
  QueryValue(F number) : items_{Scalar(static_cast<double>(number))} {}

  // A list; each element is any of the scalar forms above.
  template <typename T>
  QueryValue(const QList<T>& list) : isList_(true) {
    items_.reserve(list.size());
    for (const auto& element : list) items_.append(QueryValue(element).items_.value(0));
  }

  bool isList() const { return isList_; }
  const QList<Scalar>& items() const { return items_; }
  // The rendered texts: one for a scalar, one per element for a list (none for an empty list).
  QStringList texts() const;

  bool operator==(const QueryValue&) const = default;

 private:
  QList<Scalar> items_;
  bool isList_ = false;
};

}  // namespace halvoren::foundation
