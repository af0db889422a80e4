// PasswordResetStart: asks the server for a password reset and opens what it answers: the wait screen for a
// delayed reset, the confirmation screen otherwise. The password sign-in screen ("Forgot your password?",
// opening by push) and the wait screen ("Request again", replacing itself) share it.
//
//   foundation::spawn(PasswordResetStart::run(this, &container, phone, ResetStartNavigation::push),
//                     u"[Reset]"_s);
//   auto next = co_await PasswordResetStart::request(&container, phone);  // no UI: destination or failure
//
// Failures never throw: run() shows the error toast (its own text for a rate limit) in the overlay it took
// before the request, and the user stays where they are. When the calling screen is gone by the time the
// reply arrives, nothing is opened. UI thread only; the container must outlive the call.
#pragma once

#include "foundation/di/provider_container.h"

#include "foundation/async/task.h"

#include <QtCore/QString>

#include <any>
#include <variant>

class QWidget;

namespace halvoren {

enum class ResetStartNavigation { push, replace };
enum class ResetStartFailure { rateLimited, failed };

struct ResetStartDestination {
  ResetStartDestination(QString location, std::any extra)
      : location(std::move(location)), extra(std::move(extra)) {}
  QString location;  // "/auth/password-reset/wait" or "/auth/password-reset/confirm"
  std::any extra;    // shared_ptr<const ResetWaitArgs> or shared_ptr<const ResetConfirmArgs>
};

class PasswordResetStart {
 public:
  static inline const QString kWaitPath = QStringLiteral("/auth/password-reset/wait");
  static inline const QString kConfirmPath = QStringLiteral("/auth/password-reset/confirm");

  // Resolves the device id (none when that fails) and asks for the reset.
  static QCoro::Task<std::variant<ResetStartDestination, ResetStartFailure>> request(
      foundation::ProviderContainer* container, QString phoneE164);
  // request(), then opens the destination on the app router unless `screen` is gone.
  static QCoro::Task<> run(QWidget* screen, foundation::ProviderContainer* container, QString phoneE164,
                           ResetStartNavigation how);
};

}  // namespace halvoren
