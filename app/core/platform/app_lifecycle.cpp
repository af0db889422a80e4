#include "app/core/platform/app_lifecycle.h"

namespace halvoren {

AppLifecycle::AppLifecycle(std::shared_ptr<foundation::AppLifecycleSource> source)
    : StateNotifier(source->reportedState().value_or(AppLifecycleState::resumed)),
      source_(std::move(source)) {
  stateKnown_ = source_->reportedState().has_value();
  subscription_ =
      source_->changes().listen([this](AppLifecycleState state) { didChangeAppLifecycleState(state); });
}

void AppLifecycle::didChangeAppLifecycleState(AppLifecycleState state) {
  stateKnown_ = true;
  setState(state);
}

}  // namespace halvoren
