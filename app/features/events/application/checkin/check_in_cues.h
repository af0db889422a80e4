// CheckInCues: what the desk plays when a participant may pass (`admitted`) and when the volunteer must look
// (`attention`), with `warmUp` to prepare them. This client has only the silent set: the desktop desk makes
// no sound.
//
//   std::shared_ptr<CheckInCues> cues = ref.watch(checkInCuesProvider);
//   foundation::spawn(cues->warmUp(), u"[CheckIn]"_s);
//
// UI thread only.
#pragma once

#include "foundation/async/task.h"
#include "foundation/di/provider.h"

#include <memory>

namespace halvoren {

class CheckInCues {
 public:
  virtual ~CheckInCues() = default;
  virtual QCoro::Task<> warmUp() = 0;
  virtual void admitted() = 0;
  virtual void attention() = 0;
};

class SilentCheckInCues final : public CheckInCues {
 public:
  QCoro::Task<> warmUp() override { co_return; }
  void admitted() override {}
  void attention() override {}
};

// Auto-dispose; the silent set.
extern const foundation::Provider<std::shared_ptr<CheckInCues>> checkInCuesProvider;

}  // namespace halvoren
