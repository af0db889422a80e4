#include "app/features/auth/application/profile_setup_controller.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/deeplink/pending_auth_return.h"
#include "app/core/deeplink/pending_workspace_invite_token.h"
#include "app/core/errors/envelope_readers.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/platform/platform_providers.h"
#include "app/core/platform/secure/token_store.h"
#include "app/core/session/login_landing.h"
#include "app/core/session/workspace_bootstrap_providers.h"
#include "app/features/auth/application/profile_setup_providers.h"
#include "app/features/auth/application/sign_in_completion.h"
#include "app/features/auth/application/sign_in_device.h"
#include "app/features/auth/application/sign_in_providers.h"
#include "foundation/async/clock.h"
#include "foundation/async/debug_print.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QUuid>

using namespace Qt::StringLiterals;

namespace halvoren {

namespace {

const QString kTag = u"[ProfileSetup]"_s;

bool isTransportKind(foundation::HttpErrorKind kind) {
  using foundation::HttpErrorKind;
  return kind == HttpErrorKind::connectionError || kind == HttpErrorKind::connectionTimeout ||
         kind == HttpErrorKind::sendTimeout || kind == HttpErrorKind::receiveTimeout;
}

std::optional<int> statusOf(const foundation::HttpException& error) {
  return error.response() ? error.response()->statusCode : std::nullopt;
}

// What stops the form from being sent: the first missing or malformed field, with the username's status when
// it is the username's format.
struct FormProblem {
  QString message;
  std::optional<UsernameStatus> status;
};

std::optional<FormProblem> formProblem(const ProfileSetupState& form, const ProfileSetupMessages& messages,
                                       const QDate& today) {
  if (form.firstName.trimmed().isEmpty()) {
    return FormProblem{messages.firstNameRequired};
  }
  if (!form.lastName || form.lastName->trimmed().isEmpty()) {
    return FormProblem{messages.lastNameRequired};
  }
  if (form.username.isEmpty()) {
    return FormProblem{messages.usernameRequired};
  }
  static const QRegularExpression usernamePattern(QString::fromLatin1(kUsernameRegex));
  if (!usernamePattern.match(form.username).hasMatch()) {
    return FormProblem{messages.usernameFormat, UsernameStatus::invalidFormat};
  }
  if (form.birthDate && !isAtLeastMinRegistrationAge(*form.birthDate, today)) {
    return FormProblem{messages.tooYoung};
  }
  return std::nullopt;
}

// The registration's request from the form, with the accepted documents' versions; the device is added by the
// caller.
api::CompleteRegistrationRequest registrationRequestOf(const ProfileSetupState& form,
                                                       const QString& registrationToken) {
  api::CompleteRegistrationRequest request;
  request.registrationToken = registrationToken;
  request.firstName = form.firstName.trimmed();
  const QString lastName = form.lastName->trimmed();
  if (!lastName.isEmpty()) request.lastName = lastName;
  request.username = form.username;
  if (form.birthDate) {
    request.birthDate =
        foundation::DateTime::utc(form.birthDate->year(), form.birthDate->month(), form.birthDate->day());
  }
  request.privacyPolicyAccepted = true;
  request.privacyPolicyVersion = ProfileSetupController::kPrivacyPolicyVersion;
  request.eulaAccepted = true;
  request.eulaVersion = ProfileSetupController::kEulaVersion;
  request.dpaAccepted = true;
  request.dpaVersion = ProfileSetupController::kDpaVersion;
  return request;
}

}  // namespace

ProfileSetupController::ProfileSetupController(foundation::Ref& ref, const ProfileSetupKey& key)
    : StateNotifier(ProfileSetupState{}),
      container_(&ref.container()),
      key_(key),
      clock_(ref.watch(foundation::clockProvider)) {}

void ProfileSetupController::onDispose() { usernameDebounce_.cancel(); }

void ProfileSetupController::patch(const std::function<void(ProfileSetupState&)>& change) {
  auto next = state();
  change(next);
  setState(std::move(next));
}

QDate ProfileSetupController::today() const { return clock_->now().toLocal().date(); }

void ProfileSetupController::onFirstNameChanged(const QString& value) {
  patch([&](ProfileSetupState& s) {
    s.firstName = value;
    s.inlineError.reset();
  });
}

void ProfileSetupController::onLastNameChanged(const QString& value) {
  patch([&](ProfileSetupState& s) {
    s.lastName = value.isEmpty() ? std::nullopt : std::optional<QString>(value);
  });
}

void ProfileSetupController::onBirthDatePicked(const QDate& value) {
  patch([&](ProfileSetupState& s) { s.birthDate = value; });
}

void ProfileSetupController::onUsernameChanged(const QString& value) {
  const QString lowered = value.toLower();
  auto next = state();
  next.username = lowered;
  next.inlineError.reset();
  if (lowered.isEmpty()) {
    next.usernameStatus = UsernameStatus::idle;
    usernameDebounce_.cancel();
    setState(std::move(next));
    return;
  }
  if (const auto local = classifyLocalUsername(lowered)) {
    next.usernameStatus = *local;
    usernameDebounce_.cancel();
    setState(std::move(next));
    return;
  }
  next.usernameStatus = UsernameStatus::checking;
  setState(std::move(next));
  usernameDebounce_ = clock_->singleShot(kUsernameDebounce, [this, lowered, alive = lifetimeToken()] {
    if (alive) foundation::spawn(checkUsername(lowered), kTag);
  });
}

QCoro::Task<> ProfileSetupController::checkUsername(QString value) {
  if (const auto local = classifyLocalUsername(value)) {
    patch([&](ProfileSetupState& s) { s.usernameStatus = *local; });
    co_return;
  }
  const qint64 seq = ++usernameCheckSeq_;
  patch([](ProfileSetupState& s) { s.usernameStatus = UsernameStatus::checking; });
  auto alive = lifetimeToken();
  auto repository = container_->read(signInRepositoryProvider);
  std::optional<api::UsernameAvailabilityResponse> reply;
  std::optional<foundation::HttpException> httpFailure;
  std::exception_ptr otherFailure;
  try {
    reply = co_await repository->checkRegistrationUsername(value, key_.registrationToken);
  } catch (const foundation::HttpException& e) {
    httpFailure = e;
  } catch (...) {
    otherFailure = std::current_exception();
  }
  if (!alive || seq != usernameCheckSeq_) co_return;  // a newer check (or the controller's end) wins
  if (httpFailure) {
    const auto status = statusOf(*httpFailure);
    patch([&](ProfileSetupState& s) {
      s.usernameStatus = UsernameStatus::idle;
      if (status == 401) s.networkError = NetworkErrorReason::tokenExpired;
      if (status == 429) s.networkError = NetworkErrorReason::rateLimit;
    });
    co_return;
  }
  if (otherFailure) {
    foundation::debugPrint(kTag + u" username check failed: "_s +
                           foundation::describeException(otherFailure));
    patch([](ProfileSetupState& s) { s.usernameStatus = UsernameStatus::idle; });
    co_return;
  }
  patch([&](ProfileSetupState& s) {
    if (reply && reply->available) {
      s.usernameStatus = UsernameStatus::available;
      s.networkError.reset();
    } else {
      const bool taken = reply && reply->reason == api::UsernameUnavailableReason::TAKEN;
      s.usernameStatus = taken ? UsernameStatus::taken : UsernameStatus::invalidFormat;
    }
  });
}

QCoro::Task<> ProfileSetupController::pickAvatar() {
  auto alive = lifetimeToken();
  patch([](ProfileSetupState& s) { s.avatarStatus = AvatarStatus::cropping; });
  const auto nothingPicked = [this] {
    patch([](ProfileSetupState& s) {
      s.avatarStatus = s.avatarUploadId || s.pickedAvatarPreview ? AvatarStatus::done : AvatarStatus::none;
    });
  };
  auto picker = container_->read(imagePickerProvider);
  auto cropper = container_->read(imageCropperProvider);
  std::exception_ptr failure;
  try {
    const std::optional<QString> path = co_await picker->pickImage();
    if (!alive) co_return;
    if (!path) {
      nothingPicked();
      co_return;
    }
    const std::optional<foundation::CroppedFile> cropped =
        co_await cropper->crop(*path, foundation::CropSettings{});
    if (!alive) co_return;
    if (!cropped) {
      nothingPicked();
      co_return;
    }
    QFile file(cropped->path);
    if (!file.open(QIODevice::ReadOnly))
      throw Error(u"cannot read "_s + cropped->path + u": "_s + file.errorString());
    const QByteArray bytes = file.readAll();
    QImage preview;
    if (!preview.loadFromData(bytes)) throw Error(u"not a picture: "_s + cropped->path);
    patch([&](ProfileSetupState& s) {
      s.pickedAvatarPreview = preview;
      s.pickedAvatarBytes = bytes;
      s.pickedAvatarContentType = u"image/jpeg"_s;
      s.avatarStatus = AvatarStatus::done;
      s.avatarProgress = 0.0;
    });
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure || !alive) co_return;
  foundation::debugPrint(kTag + u" pickAvatar failed: "_s + foundation::describeException(failure));
  patch([](ProfileSetupState& s) { s.avatarStatus = AvatarStatus::failed; });
}

void ProfileSetupController::clearAvatar() {
  patch([](ProfileSetupState& s) {
    s.avatarUploadId.reset();
    s.pickedAvatarPreview.reset();
    s.pickedAvatarBytes.reset();
    s.pickedAvatarContentType.reset();
    s.avatarStatus = AvatarStatus::none;
    s.avatarProgress = 0.0;
  });
}

QCoro::Task<ProfileSetupSubmitOutcome> ProfileSetupController::submit(ProfileSetupMessages messages) {
  using Outcome = ProfileSetupSubmitOutcome;
  if (state().isSubmitting) co_return Outcome::failure;
  joinTarget_.reset();
  const ProfileSetupState form = state();
  if (const std::optional<FormProblem> problem = formProblem(form, messages, today())) {
    patch([&](ProfileSetupState& s) {
      s.inlineError = problem->message;
      if (problem->status) s.usernameStatus = *problem->status;
    });
    co_return Outcome::invalidInput;
  }
  patch([](ProfileSetupState& s) {
    s.isSubmitting = true;
    s.inlineError.reset();
    s.networkError.reset();
  });
  if (const std::optional<Outcome> refused = co_await createAccount(form, messages)) co_return *refused;
  co_return co_await finishRegistration(form, std::move(messages));
}

QCoro::Task<std::optional<ProfileSetupSubmitOutcome>> ProfileSetupController::createAccount(
    ProfileSetupState form, ProfileSetupMessages messages) {
  using Outcome = ProfileSetupSubmitOutcome;
  auto alive = lifetimeToken();
  auto* container = container_;
  std::optional<foundation::HttpException> httpFailure;
  std::exception_ptr otherFailure;
  try {
    api::CompleteRegistrationRequest request = registrationRequestOf(form, key_.registrationToken);
    request.deviceInfo = co_await signInDeviceInfo(container);
    auto repository = container->read(signInRepositoryProvider);
    const api::AuthTokens tokens = co_await repository->completeRegistration(std::move(request));
    auto store = container->read(tokenStoreProvider);
    AuthTokens stored = absoluteAuthTokens(tokens, container->read(foundation::clockProvider)->now());
    co_await store->save(stored);
  } catch (const foundation::HttpException& e) {
    httpFailure = e;
  } catch (...) {
    otherFailure = std::current_exception();
  }
  if (!alive && (httpFailure || otherFailure)) co_return Outcome::failure;
  if (httpFailure) co_return mapSubmitError(*httpFailure, messages);
  if (otherFailure) {
    foundation::debugPrint(kTag + u" registration failed: "_s + foundation::describeException(otherFailure));
    patch([](ProfileSetupState& s) {
      s.isSubmitting = false;
      s.networkError = NetworkErrorReason::transport;
    });
    co_return Outcome::failure;
  }
  co_return std::nullopt;
}

QCoro::Task<ProfileSetupSubmitOutcome> ProfileSetupController::finishRegistration(
    ProfileSetupState form, ProfileSetupMessages messages) {
  using Outcome = ProfileSetupSubmitOutcome;
  // The account exists from here on: nothing below undoes it, and the rest runs to its end even when the
  // screen (and with it this controller's state) has gone meanwhile — the session must be set and the photo
  // uploaded. The caller holds the controller while it awaits, so `this` stays valid; only state updates are
  // dropped.
  auto* container = container_;
  if (container->isDisposed()) co_return Outcome::success;
  const PendingJoinOutcome join = co_await joinPendingChurchIfAny();
  if (container->isDisposed()) co_return Outcome::success;
  bool deferred = false;
  bool invitePending = false;
  if (join != PendingJoinOutcome::joined) {
    deferred = deferVitrineJoinReplay();
    co_await discoverPendingWorkspaceInvite(container, AuthState::authenticatedNoWorkspace());
    if (container->isDisposed()) co_return Outcome::success;
    invitePending = container->read(pendingWorkspaceInviteTokenProvider).has_value();
    container->read(authStateControllerProvider.notifier())->setState(AuthState::authenticatedNoWorkspace());
  }
  if (form.pickedAvatarBytes && form.pickedAvatarContentType) {
    co_await uploadAvatarAfterRegistration(*form.pickedAvatarBytes, messages.avatarUploadFailed);
  } else {
    patch([](ProfileSetupState& s) { s.isSubmitting = false; });
  }
  if (join == PendingJoinOutcome::joined) co_return Outcome::successJoinedChurch;
  if (join == PendingJoinOutcome::failed) co_return Outcome::successJoinFailed;
  if (deferred) co_return Outcome::successJoinPending;
  if (invitePending) co_return Outcome::successPendingInvite;
  co_return Outcome::success;
}

ProfileSetupSubmitOutcome ProfileSetupController::mapSubmitError(const foundation::HttpException& error,
                                                                 const ProfileSetupMessages& messages) {
  using Outcome = ProfileSetupSubmitOutcome;
  const auto status = statusOf(error);
  const QString code = extractErrorCode(error.response()).value_or(QString());
  const auto message = extractErrorMessage(error.response());
  auto next = state();
  next.isSubmitting = false;
  Outcome outcome = Outcome::failure;
  if (isTransportKind(error.kind())) {
    next.networkError = NetworkErrorReason::transport;
  } else if (status == 401) {
    next.inlineError = messages.sessionExpired;
    outcome = Outcome::tokenExpired;
  } else if (status == 409 && code == u"AUTH.PHONE_IN_GRACE_PERIOD"_s) {
    outcome = Outcome::phoneInGracePeriod;
  } else if (status == 400 && code == u"AUTH.USERNAME_TAKEN"_s) {
    next.usernameStatus = UsernameStatus::taken;
    next.inlineError = messages.usernameTaken;
    outcome = Outcome::usernameRejected;
  } else if (status == 400 && code == u"AUTH.USERNAME_INVALID_FORMAT"_s) {
    next.usernameStatus = UsernameStatus::invalidFormat;
    next.inlineError = messages.usernameFormat;
    outcome = Outcome::usernameRejected;
  } else if (status == 400 &&
             (code == u"AUTH.BIRTH_DATE_TOO_YOUNG"_s || code == u"USER.BIRTH_DATE_TOO_YOUNG"_s)) {
    next.inlineError = messages.tooYoung;
    outcome = Outcome::invalidInput;
  } else if (error.response() && message) {
    next.inlineError = *message;
  } else {
    next.networkError = NetworkErrorReason::transport;
  }
  setState(std::move(next));
  return outcome;
}

QCoro::Task<ProfileSetupController::PendingJoinOutcome> ProfileSetupController::joinPendingChurchIfAny() {
  auto* container = container_;
  const auto pending = container->read(pendingChurchJoinProvider);
  if (!pending || !pending->consents || pending->consents->isEmpty()) co_return PendingJoinOutcome::none;
  auto joiner = container->read(registrationChurchJoinerProvider);
  if (!joiner) {
    // No church joining in this build: the pending join stays stored for the screen that can finish it.
    foundation::debugPrint(kTag + u" church join not available; the pending join stays"_s);
    co_return PendingJoinOutcome::none;
  }
  std::exception_ptr failure;
  try {
    const qint64 workspaceId = co_await joiner->join(*pending->consents, pending->slug);
    if (container->isDisposed()) co_return PendingJoinOutcome::failed;
    container->read(pendingAuthReturnProvider.notifier())->clear();
    auto service = container->read(workspaceBootstrapServiceProvider);
    const AuthState moved = co_await service->switchInto(workspaceId);
    if (container->isDisposed()) co_return PendingJoinOutcome::failed;
    container->read(authStateControllerProvider.notifier())->setState(moved);
    joinTarget_ = *pending;
    container->read(pendingChurchJoinProvider.notifier())->clear();
    if (container->read(authStateControllerProvider).kind() == AuthState::Kind::Authenticated) {
      co_return PendingJoinOutcome::joined;
    }
    joinFailureReason_ = u"unknown"_s;
    co_return PendingJoinOutcome::failed;
  } catch (...) {
    failure = std::current_exception();
  }
  foundation::debugPrint(kTag + u" church join failed: "_s + foundation::describeException(failure));
  if (!container->isDisposed()) container->read(pendingAuthReturnProvider.notifier())->clear();
  joinTarget_ = *pending;
  QString reason = u"unknown"_s;
  try {
    std::rethrow_exception(failure);
  } catch (const RegistrationChurchJoinError& e) {
    reason = e.reason();
  } catch (...) {
  }
  joinFailureReason_ = reason;
  co_return PendingJoinOutcome::failed;
}

bool ProfileSetupController::deferVitrineJoinReplay() {
  const auto pending = container_->read(pendingChurchJoinProvider);
  if (!pending || (pending->consents && !pending->consents->isEmpty())) return false;
  const auto returnTo = container_->read(pendingAuthReturnProvider);
  if (returnTo != AppRoutes::churchVitrinePath(pending->slug)) return false;
  container_->read(pendingAuthReturnProvider.notifier())->clear();
  joinTarget_ = *pending;
  return true;
}

QCoro::Task<> ProfileSetupController::uploadAvatarAfterRegistration(QByteArray bytes, QString failedMessage) {
  auto alive = lifetimeToken();
  patch([](ProfileSetupState& s) {
    s.avatarStatus = AvatarStatus::uploading;
    s.avatarProgress = 0.0;
  });
  const QString localId = QUuid::createUuid().toString(QUuid::WithoutBraces);
  auto uploader = container_->read(avatarUploaderProvider);
  std::exception_ptr failure;
  try {
    if (!uploader) throw Error(u"no avatar upload pipeline"_s);
    std::function<void(double)> onProgress = [this, alive](double progress) {
      if (alive && progress > 0) patch([progress](ProfileSetupState& s) { s.avatarProgress = progress; });
    };
    co_await uploader->uploadAvatarFromBytes(bytes, localId, onProgress);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!alive) co_return;
  if (failure) {
    foundation::debugPrint(kTag + u" avatar upload failed: "_s + foundation::describeException(failure));
    patch([&](ProfileSetupState& s) {
      s.avatarStatus = AvatarStatus::failed;
      s.isSubmitting = false;
      s.inlineError = failedMessage;
    });
    co_return;
  }
  patch([&](ProfileSetupState& s) {
    s.avatarUploadId = static_cast<qint64>(qHash(localId));
    s.avatarStatus = AvatarStatus::done;
    s.avatarProgress = 1.0;
    s.isSubmitting = false;
  });
}

const foundation::NotifierFamily<ProfileSetupController, ProfileSetupKey> profileSetupControllerProvider =
    foundation::NotifierFamily<ProfileSetupController, ProfileSetupKey>::autoDispose(
        QStringLiteral("profileSetupControllerProvider"));

}  // namespace halvoren
