#include "app/features/contacts/data/contacts_exception.h"

#include "app/core/errors/classify_error.h"
#include "app/core/errors/envelope_readers.h"
#include "app/core/errors/failure_text.h"
#include "app/core/errors/interceptor_failure.h"

#include <variant>

namespace halvoren {

using namespace Qt::StringLiterals;

QString toString(ContactsErrorReason reason) {
  switch (reason) {
    case ContactsErrorReason::unauthorized:
      return u"ContactsErrorReason.unauthorized"_s;
    case ContactsErrorReason::alreadyExists:
      return u"ContactsErrorReason.alreadyExists"_s;
    case ContactsErrorReason::selfContact:
      return u"ContactsErrorReason.selfContact"_s;
    case ContactsErrorReason::notLinkable:
      return u"ContactsErrorReason.notLinkable"_s;
    case ContactsErrorReason::unknown:
      break;
  }
  return u"ContactsErrorReason.unknown"_s;
}

ContactsException::ContactsException(ContactsErrorReason reason, std::optional<QString> message,
                                     std::optional<foundation::HttpException> cause)
    : Error(u"ContactsException("_s + toString(reason) + u"): "_s + message.value_or(QString())),
      reason_(reason),
      message_(std::move(message)),
      cause_(std::move(cause)) {}

ContactsException ContactsException::fromHttp(const foundation::HttpException& failure) {
  if (!failure.response()) {
    return ContactsException(ContactsErrorReason::unknown, noReplyMessage(unwrapInterceptorFailure(failure)),
                             failure);
  }
  const foundation::HttpResponse& reply = *failure.response();
  const std::optional<QString> message = extractErrorMessage(reply);
  if (reply.statusCode == 401) return ContactsException(ContactsErrorReason::unauthorized, message, failure);
  const QString code = extractErrorCode(reply).value_or(QString());
  ContactsErrorReason reason = ContactsErrorReason::unknown;
  if (code == u"CONTACT.ALREADY_EXISTS")
    reason = ContactsErrorReason::alreadyExists;
  else if (code == u"CONTACT.SELF_NOT_ALLOWED")
    reason = ContactsErrorReason::selfContact;
  else if (code == u"CONTACT.NOT_LINKABLE")
    reason = ContactsErrorReason::notLinkable;
  return ContactsException(reason, message, failure);
}

bool ContactsException::isNetwork() const {
  if (!cause_) return false;
  return std::holds_alternative<NetworkUiError>(classifyError(std::make_exception_ptr(*cause_)));
}

}  // namespace halvoren
