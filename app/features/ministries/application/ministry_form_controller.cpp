#include "app/features/ministries/application/ministry_form_controller.h"

#include "app/features/ministries/application/ministries_list_controller.h"
#include "app/features/ministries/data/ministries_repository.h"
#include "app/features/ministries/domain/ministries_exception.h"
#include "app/features/ministries/domain/ministry.h"

#include "halvoren_api/model/ministries_models.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

std::optional<QString> unlessBlank(const QString& text) {
  const QString trimmed = text.trimmed();
  return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

// The text of a refusal: the two tree rules by their own words, else what the server said, else `fallback`.
QString refusalText(const MinistriesException& failure, const QString& fallback, const QString& parentCycle,
                    const QString& treeTooDeep) {
  if (failure.reason() == MinistriesErrorReason::parentCycle) return parentCycle;
  if (failure.reason() == MinistriesErrorReason::treeTooDeep) return treeTooDeep;
  const std::optional<QString>& message = failure.message();
  return message && !message->isEmpty() ? *message : fallback;
}

}  // namespace

MinistryFormController::MinistryFormController(foundation::Ref& ref, const MinistryFormKey& key)
    : StateNotifier(MinistryFormState::initial(key.ministry.get())),
      container_(&ref.container()),
      seed_(key.ministry) {}

void MinistryFormController::apply(MinistryFormState next) { setState(std::move(next)); }

void MinistryFormController::setName(const QString& name) {
  MinistryFormState next = state();
  next.name = name;
  next.nameError.reset();
  next.submitError.reset();
  apply(std::move(next));
}

void MinistryFormController::setDescription(const QString& description) {
  MinistryFormState next = state();
  next.description = description;
  next.submitError.reset();
  apply(std::move(next));
}

void MinistryFormController::setAutoCreateChat(bool enabled) {
  MinistryFormState next = state();
  next.autoCreateChat = enabled;
  apply(std::move(next));
}

void MinistryFormController::setAttendanceEnabled(bool enabled) {
  MinistryFormState next = state();
  next.attendanceEnabled = enabled;
  next.submitError.reset();
  apply(std::move(next));
}

void MinistryFormController::setParent(std::optional<qint64> parentId) {
  MinistryFormState next = state();
  next.parentId = parentId;
  next.submitError.reset();
  apply(std::move(next));
}

api::CreateMinistryRequest ministryCreateRequest(const MinistryFormState& state) {
  api::CreateMinistryRequest request;
  request.name = state.name.trimmed();
  request.description = unlessBlank(state.description);
  request.parentId = state.parentId;
  // The form offers the attendance switch only when editing: a new ministry starts with attendance on.
  request.attendanceEnabled = true;
  request.autoCreateChat = state.autoCreateChat;
  return request;
}

api::UpdateMinistryRequest ministryUpdateRequest(const MinistryFormState& state, const Ministry& seed) {
  api::UpdateMinistryRequest request;
  request.name = state.name.trimmed();
  // An emptied description goes as the empty text, which the server takes as "remove it"; left out, the old
  // text would stay.
  request.description = unlessBlank(state.description);
  if (!request.description && !seed.description.value_or(QString()).trimmed().isEmpty())
    request.description = QString();
  request.attendanceEnabled = state.attendanceEnabled;
  return request;
}

QCoro::Task<std::shared_ptr<const Ministry>> MinistryFormController::submit(QString fallbackMessage,
                                                                            QString nameRequiredMessage,
                                                                            QString parentCycleMessage,
                                                                            QString treeTooDeepMessage) {
  if (state().name.trimmed().isEmpty()) {
    MinistryFormState next = state();
    next.nameError = nameRequiredMessage;
    apply(std::move(next));
    co_return std::shared_ptr<const Ministry>();
  }
  {
    MinistryFormState next = state();
    next.submitting = true;
    next.submitError.reset();
    apply(std::move(next));
  }
  auto alive = lifetimeToken();
  foundation::ProviderContainer* container = container_;
  const std::shared_ptr<const Ministry> seed = seed_;
  const MinistryFormState draft = state();
  std::shared_ptr<MinistriesRepository> repository = container->read(ministriesRepositoryProvider);
  std::optional<QString> refusal;
  bool broken = false;
  std::shared_ptr<const Ministry> saved;
  try {
    if (seed) {
      api::UpdateMinistryRequest update = ministryUpdateRequest(draft, *seed);
      saved =
          std::make_shared<const Ministry>(co_await repository->updateMinistry(seed->id, std::move(update)));
      if (draft.parentId != seed->parentId) {
        if (draft.parentId) {
          const qint64 parentId = *draft.parentId;
          saved =
              std::make_shared<const Ministry>(co_await repository->setMinistryParent(seed->id, parentId));
        } else {
          saved = std::make_shared<const Ministry>(co_await repository->detachMinistryParent(seed->id));
        }
      }
    } else {
      api::CreateMinistryRequest create = ministryCreateRequest(draft);
      saved = std::make_shared<const Ministry>(co_await repository->createMinistry(std::move(create)));
    }
  } catch (const MinistriesException& e) {
    refusal = refusalText(e, fallbackMessage, parentCycleMessage, treeTooDeepMessage);
  } catch (const std::exception&) {
    // A reply without a readable ministry: the change may have been made, so the list is read again.
    broken = true;
  }
  if (!alive) co_return std::shared_ptr<const Ministry>();
  if (refusal || broken) {
    // A refused parent after a saved update leaves the list alone, as a refusal of the update does.
    if (broken) container->invalidate(ministriesListControllerProvider);
    MinistryFormState next = state();
    next.submitting = false;
    next.submitError = refusal.value_or(fallbackMessage);
    apply(std::move(next));
    co_return std::shared_ptr<const Ministry>();
  }
  container->invalidate(ministriesListControllerProvider);
  MinistryFormState next = state();
  next.submitting = false;
  apply(std::move(next));
  co_return saved;
}

QCoro::Task<bool> MinistryFormController::archive(QString fallbackMessage) {
  if (!seed_) co_return false;
  {
    MinistryFormState next = state();
    next.submitting = true;
    next.submitError.reset();
    apply(std::move(next));
  }
  auto alive = lifetimeToken();
  foundation::ProviderContainer* container = container_;
  const qint64 ministryId = seed_->id;
  std::shared_ptr<MinistriesRepository> repository = container->read(ministriesRepositoryProvider);
  std::optional<QString> refusal;
  try {
    co_await repository->archiveMinistry(ministryId);
  } catch (const MinistriesException& e) {
    const std::optional<QString>& message = e.message();
    refusal = message && !message->isEmpty() ? *message : fallbackMessage;
  } catch (const std::exception&) {
    // No readable answer: the ministry may be archived by now, so the list is read again.
    refusal = fallbackMessage;
    container->invalidate(ministriesListControllerProvider);
  }
  if (!alive) co_return false;
  MinistryFormState next = state();
  next.submitting = false;
  if (refusal) {
    next.submitError = refusal;
    apply(std::move(next));
    co_return false;
  }
  container->invalidate(ministriesListControllerProvider);
  apply(std::move(next));
  co_return true;
}

const foundation::NotifierFamily<MinistryFormController, MinistryFormKey> ministryFormControllerProvider =
    foundation::NotifierFamily<MinistryFormController, MinistryFormKey>::autoDispose(
        u"ministryFormControllerProvider"_s);

}  // namespace halvoren
