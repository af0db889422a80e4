#include "app/features/settings/application/edit_profile_controller.h"

#include "app/core/errors/envelope_readers.h"
#include "app/core/platform/platform_providers.h"
#include "app/core/uploads/upload_content_types.h"
#include "app/core/uploads/upload_providers.h"
#include "app/core/uploads/upload_refusals.h"
#include "app/core/utils/username_rules.h"
#include "app/features/home/application/current_user_profile.h"
#include "app/features/settings/data/own_profile_repository.h"
#include "foundation/async/clock.h"
#include "foundation/async/debug_print.h"
#include "foundation/async/error.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/http/http_exception.h"

#include <QtCore/QFile>
#include <QtCore/QUuid>

using namespace Qt::StringLiterals;

namespace halvoren {

namespace {

const QString kEditProfileTag = u"[EditProfile]"_s;

EditProfileState editProfileInitialState(foundation::Ref& ref) {
  const auto value = ref.read(currentUserProfileProvider);
  if (const auto* profile = value.valueOrNull()) return EditProfileState::fromProfile(*profile);
  return EditProfileState{};
}

}  // namespace

EditProfileController::EditProfileController(foundation::Ref& ref)
    : StateNotifier(editProfileInitialState(ref)),
      container_(&ref.container()),
      clock_(ref.read(foundation::clockProvider)) {}

void EditProfileController::patch(const std::function<void(EditProfileState&)>& change) {
  auto next = state();
  change(next);
  setState(std::move(next));
}

QDate EditProfileController::today() const { return clock_->now().toLocal().date(); }

void EditProfileController::onFirstNameChanged(const QString& text) {
  patch([&](EditProfileState& s) {
    s.firstName = text;
    s.inlineError.reset();
  });
}

void EditProfileController::onLastNameChanged(const QString& text) {
  patch([&](EditProfileState& s) {
    s.lastName = text;
    s.inlineError.reset();
  });
}

void EditProfileController::onBioChanged(const QString& text) {
  patch([&](EditProfileState& s) {
    s.bio = text;
    s.inlineError.reset();
  });
}

void EditProfileController::onBirthDatePicked(const QDate& date) {
  patch([&](EditProfileState& s) {
    s.birthDate = date;
    s.inlineError.reset();
  });
}

QCoro::Task<> EditProfileController::pickAvatar() {
  auto alive = lifetimeToken();
  auto picker = container_->read(imagePickerProvider);
  auto cropper = container_->read(imageCropperProvider);
  std::exception_ptr failure;
  try {
    const std::optional<QString> path = co_await picker->pickImage();
    if (!alive || !path) co_return;
    const std::optional<foundation::CroppedFile> cropped =
        co_await cropper->crop(*path, foundation::CropSettings{});
    if (!alive || !cropped) co_return;
    QFile file(cropped->path);
    if (!file.open(QIODevice::ReadOnly))
      throw Error(u"cannot read "_s + cropped->path + u": "_s + file.errorString());
    // The size is known before a byte is read: a huge file is refused without loading it.
    if (file.size() > kAvatarMaxBytes) {
      patch([](EditProfileState& s) {
        s.avatarStatus = EditAvatarStatus::failed;
        s.avatarRefusal = EditAvatarRefusal::tooLarge;
      });
      co_return;
    }
    const QByteArray bytes = file.readAll();
    const std::optional<QString> type = pictureContentType(bytes);
    QImage preview;
    if (!type || !preview.loadFromData(bytes)) {
      patch([](EditProfileState& s) {
        s.avatarStatus = EditAvatarStatus::failed;
        s.avatarRefusal = EditAvatarRefusal::notAPicture;
      });
      co_return;
    }
    patch([&](EditProfileState& s) {
      s.avatarStatus = EditAvatarStatus::picked;
      s.avatarRefusal = EditAvatarRefusal::none;
      s.pickedAvatarBytes = bytes;
      s.pickedAvatarContentType = *type;
      s.pickedAvatarPreview = preview;
      s.avatarProgress = 0.0;
      s.inlineError.reset();
    });
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure || !alive) co_return;
  foundation::debugPrint(kEditProfileTag + u" pickAvatar failed: "_s +
                         foundation::describeException(failure));
  patch([](EditProfileState& s) { s.avatarStatus = EditAvatarStatus::failed; });
}

void EditProfileController::clearPickedAvatar() {
  patch([](EditProfileState& s) {
    s.avatarStatus = EditAvatarStatus::idle;
    s.avatarRefusal = EditAvatarRefusal::none;
    s.pickedAvatarBytes.reset();
    s.pickedAvatarContentType.reset();
    s.pickedAvatarPreview.reset();
    s.avatarProgress = 0.0;
  });
}

QCoro::Task<EditProfileSubmitOutcome> EditProfileController::submit(EditProfileMessages messages) {
  using Outcome = EditProfileSubmitOutcome;
  if (state().isSubmitting) co_return Outcome::failure;
  if (state().firstName.trimmed().isEmpty()) co_return Outcome::invalidInput;
  if (!state().isDirty()) co_return Outcome::noChange;
  if (state().birthDateChanged() && state().birthDate &&
      !isAtLeastMinRegistrationAge(*state().birthDate, today())) {
    patch([&](EditProfileState& s) { s.inlineError = messages.tooYoung; });
    co_return Outcome::invalidInput;
  }
  patch([](EditProfileState& s) {
    s.isSubmitting = true;
    s.inlineError.reset();
  });

  auto alive = lifetimeToken();
  auto* container = container_;
  const std::optional<api::UpdateUserProfileRequest> request = buildProfileDiffRequest(state());
  if (request) {
    std::optional<foundation::HttpException> httpFailure;
    std::exception_ptr otherFailure;
    try {
      auto repository = container->read(ownProfileRepositoryProvider);
      co_await repository->updateProfile(*request);
    } catch (const foundation::HttpException& e) {
      httpFailure = e;
    } catch (...) {
      otherFailure = std::current_exception();
    }
    if (!alive) {
      // The screen went while the change travelled: what the server took must still show elsewhere.
      if (!httpFailure && !otherFailure) container->invalidate(currentUserProfileProvider);
      co_return httpFailure || otherFailure ? Outcome::failure : Outcome::success;
    }
    if (httpFailure) co_return mapSubmitError(*httpFailure, messages);
    if (otherFailure) {
      foundation::debugPrint(kEditProfileTag + u" submit failed: "_s +
                             foundation::describeException(otherFailure));
      patch([&](EditProfileState& s) {
        s.isSubmitting = false;
        s.inlineError = messages.fallback;
      });
      co_return Outcome::failure;
    }
  }

  bool uploaded = false;
  if (state().pickedAvatarBytes) {
    uploaded = co_await uploadAvatar(messages);
    if (!alive) {
      container->invalidate(currentUserProfileProvider);
      co_return uploaded ? Outcome::success : Outcome::failure;
    }
    if (!uploaded) {
      if (request) co_await refreshProfileCache();
      co_return Outcome::failure;
    }
  }
  if (request || uploaded) co_await refreshProfileCache();
  if (alive) patch([](EditProfileState& s) { s.isSubmitting = false; });
  co_return Outcome::success;
}

EditProfileSubmitOutcome EditProfileController::mapSubmitError(const foundation::HttpException& error,
                                                               const EditProfileMessages& messages) {
  const std::optional<foundation::HttpResponse>& reply = error.response();
  const std::optional<int> status = reply ? reply->statusCode : std::nullopt;
  const std::optional<QString> code = extractErrorCode(reply);
  if (status == 400 && (code == u"AUTH.BIRTH_DATE_TOO_YOUNG"_s || code == u"USER.BIRTH_DATE_TOO_YOUNG"_s)) {
    patch([&](EditProfileState& s) {
      s.isSubmitting = false;
      s.inlineError = messages.tooYoung;
    });
    return EditProfileSubmitOutcome::invalidInput;
  }
  const std::optional<QString> message = extractErrorMessage(reply);
  patch([&](EditProfileState& s) {
    s.isSubmitting = false;
    s.inlineError = message && !message->isEmpty() ? *message : messages.fallback;
  });
  return EditProfileSubmitOutcome::failure;
}

QCoro::Task<bool> EditProfileController::uploadAvatar(EditProfileMessages messages) {
  const std::optional<QByteArray> bytes = state().pickedAvatarBytes;
  if (!bytes || !state().pickedAvatarContentType) co_return false;
  patch([](EditProfileState& s) {
    s.avatarStatus = EditAvatarStatus::uploading;
    s.avatarProgress = 0.0;
  });
  auto alive = lifetimeToken();
  auto uploads = container_->read(uploadControllerProvider);
  const QString localId = QUuid::createUuid().toString(QUuid::WithoutBraces);
  foundation::Subscription progress =
      uploads->addListener([this, localId, alive](const UploadStateMap&, const UploadStateMap& next) {
        if (!alive) return;
        const auto it = next.constFind(localId);
        if (it == next.constEnd() || it->status != UploadStatus::uploading || it->progress <= 0) return;
        const double value = it->progress;
        patch([value](EditProfileState& s) { s.avatarProgress = value; });
      });
  std::exception_ptr failure;
  try {
    co_await uploads->uploadAvatarFromBytes(localId, *bytes);
  } catch (...) {
    failure = std::current_exception();
  }
  progress.cancel();
  if (!alive) co_return !failure;
  if (failure) {
    foundation::debugPrint(kEditProfileTag + u" avatar upload failed: "_s +
                           foundation::describeException(failure));
    const QString text = isFileTooLargeError(failure) ? messages.photoTooLarge : messages.photoFailed;
    patch([&](EditProfileState& s) {
      s.isSubmitting = false;
      s.avatarStatus = EditAvatarStatus::failed;
      s.inlineError = text;
    });
    co_return false;
  }
  patch([](EditProfileState& s) {
    s.avatarStatus = EditAvatarStatus::idle;
    s.avatarProgress = 1.0;
    s.pickedAvatarBytes.reset();
    s.pickedAvatarContentType.reset();
  });
  co_return true;
}

QCoro::Task<> EditProfileController::refreshProfileCache() {
  auto* container = container_;
  container->invalidate(currentUserProfileProvider);
  try {
    co_await currentUserProfileProvider.futureIn(*container);
  } catch (...) {
    foundation::debugPrint(kEditProfileTag + u" profile refetch after save failed: "_s +
                           foundation::describeException(std::current_exception()));
  }
}

const foundation::NotifierProvider<EditProfileController> editProfileControllerProvider =
    foundation::NotifierProvider<EditProfileController>::autoDispose(
        QStringLiteral("editProfileControllerProvider"));

}  // namespace halvoren
