// UserScaledTextScaler: how big text is drawn: the platform's text scale with the user's font-scale setting
// on top of it. The factor is applied first, so the platform scaler sees the enlarged size.
//
//   UserScaledTextScaler scaler(LinearTextScaler{1.2}, appearance.fontScale);   // fontScale 1.3
//   scaler.scale(10);                        // 15.6
//   scaler.clampedTextScaleFactor(1.3);      // 1.3: text never grows past 1.3 times its requested size
//
// Immutable values; any thread.
#pragma once

#include <QtCore/QtGlobal>

#include <cstddef>

namespace halvoren {

// The platform's text scale: a plain factor (desktop platforms have no non-linear text scaling).
struct LinearTextScaler {
  double factor = 1.0;

  double scale(double fontSize) const { return fontSize * factor; }
  double textScaleFactor() const { return factor; }
  bool operator==(const LinearTextScaler&) const = default;
};

class UserScaledTextScaler {
 public:
  UserScaledTextScaler(LinearTextScaler system, double factor) : system_(system), factor_(factor) {}

  const LinearTextScaler& system() const { return system_; }
  double factor() const { return factor_; }

  double scale(double fontSize) const { return system_.scale(fontSize * factor_); }
  double textScaleFactor() const { return system_.textScaleFactor() * factor_; }
  // The same scaling, never more than `maxFactor` times the requested size (no lower bound).
  double clampedScale(double fontSize, double maxFactor) const;
  double clampedTextScaleFactor(double maxFactor) const;

  bool operator==(const UserScaledTextScaler&) const = default;

 private:
  LinearTextScaler system_;
  double factor_;
};

size_t qHash(const LinearTextScaler& scaler, size_t seed = 0);
size_t qHash(const UserScaledTextScaler& scaler, size_t seed = 0);

}  // namespace halvoren
