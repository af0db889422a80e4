#include "app/features/settings/application/user_privacy_controller.h"

#include "app/features/settings/data/user_privacy_repository.h"

namespace halvoren {

using namespace Qt::StringLiterals;

UserPrivacyController::UserPrivacyController(foundation::Ref& ref)
    : repository_(ref.watch(userPrivacyRepositoryProvider)) {}

QCoro::Task<api::UserPrivacyResponse> UserPrivacyController::build() {
  auto repository = repository_;
  co_return co_await repository->read();
}

QCoro::Task<> UserPrivacyController::setBirthYearVisible(bool value) {
  api::UpdateUserPrivacyRequest request;
  request.birthYearVisible = value;
  return patch(
      birthYear, [value](api::UserPrivacyResponse& p) { p.birthYearVisible = value; }, request, true);
}

QCoro::Task<> UserPrivacyController::setMiddleNameVisible(bool value) {
  api::UpdateUserPrivacyRequest request;
  request.middleNameVisible = value;
  return patch(
      middleName, [value](api::UserPrivacyResponse& p) { p.middleNameVisible = value; }, request, true);
}

QCoro::Task<> UserPrivacyController::setShowPhoneToComembers(bool value) {
  api::UpdateUserPrivacyRequest request;
  request.showPhoneToComembers = value;
  return patch(
      phone, [value](api::UserPrivacyResponse& p) { p.showPhoneToComembers = value; }, request, true);
}

QCoro::Task<> UserPrivacyController::setPresenceVisibility(PresenceVisibility visibility) {
  const QString wire = presenceVisibilityToWire(visibility);
  api::UpdateUserPrivacyRequest request;
  request.presenceVisibility = wire;
  const api::UserPrivacyResponse* current = state().valueOrNull();
  const bool differs = current && current->presenceVisibility != wire;
  return patch(
      presence, [wire](api::UserPrivacyResponse& p) { p.presenceVisibility = wire; }, request, differs);
}

QCoro::Task<> UserPrivacyController::patch(Field field, std::function<void(api::UserPrivacyResponse&)> change,
                                           api::UpdateUserPrivacyRequest request, bool optimistic) {
  auto alive = lifetimeToken();
  const qint64 sequence = ++issued_;
  lastChange_[field] = sequence;
  ++pending_[field];
  if (optimistic) {
    if (const api::UserPrivacyResponse* current = state().valueOrNull()) {
      api::UserPrivacyResponse next = *current;
      change(next);
      setData(std::move(next));
    }
  }
  auto repository = repository_;
  std::exception_ptr failure;
  try {
    const std::optional<api::UserPrivacyResponse> stored = co_await repository->update(std::move(request));
    if (!alive) co_return;
    --pending_[field];
    if (stored) merge(*stored, sequence);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure) co_return;
  if (alive) --pending_[field];
  if (alive) co_await reread();
  std::rethrow_exception(failure);
}

// The four settings this screen changes; the other members of a reply pass through as the server sent them.
void UserPrivacyController::copySetting(Field field, const api::UserPrivacyResponse& from,
                                        api::UserPrivacyResponse& to) {
  switch (field) {
    case presence:
      to.presenceVisibility = from.presenceVisibility;
      break;
    case birthYear:
      to.birthYearVisible = from.birthYearVisible;
      break;
    case middleName:
      to.middleNameVisible = from.middleNameVisible;
      break;
    case phone:
      to.showPhoneToComembers = from.showPhoneToComembers;
      break;
    case fieldCount:
      break;
  }
}

void UserPrivacyController::merge(const api::UserPrivacyResponse& server, qint64 sequence) {
  api::UserPrivacyResponse next = server;
  if (const api::UserPrivacyResponse* current = state().valueOrNull()) {
    for (int field = 0; field < fieldCount; ++field)
      if (lastChange_[field] > sequence || pending_[field] > 0)
        copySetting(static_cast<Field>(field), *current, next);
  }
  setData(std::move(next));
}

QCoro::Task<> UserPrivacyController::reread() {
  auto alive = lifetimeToken();
  // The read counts as the newest request: what the server says wins over every change answered so far;
  // changes still in flight, and those issued while it runs, win over it.
  const qint64 sequence = ++issued_;
  auto repository = repository_;
  try {
    const api::UserPrivacyResponse privacy = co_await repository->read();
    if (!alive) co_return;
    merge(privacy, sequence);
  } catch (...) {
    if (alive) setError(std::current_exception());
  }
}

const foundation::AsyncNotifierProvider<UserPrivacyController> userPrivacyControllerProvider =
    foundation::AsyncNotifierProvider<UserPrivacyController>::autoDispose(u"userPrivacyControllerProvider"_s);

}  // namespace halvoren
