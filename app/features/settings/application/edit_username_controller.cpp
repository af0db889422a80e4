#include "app/features/settings/application/edit_username_controller.h"

#include "app/core/errors/envelope_readers.h"
#include "app/features/home/application/current_user_profile.h"
#include "app/features/settings/data/own_profile_repository.h"
#include "foundation/async/clock.h"
#include "foundation/async/debug_print.h"
#include "foundation/async/error.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/http/http_exception.h"

using namespace Qt::StringLiterals;

namespace halvoren {

namespace {

const QString kEditUsernameTag = u"[EditUsername]"_s;

EditUsernameState editUsernameInitialState(foundation::Ref& ref) {
  EditUsernameState state;
  const auto value = ref.read(currentUserProfileProvider);
  if (const auto* profile = value.valueOrNull()) state.username = state.initialUsername = profile->username;
  return state;
}

}  // namespace

EditUsernameController::EditUsernameController(foundation::Ref& ref)
    : StateNotifier(editUsernameInitialState(ref)),
      container_(&ref.container()),
      clock_(ref.read(foundation::clockProvider)) {}

void EditUsernameController::onDispose() { debounce_.cancel(); }

void EditUsernameController::patch(const std::function<void(EditUsernameState&)>& change) {
  auto next = state();
  change(next);
  setState(std::move(next));
}

void EditUsernameController::onUsernameChanged(const QString& text) {
  const QString name = text.toLower();
  // Whatever the new text is, a reply to a check of an older one no longer speaks for it.
  ++checkSeq_;
  debounce_.cancel();
  auto next = state();
  next.username = name;
  next.inlineError.reset();
  if (name.isEmpty() || name == next.initialUsername) {
    next.status = UsernameStatus::idle;
    setState(std::move(next));
    return;
  }
  if (const auto local = classifyLocalUsername(name)) {
    next.status = *local;
    setState(std::move(next));
    return;
  }
  next.status = UsernameStatus::checking;
  setState(std::move(next));
  debounce_ = clock_->singleShot(kDebounce, [this, name, alive = lifetimeToken()] {
    if (alive) foundation::spawn(check(name), kEditUsernameTag);
  });
}

QCoro::Task<> EditUsernameController::check(QString name) {
  const qint64 seq = ++checkSeq_;
  auto alive = lifetimeToken();
  auto* container = container_;
  std::optional<api::UsernameAvailabilityResponse> reply;
  bool httpFailure = false;
  std::exception_ptr otherFailure;
  try {
    auto repository = container->read(ownProfileRepositoryProvider);
    reply = co_await repository->checkUsername(name);
  } catch (const foundation::HttpException&) {
    httpFailure = true;
  } catch (...) {
    otherFailure = std::current_exception();
  }
  if (!alive || seq != checkSeq_) co_return;  // a later change or check speaks for the field now
  if (otherFailure)
    foundation::debugPrint(kEditUsernameTag + u" username check failed: "_s +
                           foundation::describeException(otherFailure));
  patch([&](EditUsernameState& s) {
    if (httpFailure || otherFailure) {
      s.status = UsernameStatus::idle;
    } else if (reply && reply->available) {
      s.status = UsernameStatus::available;
    } else {
      const bool taken = reply && reply->reason == api::UsernameUnavailableReason::TAKEN;
      s.status = taken ? UsernameStatus::taken : UsernameStatus::invalidFormat;
    }
  });
}

QCoro::Task<EditUsernameSubmitOutcome> EditUsernameController::submit(EditUsernameMessages messages) {
  using Outcome = EditUsernameSubmitOutcome;
  if (state().isSubmitting) co_return Outcome::failure;
  if (!state().isDirty()) co_return Outcome::noChange;
  const QString name = state().username;
  if (!isValidUsername(name)) {
    patch([&](EditUsernameState& s) {
      s.status = UsernameStatus::invalidFormat;
      s.inlineError = messages.invalid;
    });
    co_return Outcome::invalidInput;
  }
  patch([](EditUsernameState& s) {
    s.isSubmitting = true;
    s.inlineError.reset();
  });
  auto alive = lifetimeToken();
  auto* container = container_;
  std::optional<foundation::HttpException> httpFailure;
  std::exception_ptr otherFailure;
  try {
    auto repository = container->read(ownProfileRepositoryProvider);
    co_await repository->changeUsername(name);
  } catch (const foundation::HttpException& e) {
    httpFailure = e;
  } catch (...) {
    otherFailure = std::current_exception();
  }
  if (!httpFailure && !otherFailure) {
    container->invalidate(currentUserProfileProvider);
    if (alive) patch([](EditUsernameState& s) { s.isSubmitting = false; });
    co_return Outcome::success;
  }
  if (!alive) co_return Outcome::failure;
  if (httpFailure) {
    const std::optional<QString> code = extractErrorCode(httpFailure->response());
    if (code == u"AUTH.USERNAME_TAKEN"_s || code == u"AUTH.USERNAME_INVALID_FORMAT"_s) {
      const bool taken = code == u"AUTH.USERNAME_TAKEN"_s;
      patch([&](EditUsernameState& s) {
        s.status = taken ? UsernameStatus::taken : UsernameStatus::invalidFormat;
        s.inlineError = taken ? messages.taken : messages.invalid;
        s.isSubmitting = false;
      });
      co_return Outcome::usernameRejected;
    }
    const std::optional<QString> message = extractErrorMessage(httpFailure->response());
    patch([&](EditUsernameState& s) {
      s.isSubmitting = false;
      s.inlineError = message && !message->isEmpty() ? *message : messages.fallback;
    });
    co_return Outcome::failure;
  }
  foundation::debugPrint(kEditUsernameTag + u" submit failed: "_s +
                         foundation::describeException(otherFailure));
  patch([&](EditUsernameState& s) {
    s.isSubmitting = false;
    s.inlineError = messages.fallback;
  });
  co_return Outcome::failure;
}

const foundation::NotifierProvider<EditUsernameController> editUsernameControllerProvider =
    foundation::NotifierProvider<EditUsernameController>::autoDispose(
        QStringLiteral("editUsernameControllerProvider"));

}  // namespace halvoren
