// MessageReportRepository: sends a member's report of a chat message to the moderators, with its reason code
// (SPAM, ABUSE, VIOLENCE, ILLEGAL, PORNOGRAPHY, OTHER). Failures (the HTTP client's) reach the caller unchanged.
//
//   auto repo = std::make_shared<MessageReportRepository>(client);
//   co_await repo->report(chatId, messageId, u"SPAM"_s);
//
// Stateless; may be dropped while its calls run. UI thread only.
#pragma once

#include "foundation/async/task.h"
#include "foundation/http/http_client.h"

#include <QtCore/QString>

#include <memory>

namespace halvoren {

namespace api {
class ModerationApi;
}

class MessageReportRepository {
 public:
  explicit MessageReportRepository(std::shared_ptr<foundation::HttpClient> client);

  QCoro::Task<> report(qint64 chatId, qint64 messageId, QString reasonCode) const;

 private:
  std::shared_ptr<api::ModerationApi> api_;
};

}  // namespace halvoren
