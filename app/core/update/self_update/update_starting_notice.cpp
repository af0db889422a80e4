#include "app/core/update/self_update/update_starting_notice.h"

#include "app/l10n/updates_strings.h"

#include "foundation/async/debug_print.h"
#include "foundation/async/error.h"
#include "foundation/async/with_timeout.h"

namespace halvoren {
namespace {

// Gives up at the limit; the facility's call goes on by itself (holdingFacility keeps the facility).
QCoro::Task<> noticeCall(std::shared_ptr<foundation::Clock> clock, QCoro::Task<> work, QString what) {
  std::exception_ptr failure;
  try {
    co_await foundation::withTimeout(*clock, std::move(work), UpdateStartingNotice::waitLimit);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure)
    foundation::debugPrint(
        QStringLiteral("[SelfUpdate] the notice that the new version is starting was not ") + what +
        QStringLiteral(": ") + foundation::describeException(failure));
}

// `facility` is held for as long as its call runs.
QCoro::Task<> holdingFacility([[maybe_unused]] std::shared_ptr<foundation::DesktopNotifications> facility,
                              QCoro::Task<> work) {
  co_await std::move(work);
}

}  // namespace

UpdateStartingNotice::UpdateStartingNotice(std::shared_ptr<foundation::DesktopNotifications> facility,
                                           std::shared_ptr<foundation::Clock> clock, Texts texts)
    : facility_(std::move(facility)), clock_(std::move(clock)), texts_(std::move(texts)) {}

QCoro::Task<std::optional<QString>> UpdateStartingNotice::show(QString version) {
  if (!facility_ || !clock_) co_return std::nullopt;
  auto facility = facility_;
  auto clock = clock_;
  foundation::DesktopNotification notice{.id = notificationId, .silent = true};
  if (const AppLocalizations* texts = texts_ ? texts_() : nullptr) {
    const UpdatesStrings l10n(*texts);
    notice.title = l10n.selfUpdateStartingTitle(version);
    notice.body = l10n.selfUpdateStartingBody();
  }
  co_await noticeCall(clock, holdingFacility(facility, facility->show(std::move(notice))),
                      QStringLiteral("shown"));
  co_return facility->handleOf(notificationId);
}

QCoro::Task<> UpdateStartingNotice::withdraw(std::optional<QString> handle) {
  if (!facility_ || !clock_) co_return;
  auto facility = facility_;
  auto clock = clock_;
  co_await noticeCall(clock, holdingFacility(facility, facility->cancel(notificationId)),
                      QStringLiteral("withdrawn"));
  if (handle)
    co_await noticeCall(clock, holdingFacility(facility, facility->withdrawByHandle(*handle)),
                        QStringLiteral("withdrawn by its handle"));
}

}  // namespace halvoren
