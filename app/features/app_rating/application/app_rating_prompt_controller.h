// AppRatingPromptController: decides at each arrival in the home shell whether to ask the user to rate the
// client, and records the answer. The earliest prompt comes at the first session that is both the fifth or
// later and 7 days after the first one; then again at least 21 days after the last, 3 times at most; never
// after a sent rating, and never to a guest of the active workspace (whose sessions still count).
//
//   auto rating = container.read(appRatingPromptControllerProvider);
//   if (co_await rating->registerSessionAndCheck()) { … after 4 s, the sheet … }
//   co_await rating->submitRating(choice.comment, choice.rating);   // never fails
//   if (choice.rating == 5) rating->requestStoreReview();
//
// registerSessionAndCheck counts a session on every call; a database failure reaches the caller. Holds no
// state of its own; auto-dispose; UI thread only.
#pragma once

#include "app/features/app_rating/data/app_rating_repository.h"
#include "app/features/app_rating/data/app_rating_store.h"
#include "foundation/di/provider.h"
#include "foundation/di/provider_container.h"

#include "foundation/async/task.h"

#include <memory>
#include <optional>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

class StoreReview;

class AppRatingPromptController {
 public:
  static constexpr qint64 kMinAgeMs = 604'800'000;      // 7 days
  static constexpr qint64 kCooldownMs = 1'814'400'000;  // 21 days
  static constexpr qint64 kMinSessions = 5;
  static constexpr qint64 kMaxPrompts = 3;

  explicit AppRatingPromptController(foundation::Ref& ref);

  // Counts this session; true when the prompt is due now (it is then already recorded as granted).
  QCoro::Task<bool> registerSessionAndCheck();
  // Marks the rating done before sending it, so the prompt never returns even when the sending fails; a
  // failure is printed and swallowed.
  QCoro::Task<> submitRating(std::optional<QString> comment, int rating);
  void requestStoreReview();

 private:
  foundation::ProviderContainer* container_;
  std::shared_ptr<AppRatingStore> store_;
  std::shared_ptr<foundation::Clock> clock_;
};

// Whether the record (after this session was counted) grants a prompt at `nowMs`.
bool appRatingPromptDue(const AppRatingRecord& record, qint64 nowMs, bool guest);

extern const foundation::Provider<std::shared_ptr<AppRatingPromptController>>
    appRatingPromptControllerProvider;

}  // namespace halvoren
