// IdempotencyAttempts: the Idempotency-Key of each create that is not safe to repeat (a form submission, an
// idea, a question, an answer, a group join request, a message to a group's or a ministry's leaders, a new
// group, ministry, chat or meeting, a meeting survey, a session sign-up), kept per target so that a retry of
// one attempt carries the key of its first send and the server, which deduplicates on the key, stores it once.
//
// One attempt lasts while the same content goes to the same target and no send of it was decided: a send
// without a reply, or with a server failure (5xx, which may have stored it), leaves the attempt open, so a
// second press sends the same key. A reply below 500 (stored, or refused as a whole) ends it; different content
// starts a new one. UI thread only; a repository holds one for its life, or takes the shared one
// (idempotencyAttemptsProvider) when the repository itself is rebuilt while its screens live.
//
// A send goes through sendOnce, which takes the key, sends and ends the attempt as the reply says (the book's
// own calls are private to it):
//
//   auto call = sendOnce(attempts_, u"group-join:"_s + QString::number(groupId), request.toJson(),
//                        [api, request](const QString& key) { return api->requestGroupJoin(key, request); });
//   reply = co_await std::move(call);
#pragma once

#include "foundation/async/task.h"
#include "foundation/di/provider.h"
#include "foundation/http/http_exception.h"
#include "foundation/json/json.h"

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QString>

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>

namespace halvoren {

class IdempotencyAttempts;

template <typename Send>
std::invoke_result_t<Send&, const QString&> sendOnce(std::shared_ptr<IdempotencyAttempts> attempts,
                                                     QString target, foundation::Json content, Send send);

class IdempotencyAttempts {
 private:
  // Only sendOnce takes a key and ends an attempt: a repository that wrote the three steps itself could
  // forget the last one, or keep the book in an object its coroutine outlives.
  template <typename Send>
  friend std::invoke_result_t<Send&, const QString&> sendOnce(std::shared_ptr<IdempotencyAttempts> attempts,
                                                              QString target, foundation::Json content,
                                                              Send send);
  friend struct IdempotencyAttemptsPeer;

  // The key of this send: the open attempt's when `content` is what it sent, else a new UUID v4.
  QString keyFor(const QString& target, const foundation::Json& content);
  // Ends the attempt on `target` unless the send got no reply or a server failure.
  void finish(const QString& target, const std::optional<foundation::HttpException>& failure);

  struct Attempt {
    QByteArray content;
    QString key;
  };
  QHash<QString, Attempt> open_;
};

// One attempts book for the whole client, for repositories that are built again while their screens live.
extern const foundation::Provider<std::shared_ptr<IdempotencyAttempts>> idempotencyAttemptsProvider;

// Sends `send(key)` under the key of the attempt on `target` with `content`, ends the attempt as finish()
// says, and passes the reply or the failure on. `send` returns the started request (it is not a coroutine
// itself); it is kept until the request ends.
template <typename Send>
std::invoke_result_t<Send&, const QString&> sendOnce(std::shared_ptr<IdempotencyAttempts> attempts,
                                                     QString target, foundation::Json content, Send send) {
  using Value = typename std::invoke_result_t<Send&, const QString&>::value_type;
  const QString key = attempts->keyFor(target, content);
  std::optional<foundation::HttpException> failure;
  std::exception_ptr thrown;
  std::optional<Value> reply;
  try {
    // The request is started and awaited in statements of their own: no temporary spans the suspension.
    auto call = send(key);
    Value value = co_await std::move(call);
    reply.emplace(std::move(value));
  } catch (const foundation::HttpException& e) {
    failure = e;
    thrown = std::current_exception();
  }
  attempts->finish(target, failure);
  if (thrown) std::rethrow_exception(thrown);
  co_return std::move(*reply);
}

}  // namespace halvoren
