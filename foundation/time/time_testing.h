// Test helpers for code that reads local time: ScopedTimeZone switches the process's time zone (TZ) while it
// lives, and PrintTo shows DateTime values readably in GoogleTest messages.
//
// DateTime reads local fields through the C library, which Qt asks to re-read TZ on every conversion, and the
// offsets the conversions keep are dropped by the switch itself (civil::localZoneChanged), so it shows at once:
//   ScopedTimeZone berlin("Europe/Berlin");
//   DateTime::utc(2024, 7, 1, 12).toLocal().hour();   // 14
// The previous TZ (or its absence) comes back on destruction; scopes nest. It changes the environment of the
// whole process: use it on the test's main thread while no other thread reads local time.
#pragma once

#include "foundation/time/civil.h"
#include "foundation/time/date_time.h"

#include <QtCore/QByteArray>
#include <QtCore/QtGlobal>

#include <ostream>

#include <time.h>

namespace halvoren::foundation {

class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* ianaId)
      : hadPrevious_(qEnvironmentVariableIsSet("TZ")), previous_(qgetenv("TZ")) {
    qputenv("TZ", ianaId);
    tzset();
    civil::localZoneChanged();
  }
  ~ScopedTimeZone() {
    if (hadPrevious_) {
      qputenv("TZ", previous_);
    } else {
      qunsetenv("TZ");
    }
    tzset();
    civil::localZoneChanged();
  }
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  bool hadPrevious_;
  QByteArray previous_;
};

// Found by GoogleTest through argument-dependent lookup.
inline void PrintTo(const DateTime& value, std::ostream* os) { *os << value.toIso8601String().toStdString(); }

}  // namespace halvoren::foundation
