#include "app/features/app_rating/presentation/app_rating_prompt.h"

#include "app/features/app_rating/application/app_rating_prompt_controller.h"
#include "app/features/app_rating/presentation/app_rating_sheet.h"

namespace halvoren {

namespace {

class ControllerRatingPrompt final : public AppRatingPrompt {
 public:
  explicit ControllerRatingPrompt(foundation::ProviderContainer& container) : container_(&container) {}

  QCoro::Task<bool> registerSessionAndCheck() override {
    auto rating = container_->read(appRatingPromptControllerProvider);
    co_return co_await rating->registerSessionAndCheck();
  }
  QCoro::Task<std::optional<AppRatingChoice>> showSheet(QWidget* context) override {
    co_return co_await showAppRatingSheet(context);
  }
  QCoro::Task<> submitRating(std::optional<QString> comment, int rating) override {
    auto controller = container_->read(appRatingPromptControllerProvider);
    co_await controller->submitRating(std::move(comment), rating);
  }

 private:
  foundation::ProviderContainer* container_;
};

}  // namespace

std::shared_ptr<AppRatingPrompt> makeAppRatingPrompt(foundation::ProviderContainer& container) {
  return std::make_shared<ControllerRatingPrompt>(container);
}

}  // namespace halvoren
