#include "app/core/navigation/first_screen_content.h"

namespace halvoren {

void FirstScreenContent::noteShown() {
  if (shown_) return;
  shown_ = true;
  // A callback may ask for another: each is taken off the list before it runs.
  auto waiting = std::exchange(waiting_, {});
  for (auto& callback : waiting) {
    if (callback) callback();
  }
}

void FirstScreenContent::whenShown(std::function<void()> callback) {
  if (!callback) return;
  if (shown_) {
    callback();
    return;
  }
  waiting_.push_back(std::move(callback));
}

const foundation::Provider<std::shared_ptr<FirstScreenContent>> firstScreenContentProvider =
    foundation::Provider<std::shared_ptr<FirstScreenContent>>::keepAlive(
        QStringLiteral("firstScreenContentProvider"),
        [](foundation::Ref&) { return std::make_shared<FirstScreenContent>(); });

}  // namespace halvoren
