// MessageReportController: sends a member's report of a chat message with its reason code (SPAM, ABUSE,
// VIOLENCE, ILLEGAL, PORNOGRAPHY, OTHER) for the moderators to review.
//
//   co_await container.read(messageReportControllerProvider)->reportMessage(chatId, messageId, u"SPAM"_s);
//
// Failures reach the caller. UI thread only.
#pragma once

#include "app/features/membership/data/message_report_repository.h"

#include "foundation/async/task.h"
#include "foundation/di/provider.h"

#include <QtCore/QString>

#include <memory>

namespace halvoren {

class MessageReportController {
 public:
  explicit MessageReportController(std::shared_ptr<MessageReportRepository> repo) : repo_(std::move(repo)) {}

  QCoro::Task<> reportMessage(qint64 chatId, qint64 messageId, QString reasonCode);

 private:
  std::shared_ptr<MessageReportRepository> repo_;
};

std::shared_ptr<MessageReportController> makeMessageReportController(foundation::Ref& ref);

extern const foundation::Provider<std::shared_ptr<MessageReportController>> messageReportControllerProvider;

}  // namespace halvoren
