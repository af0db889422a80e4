// ContactsException: the one failure of every contacts call, with the reason the screens choose their text
// by, the server's message when it gave one, and the HTTP failure underneath.
//
//   try { co_await repository->createPersonal(…); }
//   catch (const ContactsException& e) { if (e.reason() == ContactsErrorReason::alreadyExists) … }
//
// The reason comes from the status 401 first, then from the server's error code ("CONTACT.ALREADY_EXISTS",
// …); a failure without a reply is unknown and keeps no transport text (noReplyMessage). It tells the retry loops
// whether the server was unreachable. Value type; any thread.
#pragma once

#include "app/core/offline/sync_failure.h"

#include "foundation/async/error.h"
#include "foundation/http/http_exception.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

enum class ContactsErrorReason { unauthorized, alreadyExists, selfContact, notLinkable, unknown };

// "ContactsErrorReason.unauthorized", …
QString toString(ContactsErrorReason reason);

class ContactsException : public Error, public SyncFailure {
 public:
  ContactsException(ContactsErrorReason reason, std::optional<QString> message,
                    std::optional<foundation::HttpException> cause = std::nullopt);

  static ContactsException fromHttp(const foundation::HttpException& failure);

  ContactsErrorReason reason() const { return reason_; }
  const std::optional<QString>& serverMessage() const { return message_; }
  const std::optional<foundation::HttpException>& cause() const { return cause_; }
  bool isNetwork() const override;

 private:
  ContactsErrorReason reason_;
  std::optional<QString> message_;
  std::optional<foundation::HttpException> cause_;
};

}  // namespace halvoren
