#include "app/features/home/application/arrival_prompts.h"

#include "foundation/async/clock.h"
#include "foundation/async/debug_print.h"

namespace halvoren {

namespace {

QString describe(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return QStringLiteral("unknown error");
  }
}

bool stillMounted(const ArrivalPromptHost& host) { return host.mounted && host.mounted(); }

// Whether the rating step took this shell's one prompt.
QCoro::Task<bool> maybeShowAppRatingPrompt(ArrivalPromptPorts ports, ArrivalPromptHost host) {
  if (!ports.rating) co_return false;
  std::exception_ptr failure;
  bool answered = false;
  try {
    const bool due = co_await ports.rating->registerSessionAndCheck();
    if (!due) co_return false;
    co_await ports.clock->delay(kRatingPromptDelay);
    if (!stillMounted(host)) co_return false;
    const auto choice = co_await ports.rating->showSheet(host.context);
    answered = true;
    if (choice) {
      co_await ports.rating->submitRating(choice->comment, choice->rating);
      if (choice->rating == 5) {
        if (ports.storeReview) ports.storeReview->request();
      } else if (stillMounted(host) && host.showThanks) {
        host.showThanks(host.thanksText);
      }
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    foundation::debugPrint(QStringLiteral("HomeShell: app-rating prompt skipped: ") + describe(failure));
    co_return false;
  }
  co_return answered;
}

QCoro::Task<> maybeShowPasswordNudge(ArrivalPromptPorts ports, ArrivalPromptHost host) {
  if (!ports.nudge) co_return;
  std::exception_ptr failure;
  try {
    const bool due = co_await ports.nudge->registerSessionAndCheck();
    if (!due) co_return;
    co_await ports.clock->delay(kPasswordNudgeDelay);
    if (!stillMounted(host)) co_return;
    const bool accepted = co_await ports.nudge->showSheet(host.context);
    if (!accepted) co_return;
    co_await ports.nudge->markDone();
    if (stillMounted(host) && host.push) {
      host.push(QStringLiteral("/settings/security/password"), ports.nudge->passwordCreationExtra());
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure)
    foundation::debugPrint(QStringLiteral("HomeShell: password nudge skipped: ") + describe(failure));
}

}  // namespace

QCoro::Task<> runArrivalPrompts(ArrivalPromptPorts ports, ArrivalPromptHost host) {
  // Awaited into locals: g++ 12 mishandles a co_await inside a condition.
  const bool rated = co_await maybeShowAppRatingPrompt(ports, host);
  if (rated) co_return;
  co_await maybeShowPasswordNudge(ports, host);
}

}  // namespace halvoren
