#include "app/features/chat/presentation/accept_invite/invite_consent_text.h"

#include <QtCore/QRegularExpression>

namespace halvoren {

using namespace Qt::StringLiterals;

bool inviteNeedsConsent(const ChatInvitePreview& preview) { return preview.consentRequired.value_or(true); }

QString inviteConsentPlainText(const std::optional<QString>& html) {
  static const QRegularExpression breaks(u"<\\s*(br|/p|/div|/li|/h[1-6]|/tr)\\s*/?>"_s,
                                         QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression tags(u"<[^>]+>"_s);
  static const QRegularExpression blankRuns(u"\\n{3,}"_s);
  QString text = html.value_or(QString());
  text.replace(breaks, u"\n"_s);
  text.remove(tags);
  text.replace(u"&nbsp;"_s, u" "_s);
  text.replace(u"&amp;"_s, u"&"_s);
  text.replace(u"&lt;"_s, u"<"_s);
  text.replace(u"&gt;"_s, u">"_s);
  text.replace(u"&quot;"_s, u"\""_s);
  text.replace(u"&#39;"_s, u"'"_s);
  text.replace(blankRuns, u"\n\n"_s);
  qsizetype start = 0;
  qsizetype end = text.size();
  const auto blank = [](QChar c) { return c == u' ' || c == u'\n'; };
  while (start < end && blank(text.at(start))) ++start;
  while (end > start && blank(text.at(end - 1))) --end;
  return text.mid(start, end - start);
}

QString inviteAcceptErrorText(ChatErrorReason reason, const ChatAcceptInviteStrings& strings) {
  switch (reason) {
    case ChatErrorReason::consentInvalid:
      return strings.inviteErrorConsentInvalid();
    case ChatErrorReason::inviteExpired:
      return strings.inviteExpired();
    case ChatErrorReason::inviteRevoked:
      return strings.inviteRevoked();
    case ChatErrorReason::inviteExhausted:
      return strings.inviteExhausted();
    case ChatErrorReason::inviteNotFound:
      return strings.inviteInvalid();
    case ChatErrorReason::inviteLimitExceeded:
      return strings.inviteErrorLimit();
    case ChatErrorReason::invalidChatType:
      return strings.inviteErrorChatType();
    case ChatErrorReason::rateLimited:
      return strings.inviteErrorRateLimited();
    case ChatErrorReason::unauthorized:
      return strings.inviteErrorUnauthorized();
    default:
      return strings.inviteErrorOther();
  }
}

}  // namespace halvoren
