// MinistryFormController: holds the ministry form's draft (MinistryFormState), validates the name and creates,
// updates (moving it to another parent or to the top when the parent changed) or archives the ministry
// through MinistriesRepository. It holds no user texts: the screen passes the messages of its language.
//
//   auto controller = container.read(ministryFormControllerProvider(MinistryFormKey{ministry}).notifier());
//   controller->setParent(12);
//   MinistryPtr saved = co_await controller->submit(fallback, nameRequired, parentCycle, treeTooDeep);
//
// One instance per ministry object (identity, not value: two copies of a ministry are two forms; one for a
// new ministry), auto-disposed when no screen watches it, so each opening starts again from the ministry's
// values. A change that the server took invalidates the ministries list, whose rebuild syncs again. Callers
// keep their actions disabled while `submitting` is true; the controller does not refuse a second request.
// UI thread only; a request that ends after disposal changes nothing.
#pragma once

#include "app/core/teams/form/team_form_controller.h"
#include "app/features/ministries/application/ministry_form_state.h"

#include "foundation/async/task.h"
#include "foundation/di/family.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/di/ref.h"

#include <QtCore/QHashFunctions>

#include <memory>
#include <optional>

namespace halvoren {

namespace api {
struct CreateMinistryRequest;
struct UpdateMinistryRequest;
}  // namespace api

struct Ministry;

struct MinistryFormKey {
  std::shared_ptr<const Ministry> ministry;
  // The very same object, or both none.
  bool operator==(const MinistryFormKey& other) const { return ministry.get() == other.ministry.get(); }
};
inline size_t qHash(const MinistryFormKey& key, size_t seed = 0) {
  return ::qHash(reinterpret_cast<quintptr>(key.ministry.get()), seed);
}

class MinistryFormController : public TeamFormController<MinistryFormState, Ministry> {
 public:
  MinistryFormController(foundation::Ref& ref, const MinistryFormKey& key);

  // None: no parent ministry; clears the shown submit error.
  void setParent(std::optional<qint64> parentId);

  // Validates and saves; the saved ministry, or null with the reason in the state's messages.
  QCoro::Task<std::shared_ptr<const Ministry>> submit(QString fallbackMessage, QString nameRequiredMessage,
                                                      QString parentCycleMessage, QString treeTooDeepMessage);
  // Archives the ministry being edited; false without one or when refused.
  QCoro::Task<bool> archive(QString fallbackMessage);
};

// What a create sends: the trimmed name, the trimmed description when not blank, the parent when set,
// attendance on and the chat switch; no leaders.
api::CreateMinistryRequest ministryCreateRequest(const MinistryFormState& state);
// What an update of `seed` sends: the trimmed name, the trimmed description (the empty text when the user
// emptied the one it had; left out when it had none), the attendance switch.
api::UpdateMinistryRequest ministryUpdateRequest(const MinistryFormState& state, const Ministry& seed);

extern const foundation::NotifierFamily<MinistryFormController, MinistryFormKey>
    ministryFormControllerProvider;

}  // namespace halvoren
