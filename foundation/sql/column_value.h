// ColumnValue<T>: one column of a companion (a partial row for inserts and updates) — absent, present NULL,
// or present with a value.
//
// Absent columns stay out of the statement (an insert takes the column's default, an update leaves the
// column as it is); a present NULL writes SQL NULL.
//
//   AppContactsCompanion c{.localKey = u"p:7"_s, .lastName = std::nullopt};   // lastName present, NULL
//   c.isFavorite = true;                                                        // present
//   c.isFavorite = {};                                                          // absent again
//
// A plain value type.
#pragma once

#include <QtCore/QString>

#include <optional>

namespace halvoren::foundation {

template <typename T>
class ColumnValue {
 public:
  using value_type = T;

  ColumnValue() = default;
  ColumnValue(T value) : present_(true), value_(std::move(value)) {}  // NOLINT: implicit on purpose
  ColumnValue(std::nullopt_t) : present_(true) {}                     // NOLINT: present NULL

  static ColumnValue absent() { return {}; }
  static ColumnValue null() { return ColumnValue(std::nullopt); }
  // Present: with the value when there is one, NULL otherwise.
  static ColumnValue ofNullable(std::optional<T> value) {
    ColumnValue v;
    v.present_ = true;
    v.value_ = std::move(value);
    return v;
  }

  bool isPresent() const { return present_; }
  bool isAbsent() const { return !present_; }
  bool isNull() const { return present_ && !value_; }
  // The value of a present, non-NULL column; nullopt otherwise.
  const std::optional<T>& value() const { return value_; }

  bool operator==(const ColumnValue&) const = default;

 private:
  bool present_ = false;
  std::optional<T> value_;
};

// "Value(x)", "Value(null)" or "Value.absent()" — one entry of a companion's text form.
QString columnValueText(bool present, const std::optional<QString>& valueText);

}  // namespace halvoren::foundation
