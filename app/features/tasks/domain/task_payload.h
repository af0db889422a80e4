// TaskPayload: the server JSON that a task, project or stage row keeps in its `payload` column, read field by
// field for the domain views. Text that does not decode, or decodes to anything but an object, reads as an
// empty object, so every field takes its default.
//
//   TaskPayload p = TaskPayload::decode(row.payload);
//   QString priority = p.text("priority").value_or(u"NORMAL"_s);
//   std::optional<qint64> assignee = p.number("assigneeId");    // 5.9 gives 5
//
// A missing key and JSON null give none (or false, or an empty list). A value of another JSON type than the
// reader expects throws TaskPayloadException: the client writes these payloads itself, so such a value means
// a damaged row. A value type; any thread.
#pragma once

#include "foundation/async/error.h"
#include "foundation/json/json.h"
#include "foundation/time/date_time.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

class TaskPayloadException : public Error {
 public:
  using Error::Error;
};

class TaskPayload {
 public:
  static TaskPayload decode(const QString& text);
  explicit TaskPayload(foundation::Json object);

  // A JSON string.
  std::optional<QString> text(const char* key) const;
  // Any JSON number, truncated toward zero.
  std::optional<qint64> number(const char* key) const;
  // A JSON integer only (2.0 is refused).
  std::optional<qint64> integer(const char* key) const;
  // True only for the literal true; anything else, of any type, is false.
  bool isTrue(const char* key) const;
  // A JSON boolean or null.
  std::optional<bool> flag(const char* key) const;
  // A JSON array of numbers, each truncated; any other value gives an empty list.
  QList<qint64> numberList(const char* key) const;
  // ISO 8601 text, keeping the zone it states; anything else, or text that does not parse, gives none.
  std::optional<foundation::DateTime> dateTime(const char* key) const;

  const foundation::Json& object() const { return object_; }

 private:
  const foundation::Json* find(const char* key) const;

  foundation::Json object_;
};

// A JSON number truncated toward zero; throws TaskPayloadException for any other value or one beyond qint64.
qint64 truncatedJsonInteger(const foundation::Json& value, const char* what);

}  // namespace halvoren
