// How the calendar screens word a failure: a connection problem (no reply came, or it timed out), else the
// server's message, else a general sentence; and the icon that goes with it.
//
//   const CalendarFailure failure = describeCalendarFailure(value.error());
//   body->setText(failure.connection ? texts.check() : failure.message.value_or(texts.general()));
//
// Pure; any thread.
#pragma once

#include <QtCore/QString>

#include <exception>
#include <optional>

namespace halvoren {

struct CalendarFailure {
  bool connection = false;
  bool moduleDisabled = false;
  // The server's message (never blank), when the failure is not a connection problem.
  std::optional<QString> message;
};

CalendarFailure describeCalendarFailure(std::exception_ptr error);

}  // namespace halvoren
