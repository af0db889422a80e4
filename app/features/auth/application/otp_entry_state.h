// OtpEntryState: what the one-time code step shows — the verify request in flight, its failures, the resend
// countdown and where the last code went. An immutable value: OtpEntryController publishes changed copies.
//
//   OtpEntryState s = OtpEntryState::initial(u"+79991234567"_s, false);   // 60 s until a resend
//
// A value type; any thread.
#pragma once

#include "app/core/errors/ui_error.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct OtpEntryState {
  static constexpr int kResendSeconds = 60;

  QString phoneE164;
  bool isSubmitting = false;
  std::optional<QString> inlineError;
  bool networkError = false;
  std::optional<QString> networkErrorMessage;
  int resendSecondsLeft = kResendSeconds;
  bool pushDelivery = false;
  std::optional<QString> registrationToken;
  std::optional<UnexpectedUiError> unexpectedError;

  static OtpEntryState initial(QString phoneE164, bool pushDelivery);

  bool operator==(const OtpEntryState&) const = default;
  // Names the fields; the registration token is shown only as present or absent.
  QString toString() const;
};

// Seconds as minutes and two-digit seconds ("1:00", "0:05"), clamped to 0 … 5940 ("99:00").
QString formatMmSs(int seconds);

}  // namespace halvoren
