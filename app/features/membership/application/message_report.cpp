#include "app/features/membership/application/message_report.h"

#include "app/core/api/api_providers.h"

#include "halvoren_api/api/moderation_api.h"

namespace halvoren {

QCoro::Task<> MessageReportController::reportMessage(qint64 chatId, qint64 messageId, QString reasonCode) {
  auto api = api_;
  api::ReportMessageRequest request;
  request.reason = std::move(reasonCode);
  co_await api->reportMessage(chatId, messageId, std::move(request));
}

std::shared_ptr<MessageReportController> makeMessageReportController(foundation::Ref& ref) {
  return std::make_shared<MessageReportController>(
      std::make_shared<api::ModerationApi>(ref.read(apiClientProvider)));
}

const foundation::Provider<std::shared_ptr<MessageReportController>> messageReportControllerProvider =
    foundation::Provider<std::shared_ptr<MessageReportController>>::autoDispose(
        QStringLiteral("messageReportControllerProvider"), makeMessageReportController);

}  // namespace halvoren
