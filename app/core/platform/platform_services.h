// The small services through which features reach the platform. On the desktop, the wake lock, window
// attention and location are inert: they answer at once with their defined results, so
// callers need no platform tests.
//
//   co_await ScreenWakelock::enable();                                  // the screen's power is not touched
//   LocationFix fix = co_await container.read(locationServiceProvider)->currentPosition();   // unsupported
//   co_await AlertSignal::incomingMessage();                            // the system alert sound
//
// UI thread only.
#pragma once

#include "foundation/di/provider.h"

#include "foundation/async/task.h"

#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren {

class ScreenWakelock {
 public:
  static QCoro::Task<> enable() { return apply(true); }
  static QCoro::Task<> disable() { return apply(false); }

 private:
  static QCoro::Task<> apply(bool on);
};

class WindowAttention {
 public:
  QCoro::Task<> request() { return invoke(QStringLiteral("requestAttention")); }
  QCoro::Task<> cancel() { return invoke(QStringLiteral("cancelAttention")); }

 private:
  QCoro::Task<> invoke(QString method);
};

extern const foundation::Provider<std::shared_ptr<WindowAttention>> windowAttentionProvider;

enum class LocationOutcome { granted, denied, serviceDisabled, unsupported, error };

struct LocationFix {
  LocationOutcome outcome = LocationOutcome::unsupported;
  std::optional<double> latitude;  // present only when granted
  std::optional<double> longitude;
  bool operator==(const LocationFix&) const = default;
};

class LocationService {
 public:
  QCoro::Task<LocationFix> currentPosition() const;
};

extern const foundation::Provider<std::shared_ptr<const LocationService>> locationServiceProvider;

class AlertSignal {
 public:
  // Plays the system alert sound; never fails.
  static QCoro::Task<> incomingMessage();
};

}  // namespace halvoren
