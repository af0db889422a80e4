// IdempotencyAttempts: the Idempotency-Key of each create that is not safe to repeat (a form submission, an
// idea, a question, an answer), kept per target so that a retry of one attempt carries the key of its first
// send and the server, which deduplicates on the key, stores it once.
//
//   const QString key = attempts_.keyFor(u"form:42"_s, request.toJson());
//   std::optional<foundation::HttpException> failure;
//   try { co_await api->submitForm(42, key, request); } catch (const foundation::HttpException& e) { failure = e; }
//   attempts_.finish(u"form:42"_s, failure);
//
// One attempt lasts while the same content goes to the same target and no send of it was decided: a send
// without a reply, or with a server failure (5xx, which may have stored it), leaves the attempt open, so a
// second press sends the same key. A reply below 500 (stored, or refused as a whole) ends it; different content
// starts a new one. UI thread only; a repository holds one for its life.
#pragma once

#include "foundation/http/http_exception.h"
#include "foundation/json/json.h"

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

class IdempotencyAttempts {
 public:
  // The key of this send: the open attempt's when `content` is what it sent, else a new UUID v4.
  QString keyFor(const QString& target, const foundation::Json& content);
  // Ends the attempt on `target` unless the send got no reply or a server failure.
  void finish(const QString& target, const std::optional<foundation::HttpException>& failure);

 private:
  struct Attempt {
    QByteArray content;
    QString key;
  };
  QHash<QString, Attempt> open_;
};

}  // namespace halvoren
