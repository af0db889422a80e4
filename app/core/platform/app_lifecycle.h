// AppLifecycle: the application's lifecycle state as one shared value, and whether the platform has reported
// one yet. Background services pause, resume or change their manner with it.
//
//   bool inFront = container.read(appResumedProvider);                      // tells only on flips
//   bool seen = container.read(appOnScreenProvider);                        // in front or behind another
//   bool known = container.read(appLifecycleProvider.notifier())->stateKnown();
//
// Until the platform reports a state, the application is assumed resumed and stateKnown() is false.
// UI thread only; the provider lives as long as the container.
#pragma once

#include "foundation/di/notifier_provider.h"
#include "foundation/di/provider.h"
#include "foundation/ports/app_lifecycle_source.h"
#include "foundation/reactive/state_notifier.h"
#include "foundation/reactive/subscription.h"

#include <memory>

namespace halvoren {

using foundation::AppLifecycleState;

class AppLifecycle : public foundation::StateNotifier<AppLifecycleState> {
 public:
  explicit AppLifecycle(std::shared_ptr<foundation::AppLifecycleSource> source);
  bool stateKnown() const { return stateKnown_; }
  // The platform's entry point for every change; none has an effect once the state is detached (the quit).
  void didChangeAppLifecycleState(AppLifecycleState state);

 private:
  std::shared_ptr<foundation::AppLifecycleSource> source_;
  foundation::Subscription subscription_;
  bool stateKnown_ = false;
};

extern const foundation::Provider<std::shared_ptr<foundation::AppLifecycleSource>> appLifecycleSourceProvider;

extern const foundation::NotifierProvider<AppLifecycle> appLifecycleProvider;

extern const foundation::Provider<bool> appResumedProvider;

// Whether a window of the client is on screen, active or not (resumed or inactive); tells only on flips.
extern const foundation::Provider<bool> appOnScreenProvider;

}  // namespace halvoren
