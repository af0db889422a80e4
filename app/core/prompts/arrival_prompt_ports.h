// The ports of the prompts the home shell may show on arrival, which other areas own: the app rating prompt
// (settings), the password nudge (sign-in) and the platform's store review. The home shell reads them; the
// owning areas are plugged in at start-up by overriding the providers, which are empty until then (the store
// review does nothing on the desktop).
//
//   overrides.push_back(passwordNudgePromptProvider.overrideWith(
//       [](foundation::Ref& ref) { return makePasswordNudgePrompt(ref.container()); }));   // start-up
//   if (auto nudge = container.read(passwordNudgePromptProvider)) co_await
//   nudge->markPriorityAfterCodeLogin();
//
// UI thread only.
#pragma once

#include "foundation/di/provider.h"

#include "foundation/async/task.h"

#include <QtCore/QString>

#include <any>
#include <memory>
#include <optional>

class QWidget;

namespace halvoren {

struct AppRatingChoice {
  std::optional<QString> comment;
  int rating = 0;  // 1..5
};

// The settings area's rating prompt: its session counter and due rule, its sheet and its submission.
class AppRatingPrompt {
 public:
  virtual ~AppRatingPrompt() = default;
  // Counts a session; true when the prompt is due (and records that it was shown).
  virtual QCoro::Task<bool> registerSessionAndCheck() = 0;
  // The rating sheet; none when dismissed without a choice.
  virtual QCoro::Task<std::optional<AppRatingChoice>> showSheet(QWidget* context) = 0;
  virtual QCoro::Task<> submitRating(std::optional<QString> comment, int rating) = 0;
};

// The sign-in area's password nudge.
class PasswordNudgePrompt {
 public:
  virtual ~PasswordNudgePrompt() = default;
  virtual QCoro::Task<bool> registerSessionAndCheck() = 0;
  // The nudge sheet; true when the user chose to create a password.
  virtual QCoro::Task<bool> showSheet(QWidget* context) = 0;
  virtual QCoro::Task<> markDone() = 0;
  // A sign-in by one-time code that went straight in: the next check skips the session and age rules.
  virtual QCoro::Task<> markPriorityAfterCodeLogin() = 0;
  // The route extra of "/settings/security/password" that opens the wizard on creating a password.
  virtual std::any passwordCreationExtra() const = 0;
};

// The platform's store review flow. The desktop has none: the default does nothing.
class StoreReview {
 public:
  virtual ~StoreReview() = default;
  virtual void request() {}
};

extern const foundation::Provider<std::shared_ptr<AppRatingPrompt>> appRatingPromptProvider;
extern const foundation::Provider<std::shared_ptr<PasswordNudgePrompt>> passwordNudgePromptProvider;
extern const foundation::Provider<std::shared_ptr<StoreReview>> storeReviewProvider;

}  // namespace halvoren
