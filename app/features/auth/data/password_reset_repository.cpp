#include "app/features/auth/data/password_reset_repository.h"

#include "app/core/session/empty_reply_error.h"

using namespace Qt::StringLiterals;

namespace halvoren {

QCoro::Task<api::PasswordResetRequestResponse> PasswordResetRepository::request(
    std::optional<QString> deviceId, QString phone) const {
  api::PasswordResetRequestRequest body;
  body.phone = std::move(phone);
  body.deviceId = std::move(deviceId);
  auto reply = co_await api_->requestPasswordReset(std::move(body));
  if (!reply.data) throw EmptyReplyError(u"requestPasswordReset returned an empty body"_s);
  co_return api::PasswordResetRequestResponse(reply.data->data);
}

QCoro::Task<api::PasswordResetStatusData> PasswordResetRepository::status(QString resetToken) const {
  api::PasswordResetStatusRequest body;
  body.resetToken = std::move(resetToken);
  auto reply = co_await api_->getPasswordResetStatus(std::move(body));
  if (!reply.data) throw EmptyReplyError(u"getPasswordResetStatus returned an empty body"_s);
  co_return api::PasswordResetStatusData(reply.data->data);
}

QCoro::Task<api::PasswordResetConfirmResponse> PasswordResetRepository::confirm(QString code,
                                                                                api::DeviceInfo deviceInfo,
                                                                                QString resetToken) const {
  api::PasswordResetConfirmRequest body;
  body.resetToken = std::move(resetToken);
  body.code = std::move(code);
  body.deviceInfo = std::move(deviceInfo);
  auto reply = co_await api_->confirmPasswordReset(std::move(body));
  if (!reply.data) throw EmptyReplyError(u"confirmPasswordReset returned an empty body"_s);
  co_return api::PasswordResetConfirmResponse(reply.data->data);
}

QCoro::Task<> PasswordResetRepository::cancel() const { co_await api_->cancelPasswordReset(); }

}  // namespace halvoren
