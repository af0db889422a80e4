#include "tests/support/backend/idempotent_replies.h"

namespace halvoren::testing {

BackendReply IdempotentReplies::once(const BackendCall& call, const std::function<BackendReply()>& change) {
  const std::optional<QString> key = call.header("Idempotency-Key");
  if (!key || key->isEmpty()) return change();
  const QString slot = QString::number(call.userId()) + u':' + *key;
  if (const auto seen = replies_.constFind(slot); seen != replies_.constEnd()) return *seen;
  BackendReply reply = change();
  if (reply.status >= 200 && reply.status < 300) replies_.insert(slot, reply);
  return reply;
}

}  // namespace halvoren::testing
