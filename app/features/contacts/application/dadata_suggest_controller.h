// Address suggestions while the user types into a free-text address field. One app-wide controller serves
// every form with such a field (the small-group form, the event form): the form hands it each change of
// the text and shows DaDataAddressSuggestions under the field while the target is `address` and there are
// addresses; after a choice it calls dismiss().
//
// - daDataSuggestRepositoryProvider (dadata_suggest_providers.h): the repository over the shared HTTP client;
// - daDataSuggestControllerProvider: the controller (keep-alive: it outlives the forms).
//
//   container.read(daDataSuggestControllerProvider.notifier())->onAddressQueryChanged(field->text());
//   scope_.watch(daDataSuggestControllerProvider, [this](const DaDataSuggestState& s) { show(s); });
//
// A text of fewer than 3 characters (trimmed) clears the addresses at once; a longer one is asked 300 ms
// after the last change, so a burst of typing sends one query for its last text. Only the answer of the
// most recently started query is applied, and none after dismiss() or a text too short; a failure is printed with the "[DaDataSuggest] " prefix and
// clears the addresses without telling the user. UI thread only; all timing goes through the clock.
#pragma once

#include "app/features/contacts/application/dadata_suggest_providers.h"

#include "halvoren_api/model/address_suggestions_models.h"

#include "foundation/async/duration.h"
#include "foundation/async/timer.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/di/provider.h"
#include "foundation/reactive/state_notifier.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren {

namespace foundation {
class Clock;
}  // namespace foundation

// The kind of field a query is for.
enum class DaDataSuggestTarget { address };

// "DaDataSuggestTarget.address".
QString toString(DaDataSuggestTarget target);

// The organisation suggestions that the state carries for a later form; nothing fills them yet.
struct DaDataPartySuggestion {
  QString value;
  bool operator==(const DaDataPartySuggestion&) const = default;
};

struct DaDataSuggestState {
  std::optional<DaDataSuggestTarget> activeTarget;
  QList<DaDataPartySuggestion> parties;
  QList<api::DaDataAddressSuggestion> addresses;
  // From the moment a query is scheduled until its answer or failure is applied.
  bool isLoading = false;

  bool operator==(const DaDataSuggestState&) const = default;
};

// "DaDataSuggestState(activeTarget: DaDataSuggestTarget.address, parties: 0, addresses: 2, isLoading: false)".
QString toString(const DaDataSuggestState& state);

class DaDataSuggestController : public foundation::StateNotifier<DaDataSuggestState> {
 public:
  static constexpr foundation::Duration kDebounce{300};
  static constexpr int kMinQueryLength = 3;

  DaDataSuggestController(std::shared_ptr<DaDataSuggestRepository> repository,
                          std::shared_ptr<foundation::Clock> clock);
  explicit DaDataSuggestController(foundation::Ref& ref);

  void onAddressQueryChanged(const QString& text);
  // Cancels the scheduled query and returns to the initial state; the answer of a query already sent is
  // dropped.
  void dismiss();

 protected:
  void onDispose() override { pending_.cancel(); }

 private:
  void schedule(const QString& text, DaDataSuggestTarget target);
  void run(QString query, DaDataSuggestTarget target);
  static QCoro::Task<> runQuery(DaDataSuggestController* self, foundation::LifetimeToken alive,
                                std::shared_ptr<DaDataSuggestRepository> repository, QString query,
                                DaDataSuggestTarget target, int number);

  std::shared_ptr<DaDataSuggestRepository> repository_;
  std::shared_ptr<foundation::Clock> clock_;
  foundation::Timer pending_;
  int requests_ = 0;
};

extern const foundation::NotifierProvider<DaDataSuggestController> daDataSuggestControllerProvider;

}  // namespace halvoren
