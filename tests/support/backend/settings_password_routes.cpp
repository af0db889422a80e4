#include "tests/support/backend/settings_password_routes.h"

#include "foundation/async/clock.h"

#include <QtCore/QRandomGenerator>

#include <cstdio>

namespace halvoren::testing {

using namespace Qt::StringLiterals;
using foundation::Json;

namespace {

constexpr int kMinLength = 8;
constexpr int kMaxLength = 64;
constexpr auto kResendInterval = std::chrono::seconds(60);
constexpr auto kCodeLifetime = std::chrono::minutes(10);

}  // namespace

std::optional<BackendReply> SettingsPasswordRoutes::route(const BackendCall& call) {
  if (call.match("GET", "auth/password")) return status(call);
  if (call.match("POST", "auth/password")) return set(call);
  if (call.match("POST", "auth/password/delete")) return remove(call);
  if (call.match("POST", "auth/password/change-code")) return sendChangeCode(call);
  // Nothing here starts a reset, so there is never one to stop; the answer is the same either way.
  if (call.match("POST", "auth/password/reset/cancel")) return state_.ok(nullptr);
  return std::nullopt;
}

std::optional<SettingsPasswordRoutes::Password> SettingsPasswordRoutes::passwordOf(qint64 user) const {
  const auto it = passwords_.constFind(user);
  if (it == passwords_.constEnd()) return Password{kDemoPassword, std::nullopt};
  return *it;
}

BackendReply SettingsPasswordRoutes::status(const BackendCall& call) {
  const std::optional<Password> password = passwordOf(call.userId());
  if (!password) return state_.ok(Json{{"enabled", false}});
  Json data{{"enabled", true}};
  if (password->updatedAt) data["updatedAt"] = wireTime(*password->updatedAt);
  return state_.ok(data);
}

BackendReply SettingsPasswordRoutes::set(const BackendCall& call) {
  const std::optional<Json> body = call.body();
  const std::optional<QString> fresh = body ? jsonText(*body, "newPassword") : std::nullopt;
  if (!fresh) return state_.fail(400, u"REQUEST.INVALID"_s, u"newPassword is required"_s);
  const QString trimmed = fresh->trimmed();
  if (trimmed.size() < kMinLength || trimmed.size() > kMaxLength)
    return state_.fail(400, u"AUTH.PASSWORD_POLICY"_s, u"The password must have 8 to 64 characters"_s);
  const qint64 user = call.userId();
  if (const std::optional<Password> known = passwordOf(user)) {
    const std::optional<QString> current = jsonText(*body, "currentPassword");
    const std::optional<QString> code = jsonText(*body, "otpCode");
    if (code) {
      const auto sent = changeCodes_.constFind(user);
      if (sent == changeCodes_.constEnd() || sent->code != *code)
        return state_.fail(400, u"AUTH.INVALID_OTP"_s, u"Invalid code"_s);
      if (!state_.clock.now().isBefore(sent->sentAt + kCodeLifetime))
        return state_.fail(400, u"AUTH.OTP_EXPIRED"_s, u"The code has expired"_s);
      changeCodes_.remove(user);
    } else if (!current || *current != known->text) {
      return state_.fail(400, u"AUTH.CURRENT_PASSWORD_INVALID"_s, u"Wrong current password"_s);
    }
  }
  passwords_.insert(user, Password{*fresh, state_.clock.now()});
  return state_.ok(nullptr);
}

BackendReply SettingsPasswordRoutes::remove(const BackendCall& call) {
  const std::optional<Json> body = call.body();
  const std::optional<QString> current = body ? jsonText(*body, "currentPassword") : std::nullopt;
  if (!current) return state_.fail(400, u"REQUEST.INVALID"_s, u"currentPassword is required"_s);
  const std::optional<Password> known = passwordOf(call.userId());
  if (!known) return state_.fail(400, u"AUTH.PASSWORD_NOT_SET"_s, u"No password is set"_s);
  if (known->text != *current)
    return state_.fail(400, u"AUTH.CURRENT_PASSWORD_INVALID"_s, u"Wrong current password"_s);
  passwords_.insert(call.userId(), std::nullopt);
  changeCodes_.remove(call.userId());
  return state_.ok(nullptr);
}

BackendReply SettingsPasswordRoutes::sendChangeCode(const BackendCall& call) {
  const qint64 user = call.userId();
  if (!passwordOf(user)) return state_.fail(400, u"AUTH.PASSWORD_NOT_SET"_s, u"No password is set"_s);
  const foundation::DateTime now = state_.clock.now();
  if (const auto sent = changeCodes_.constFind(user);
      sent != changeCodes_.constEnd() && now.isBefore(sent->sentAt + kResendInterval)) {
    return state_.fail(429, u"AUTH.OTP_RESEND_TOO_SOON"_s, u"Please wait before asking again"_s);
  }
  const QString code =
      QStringLiteral("%1").arg(QRandomGenerator::global()->bounded(1000000), 6, 10, QLatin1Char('0'));
  changeCodes_.insert(user, ChangeCode{code, now});
  std::fprintf(stderr, "[test-backend] password change code for user %lld : %s\n",
               static_cast<long long>(user), qPrintable(code));
  std::fflush(stderr);
  return state_.ok(nullptr);
}

}  // namespace halvoren::testing
