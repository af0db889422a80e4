#include "app/main/root/user_scaled_text_scaler.h"

#include <QtCore/QHashFunctions>

#include <algorithm>

namespace halvoren {

double UserScaledTextScaler::clampedScale(double fontSize, double maxFactor) const {
  return std::min(scale(fontSize), fontSize * maxFactor);
}

double UserScaledTextScaler::clampedTextScaleFactor(double maxFactor) const {
  return std::min(textScaleFactor(), maxFactor);
}

size_t qHash(const LinearTextScaler& scaler, size_t seed) { return ::qHash(scaler.factor, seed); }

size_t qHash(const UserScaledTextScaler& scaler, size_t seed) {
  return qHashMulti(seed, scaler.system().factor, scaler.factor());
}

}  // namespace halvoren
