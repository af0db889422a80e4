// Calendar: one calendar the member can see, with the member's own settings of it (shown or hidden, a
// colour override, notifications). Built from the server's calendar reply; the calendar list, the filter
// sheet and the event form's calendar picker work on it.
//
//   Calendar c = Calendar::fromResponse(reply);
//   QColor dot = c.color();                  // override, else own colour, else a palette colour by id
//
// A calendar without settings is enabled with notifications on and no override; one whose reply does not
// say `canCreateEvents` does not take events by that flag. A value: equality and hash over every field,
// text form "Calendar(id: 3, ownerType: …, isArchived: false)". Any thread.
#pragma once

#include <QtCore/QString>
#include <QtGui/QColor>

#include <cstddef>
#include <optional>

namespace halvoren {

namespace api {
struct CalendarResponse;
}  // namespace api

struct Calendar {
  qint64 id = 0;
  QString ownerType;
  std::optional<qint64> ownerId;
  QString name;
  std::optional<QString> baseColor;
  QString policyMode;
  bool enabled = true;
  std::optional<QString> colorOverride;
  bool notificationsEnabled = true;
  bool canCreateEvents = false;
  bool isArchived = false;

  static Calendar fromResponse(const api::CalendarResponse& reply);

  // The display colour: resolveCalendarColor(baseColor, id, colorOverride).
  QColor color() const;

  QString toString() const;
  bool operator==(const Calendar&) const = default;
};

size_t qHash(const Calendar& value, size_t seed = 0);

}  // namespace halvoren
