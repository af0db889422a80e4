#include "app/features/membership/application/message_report.h"

#include "app/features/membership/application/member_actions_providers.h"

namespace halvoren {

QCoro::Task<> MessageReportController::reportMessage(qint64 chatId, qint64 messageId, QString reasonCode) {
  auto repo = repo_;
  co_await repo->report(chatId, messageId, std::move(reasonCode));
}

std::shared_ptr<MessageReportController> makeMessageReportController(foundation::Ref& ref) {
  return std::make_shared<MessageReportController>(ref.read(messageReportRepositoryProvider));
}

const foundation::Provider<std::shared_ptr<MessageReportController>> messageReportControllerProvider =
    foundation::Provider<std::shared_ptr<MessageReportController>>::autoDispose(
        QStringLiteral("messageReportControllerProvider"), makeMessageReportController);

}  // namespace halvoren
