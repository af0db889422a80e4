// VideoCompression: how far the preparation of the video being sent has come (0 to 1), absent when none
// runs. This platform has no video compressor, so nothing drives it and it stays absent.
//
//   compression->begin();  compression->update(0.4);  compression->clear();
//
// UI thread only; one for the container (message_outbox_providers.h).
#pragma once

#include "foundation/reactive/state_notifier.h"

#include <algorithm>
#include <optional>

namespace halvoren {

class VideoCompression : public foundation::StateNotifier<std::optional<double>> {
 public:
  VideoCompression() : StateNotifier(std::nullopt) {}
  void begin() { setState(0.0); }
  void update(double fraction) { setState(std::clamp(fraction, 0.0, 1.0)); }
  void clear() { setState(std::nullopt); }
};

}  // namespace halvoren
