// SettingsPasswordRoutes: each user's cloud password on the local test backend — its status, setting it
// (a first one, or a change with the current password or with a change code), deleting it, the change code
// (printed on the backend's standard error like the sign-in codes, at most one a minute) and the cancel of a
// password reset.
//
//   SettingsPasswordRoutes passwords(core);
//   if (auto reply = passwords.route(call)) return *reply;
//
// Every user starts with the cloud password kDemoPassword, as the people of a church that has used the service
// for a while would: the password nudge then stays away after a sign-in by code, and the security screen opens
// on its management page; deleting it shows the introduction. Refusals carry the codes the client maps: AUTH.CURRENT_PASSWORD_INVALID, AUTH.INVALID_OTP, AUTH.OTP_EXPIRED,
// AUTH.PASSWORD_POLICY, 429 with AUTH.OTP_RESEND_TOO_SOON. Test equipment; UI thread only; the state
// outlives it.
#pragma once

#include "tests/support/backend/backend_call.h"
#include "tests/support/backend/backend_state.h"

#include "foundation/time/date_time.h"

#include <QtCore/QHash>

#include <optional>

namespace halvoren::testing {

class SettingsPasswordRoutes {
 public:
  static inline const QString kDemoPassword = QStringLiteral("halvoren-demo");

  explicit SettingsPasswordRoutes(BackendState& state) : state_(state) {}

  std::optional<BackendReply> route(const BackendCall& call);

 private:
  struct Password {
    QString text;
    std::optional<foundation::DateTime> updatedAt;  // none for the demo password
  };
  struct ChangeCode {
    QString code;
    foundation::DateTime sentAt;
  };
  BackendReply status(const BackendCall& call);
  BackendReply set(const BackendCall& call);
  BackendReply remove(const BackendCall& call);
  BackendReply sendChangeCode(const BackendCall& call);
  // The user's password, the demo one until the user set or deleted one; none when deleted.
  std::optional<Password> passwordOf(qint64 user) const;

  BackendState& state_;
  QHash<qint64, std::optional<Password>> passwords_;  // by user, once set or deleted
  QHash<qint64, ChangeCode> changeCodes_;  // by user: the last code sent, until it is used or expires
};

}  // namespace halvoren::testing
