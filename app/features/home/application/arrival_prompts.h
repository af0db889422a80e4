// Arrival prompts: at most one prompt per home shell — the app rating prompt, or else the password nudge —
// run once after the shell's first frame. Both prompts belong to other areas (settings, sign-in), which plug
// them in through the two ports below; without a port its step is skipped. The store review that a 5-star
// rating asks for goes through StoreReview, which does nothing on the desktop.
//
//   ArrivalPromptHost host{.context = shell, .mounted = [p = QPointer(shell)] { return !p.isNull(); }, …};
//   foundation::spawn(runArrivalPrompts(ports, host), u"[HomeShell]"_s);
//
// Never throws: failures are printed ("HomeShell: app-rating prompt skipped: …", "HomeShell: password nudge
// skipped: …"); a failed rating step lets the nudge run. UI thread only.
#pragma once

#include "foundation/async/clock.h"
#include "foundation/di/provider.h"

#include "foundation/async/task.h"

#include <QtCore/QString>

#include <any>
#include <functional>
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
  // The route extra of "/settings/security/password" that opens the wizard on creating a password.
  virtual std::any passwordCreationExtra() const = 0;
};

// The platform's store review flow. The desktop has none: the default does nothing.
class StoreReview {
 public:
  virtual ~StoreReview() = default;
  virtual void request() {}
};

inline const auto appRatingPromptProvider = foundation::Provider<std::shared_ptr<AppRatingPrompt>>::keepAlive(
    QStringLiteral("appRatingPromptProvider"), [](foundation::Ref&) { return std::shared_ptr<AppRatingPrompt>(); });
inline const auto passwordNudgePromptProvider = foundation::Provider<std::shared_ptr<PasswordNudgePrompt>>::keepAlive(
    QStringLiteral("passwordNudgePromptProvider"),
    [](foundation::Ref&) { return std::shared_ptr<PasswordNudgePrompt>(); });
inline const auto storeReviewProvider = foundation::Provider<std::shared_ptr<StoreReview>>::keepAlive(
    QStringLiteral("storeReviewProvider"), [](foundation::Ref&) { return std::make_shared<StoreReview>(); });

struct ArrivalPromptPorts {
  std::shared_ptr<AppRatingPrompt> rating;
  std::shared_ptr<PasswordNudgePrompt> nudge;
  std::shared_ptr<StoreReview> storeReview;
  std::shared_ptr<foundation::Clock> clock;
};

// What the prompts need of the shell. `mounted` is asked after every wait.
struct ArrivalPromptHost {
  QWidget* context = nullptr;
  std::function<bool()> mounted;
  std::function<void(const QString& message)> showThanks;
  std::function<void(const QString& location, std::any extra)> push;
  QString thanksText;
};

inline constexpr auto kRatingPromptDelay = std::chrono::seconds(4);
inline constexpr auto kPasswordNudgeDelay = std::chrono::seconds(2);

QCoro::Task<> runArrivalPrompts(ArrivalPromptPorts ports, ArrivalPromptHost host);

}  // namespace halvoren
