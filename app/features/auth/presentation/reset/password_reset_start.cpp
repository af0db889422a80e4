#include "app/features/auth/presentation/reset/password_reset_start.h"

#include "app/core/errors/envelope_readers.h"
#include "app/core/navigation/app_router.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/features/auth/application/password_reset_providers.h"
#include "app/features/auth/application/sign_in_device.h"
#include "app/features/auth/presentation/reset/reset_args.h"
#include "app/l10n/auth_recovery_strings.h"
#include "foundation/async/spawn.h"
#include "foundation/http/http_exception.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

using namespace Qt::StringLiterals;

namespace halvoren {

QCoro::Task<std::variant<ResetStartDestination, ResetStartFailure>> PasswordResetStart::request(
    foundation::ProviderContainer* container, QString phoneE164) {
  using Result = std::variant<ResetStartDestination, ResetStartFailure>;
  // Kept alive for the call: the provider is disposed automatically when nothing watches it.
  auto repository = container->read(passwordResetRepositoryProvider);
  try {
    const std::optional<QString> deviceId = co_await signInDeviceId(container);
    auto reply = co_await repository->request(deviceId, phoneE164);
    if (reply.mode == u"DELAYED"_s) {
      auto args = std::make_shared<ResetWaitArgs>();
      args->phoneE164 = phoneE164;
      args->resetToken = reply.resetToken;
      args->executeAfter = reply.executeAfter;
      co_return Result(
          ResetStartDestination(kWaitPath, std::shared_ptr<const ResetWaitArgs>(std::move(args))));
    }
    auto args = std::make_shared<ResetConfirmArgs>();
    args->phoneE164 = phoneE164;
    args->resetToken = reply.resetToken;
    co_return Result(
        ResetStartDestination(kConfirmPath, std::shared_ptr<const ResetConfirmArgs>(std::move(args))));
  } catch (const foundation::HttpException& e) {
    const auto& reply = e.response();
    const bool limited =
        (reply && reply->statusCode == 429) || extractErrorCode(reply) == u"AUTH.RESET_RATE_LIMIT"_s;
    co_return Result(limited ? ResetStartFailure::rateLimited : ResetStartFailure::failed);
  } catch (...) {
    co_return Result(ResetStartFailure::failed);
  }
}

QCoro::Task<> PasswordResetStart::run(QWidget* screen, foundation::ProviderContainer* container,
                                      QString phoneE164, ResetStartNavigation how) {
  QPointer<QWidget> alive(screen);
  AppOverlay* overlay = AppOverlay::of(screen);
  QPointer<AppOverlay> overlayAlive(overlay);
  const auto& texts = AuthRecoveryStrings::of(screen);
  const QString rateLimited = texts.authResetRateLimited();
  const QString failed = texts.authResetRequestFailed();
  auto result = co_await request(container, phoneE164);
  if (auto* failure = std::get_if<ResetStartFailure>(&result)) {
    if (overlayAlive) {
      ToastOptions options;
      options.kind = FeedbackKind::error;
      showAppToastVia(overlayAlive.data(), *failure == ResetStartFailure::rateLimited ? rateLimited : failed,
                      options);
    }
    co_return;
  }
  if (!alive) co_return;
  auto& destination = std::get<ResetStartDestination>(result);
  auto router = container->read(appRouterProvider);
  if (how == ResetStartNavigation::replace) {
    router->replace(destination.location, destination.extra);
  } else {
    // The pushed page's result is not needed; the task keeps running on its own.
    foundation::spawn(router->push(destination.location, destination.extra), u"[PasswordReset]"_s);
  }
}

}  // namespace halvoren
