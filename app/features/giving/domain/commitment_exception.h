// CommitmentException: the one failure of every commitment campaign operation, with the reason the covenant
// screens react to and the server's message (or the interceptors', the HTTP client's own, or a fixed text for
// an empty reply).
//
//   try { co_await repository->agree(42, u"faith"_s); }
//   catch (const CommitmentException& e) {
//     if (e.reason() == CommitmentErrorReason::questionPending) showPendingNote();
//   }
//
// There is no reason of its own for a lost connection: it is `unknown` with the HTTP client's description.
// Value type; any thread.
#pragma once

#include "foundation/async/error.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

enum class CommitmentErrorReason {
  notParticipant,
  campaignClosed,
  itemNotFound,
  questionPending,
  participantStateInvalid,
  questionsNotEnabled,
  validation,
  noWorkspace,
  unauthorized,
  unknown,
};

// "CommitmentErrorReason.notParticipant", …
QString toString(CommitmentErrorReason reason);

class CommitmentException : public Error {
 public:
  CommitmentException(CommitmentErrorReason reason, std::optional<QString> message);

  CommitmentErrorReason reason() const { return reason_; }
  // Hides Error::message(), which holds the text form.
  const std::optional<QString>& message() const { return message_; }

  // "CommitmentException(CommitmentErrorReason.noWorkspace): <message>", nothing after ": " without one.
  QString toString() const { return Error::message(); }

 private:
  CommitmentErrorReason reason_;
  std::optional<QString> message_;
};

}  // namespace halvoren
