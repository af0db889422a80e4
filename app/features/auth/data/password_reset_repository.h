// PasswordResetRepository: the four password reset calls, each answering the `data` of its reply envelope.
//
//   auto repo = std::make_shared<PasswordResetRepository>(passwordApi);
//   api::PasswordResetRequestResponse started = co_await repo->request(deviceId, phone);
//   api::PasswordResetStatusData status = co_await repo->status(started.resetToken);
//
// request, status and confirm are public calls made before sign-in; cancel is a signed-in call (the settings
// security screen stops a reset that somebody else asked for). HTTP failures reach the caller unchanged; a
// reply without a body fails with EmptyReplyError. The object holds only the API client; UI thread only.
#pragma once

#include "halvoren_api/api/auth_password_api.h"

#include "foundation/async/task.h"

#include <memory>
#include <optional>

namespace halvoren {

class PasswordResetRepository {
 public:
  explicit PasswordResetRepository(std::shared_ptr<api::AuthPasswordApi> api) : api_(std::move(api)) {}

  QCoro::Task<api::PasswordResetRequestResponse> request(std::optional<QString> deviceId,
                                                         QString phone) const;
  QCoro::Task<api::PasswordResetStatusData> status(QString resetToken) const;
  // Never sends a new password: the reset deletes the old one and the user may create another afterwards.
  QCoro::Task<api::PasswordResetConfirmResponse> confirm(QString code, api::DeviceInfo deviceInfo,
                                                         QString resetToken) const;
  QCoro::Task<> cancel() const;

 private:
  std::shared_ptr<api::AuthPasswordApi> api_;
};

}  // namespace halvoren
