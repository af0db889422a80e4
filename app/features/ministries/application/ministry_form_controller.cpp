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

// Updates the seed and then moves it when its parent changed, or creates the ministry.
QCoro::Task<Ministry> sendMinistryDraft(std::shared_ptr<MinistriesRepository> repository,
                                        std::shared_ptr<const Ministry> seed, MinistryFormState draft) {
  if (!seed) {
    api::CreateMinistryRequest create = ministryCreateRequest(draft);
    co_return co_await repository->createMinistry(std::move(create));
  }
  api::UpdateMinistryRequest update = ministryUpdateRequest(draft, *seed);
  Ministry saved = co_await repository->updateMinistry(seed->id, std::move(update));
  if (draft.parentId == seed->parentId) co_return saved;
  if (draft.parentId) {
    const qint64 parentId = *draft.parentId;
    co_return co_await repository->setMinistryParent(seed->id, parentId);
  }
  co_return co_await repository->detachMinistryParent(seed->id);
}

}  // namespace

MinistryFormController::MinistryFormController(foundation::Ref& ref, const MinistryFormKey& key)
    : TeamFormController(ref, key.ministry, [container = &ref.container()] {
        container->invalidate(ministriesListControllerProvider);
      }) {}

void MinistryFormController::setParent(std::optional<qint64> parentId) {
  edit([&](MinistryFormState& next) { next.parentId = parentId; });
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
  std::shared_ptr<MinistriesRepository> repository = container().read(ministriesRepositoryProvider);
  const std::shared_ptr<const Ministry> ministry = seed();
  // A refused parent after a saved update leaves the list alone, as a refusal of the update does.
  TeamFormSave<MinistryFormState, Ministry> steps{
      .fallback = std::move(fallbackMessage),
      .nameRequired = std::move(nameRequiredMessage),
      .check = {},
      .send =
          [repository, ministry](MinistryFormState draft) {
            return sendMinistryDraft(repository, ministry, std::move(draft));
          },
      // The two tree rules by their own words.
      .reasonText = [parentCycleMessage,
                     treeTooDeepMessage](const TeamsException& e) -> std::optional<QString> {
        const auto* refusal = dynamic_cast<const MinistriesException*>(&e);
        if (refusal && refusal->reason() == MinistriesErrorReason::parentCycle) return parentCycleMessage;
        if (refusal && refusal->reason() == MinistriesErrorReason::treeTooDeep) return treeTooDeepMessage;
        return std::nullopt;
      },
  };
  co_return co_await save(std::move(steps));
}

QCoro::Task<bool> MinistryFormController::archive(QString fallbackMessage) {
  std::shared_ptr<MinistriesRepository> repository = container().read(ministriesRepositoryProvider);
  // Named: GCC 12 destroys a temporary of the awaited call twice.
  std::function<QCoro::Task<>(qint64)> send = [repository](qint64 id) {
    return repository->archiveMinistry(id);
  };
  co_return co_await archiveWith(std::move(fallbackMessage), std::move(send), true);
}

const foundation::NotifierFamily<MinistryFormController, MinistryFormKey> ministryFormControllerProvider =
    foundation::NotifierFamily<MinistryFormController, MinistryFormKey>::autoDispose(
        u"ministryFormControllerProvider"_s);

}  // namespace halvoren
