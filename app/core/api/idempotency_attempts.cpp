#include "app/core/api/idempotency_attempts.h"

#include <QtCore/QUuid>

namespace halvoren {

using namespace Qt::StringLiterals;

QString IdempotencyAttempts::keyFor(const QString& target, const foundation::Json& content) {
  const QByteArray text = QByteArray::fromStdString(content.dump());
  const auto open = open_.constFind(target);
  if (open != open_.constEnd() && open->content == text) return open->key;
  Attempt fresh{text, QUuid::createUuid().toString(QUuid::WithoutBraces)};
  open_.insert(target, fresh);
  return fresh.key;
}

void IdempotencyAttempts::finish(const QString& target,
                                 const std::optional<foundation::HttpException>& failure) {
  if (failure) {
    const std::optional<foundation::HttpResponse>& reply = failure->response();
    // No reply, or a server failure: the server may hold the first send; the retry must name it.
    if (!reply || reply->statusCode.value_or(0) >= 500) return;
  }
  open_.remove(target);
}

const foundation::Provider<std::shared_ptr<IdempotencyAttempts>> idempotencyAttemptsProvider =
    foundation::Provider<std::shared_ptr<IdempotencyAttempts>>::keepAlive(
        u"idempotencyAttemptsProvider"_s,
        [](foundation::Ref&) { return std::make_shared<IdempotencyAttempts>(); });

}  // namespace halvoren
