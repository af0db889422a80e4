// StoreReviewLauncher: the store review of a five-star rating. The desktop has no in-app review, so it opens
// the product's download page ("/download" on the web host) in the browser, and silently does nothing when
// the system cannot open it.
//
//   overrides.push_back(storeReviewProvider.overrideWith(makeStoreReviewLauncher));   // start-up
//
// UI thread only.
#pragma once

#include "app/core/prompts/arrival_prompt_ports.h"
#include "app/core/update/self_update/app_store_launcher.h"
#include "foundation/di/ref.h"

#include <memory>

namespace halvoren {

class StoreReviewLauncher final : public StoreReview {
 public:
  explicit StoreReviewLauncher(std::shared_ptr<const AppStoreLauncher> launcher)
      : launcher_(std::move(launcher)) {}
  void request() override;

 private:
  std::shared_ptr<const AppStoreLauncher> launcher_;
};

// The launcher over appStoreLauncherProvider.
std::shared_ptr<StoreReview> makeStoreReviewLauncher(foundation::Ref& ref);

}  // namespace halvoren
