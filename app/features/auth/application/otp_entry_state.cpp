#include "app/features/auth/application/otp_entry_state.h"

#include <algorithm>

namespace halvoren {

using namespace Qt::StringLiterals;

OtpEntryState OtpEntryState::initial(QString phoneE164, bool pushDelivery) {
  OtpEntryState state;
  state.phoneE164 = std::move(phoneE164);
  state.pushDelivery = pushDelivery;
  return state;
}

QString OtpEntryState::toString() const {
  const auto opt = [](const std::optional<QString>& v) { return v ? *v : u"null"_s; };
  const auto flag = [](bool b) { return b ? u"true"_s : u"false"_s; };
  return u"OtpEntryState(phoneE164: "_s + phoneE164 + u", isSubmitting: "_s + flag(isSubmitting) +
         u", inlineError: "_s + opt(inlineError) + u", networkError: "_s + flag(networkError) +
         u", networkErrorMessage: "_s + opt(networkErrorMessage) + u", resendSecondsLeft: "_s +
         QString::number(resendSecondsLeft) + u", pushDelivery: "_s + flag(pushDelivery) +
         u", registrationToken: "_s + (registrationToken ? u"<set>"_s : u"null"_s) +
         u", unexpectedError: "_s +
         (unexpectedError ? unexpectedError->message.value_or(u"error"_s) : u"null"_s) + u")"_s;
}

QString formatMmSs(int seconds) {
  const int clamped = std::clamp(seconds, 0, 5940);
  return QString::number(clamped / 60) + u":"_s + QString::number(clamped % 60).rightJustified(2, u'0');
}

}  // namespace halvoren
