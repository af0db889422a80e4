// PublicUserRepository: reads the public profile behind a user's link, without the user's token. Its one
// failure is PublicUserException: notFound (404), rateLimited (429), unknown (anything else, or no reply),
// with the server's message when there was a reply, else the transport's.
//
//   PublicUserProfile user = co_await repository->fetchByUsername(u"maria"_s);
//
// UI thread; may be dropped while a fetch runs.
#pragma once

#include "app/features/contacts/domain/scanned_user.h"

#include "foundation/async/error.h"
#include "foundation/async/task.h"
#include "foundation/http/http_exception.h"

#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren::foundation {
class HttpClient;
}

namespace halvoren {

enum class PublicUserErrorReason { notFound, rateLimited, unknown };
// "PublicUserErrorReason.notFound", …
QString toString(PublicUserErrorReason reason);

class PublicUserException : public Error {
 public:
  PublicUserException(PublicUserErrorReason reason, std::optional<QString> message,
                      std::optional<foundation::HttpException> cause = std::nullopt);
  static PublicUserException fromHttp(const foundation::HttpException& failure);

  PublicUserErrorReason reason() const { return reason_; }
  const std::optional<QString>& serverMessage() const { return message_; }

 private:
  PublicUserErrorReason reason_;
  std::optional<QString> message_;
  std::optional<foundation::HttpException> cause_;
};

class PublicUserRepository {
 public:
  explicit PublicUserRepository(std::shared_ptr<foundation::HttpClient> client);
  QCoro::Task<PublicUserProfile> fetchByUsername(QString username) const;

 private:
  std::shared_ptr<foundation::HttpClient> client_;
};

}  // namespace halvoren
