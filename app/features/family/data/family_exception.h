// FamilyException: the one failure of every family call, with the reason the screens choose their text by,
// the server's message and the HTTP failure underneath (failureText reads whether there was a reply).
//
//   try { co_await repository->addChild(details); }
//   catch (const FamilyException& e) {
//     banner->setText(failureText(e.cause(), e.message(), errors.errorsCheckConnection(), fallback));
//   }
//
// A status 401 is unauthorized whatever the code; then "WORKSPACE.NOT_SELECTED" and "USER.NO_WORKSPACE" are
// noWorkspace and "PEOPLE.CHILD_NOT_EDITABLE" notEditable; anything else, a failure without a reply and a
// reply without data are unknown. A failure without a reply keeps no transport text (noReplyMessage).
// Value type; any thread.
#pragma once

#include "foundation/async/error.h"
#include "foundation/http/http_exception.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

enum class FamilyErrorReason { unauthorized, noWorkspace, notEditable, unknown };

// "FamilyErrorReason.noWorkspace", …
QString toString(FamilyErrorReason reason);

class FamilyException : public Error {
 public:
  FamilyException(FamilyErrorReason reason, std::optional<QString> message,
                  std::optional<foundation::HttpException> cause = std::nullopt);

  static FamilyException fromHttp(const foundation::HttpException& failure);

  FamilyErrorReason reason() const { return reason_; }
  const std::optional<QString>& message() const { return message_; }
  const std::optional<foundation::HttpException>& cause() const { return cause_; }

 private:
  FamilyErrorReason reason_;
  std::optional<QString> message_;
  std::optional<foundation::HttpException> cause_;
};

}  // namespace halvoren
