#include "app/features/app_rating/application/store_review_launcher.h"

#include "app/core/update/self_update/self_update_providers.h"

namespace halvoren {

void StoreReviewLauncher::request() {
  if (launcher_) launcher_->launchAppStore();
}

std::shared_ptr<StoreReview> makeStoreReviewLauncher(foundation::Ref& ref) {
  return std::make_shared<StoreReviewLauncher>(ref.watch(appStoreLauncherProvider));
}

}  // namespace halvoren
