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
  // A client that is ending stays so: what the platform tells after that (its window gone, the application
  // inactive) comes once the services have written their last.
  if (this->state() == AppLifecycleState::detached) return;
  stateKnown_ = true;
  setState(state);
}

const foundation::Provider<std::shared_ptr<foundation::AppLifecycleSource>> appLifecycleSourceProvider =
    foundation::Provider<std::shared_ptr<foundation::AppLifecycleSource>>::keepAlive(
        QStringLiteral("appLifecycleSourceProvider"),
        [](foundation::Ref&) -> std::shared_ptr<foundation::AppLifecycleSource> {
          return std::make_shared<foundation::QtAppLifecycleSource>();
        });

const foundation::NotifierProvider<AppLifecycle> appLifecycleProvider =
    foundation::NotifierProvider<AppLifecycle>::keepAlive(
        QStringLiteral("appLifecycleProvider"), [](foundation::Ref& ref) {
          return std::make_shared<AppLifecycle>(ref.read(appLifecycleSourceProvider));
        });

const foundation::Provider<bool> appResumedProvider = foundation::Provider<bool>::keepAlive(
    QStringLiteral("appResumedProvider"),
    [](foundation::Ref& ref) { return ref.watch(appLifecycleProvider) == AppLifecycleState::resumed; });

const foundation::Provider<bool> appOnScreenProvider =
    foundation::Provider<bool>::keepAlive(QStringLiteral("appOnScreenProvider"), [](foundation::Ref& ref) {
      const AppLifecycleState state = ref.watch(appLifecycleProvider);
      return state == AppLifecycleState::resumed || state == AppLifecycleState::inactive;
    });

}  // namespace halvoren
