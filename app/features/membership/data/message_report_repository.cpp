#include "app/features/membership/data/message_report_repository.h"

#include "halvoren_api/api/moderation_api.h"

namespace halvoren {

MessageReportRepository::MessageReportRepository(std::shared_ptr<foundation::HttpClient> client)
    : api_(std::make_shared<api::ModerationApi>(std::move(client))) {}

QCoro::Task<> MessageReportRepository::report(qint64 chatId, qint64 messageId, QString reasonCode) const {
  auto api = api_;
  api::ReportMessageRequest request;
  request.reason = std::move(reasonCode);
  co_await api->reportMessage(chatId, messageId, std::move(request));
}

}  // namespace halvoren
