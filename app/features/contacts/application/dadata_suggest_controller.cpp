#include "app/features/contacts/application/dadata_suggest_controller.h"

#include "foundation/async/clock.h"
#include "foundation/async/debug_print.h"
#include "foundation/async/error.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kSuggestArea = u"[DaDataSuggest] "_s;

}  // namespace

QString toString(DaDataSuggestTarget target) {
  switch (target) {
    case DaDataSuggestTarget::address:
      break;
  }
  return u"DaDataSuggestTarget.address"_s;
}

QString toString(const DaDataSuggestState& state) {
  return u"DaDataSuggestState(activeTarget: "_s +
         (state.activeTarget ? toString(*state.activeTarget) : u"null"_s) + u", parties: "_s +
         QString::number(state.parties.size()) + u", addresses: "_s +
         QString::number(state.addresses.size()) + u", isLoading: "_s +
         (state.isLoading ? u"true"_s : u"false"_s) + u")"_s;
}

DaDataSuggestController::DaDataSuggestController(std::shared_ptr<DaDataSuggestRepository> repository,
                                                 std::shared_ptr<foundation::Clock> clock)
    : StateNotifier(DaDataSuggestState{}), repository_(std::move(repository)), clock_(std::move(clock)) {}

DaDataSuggestController::DaDataSuggestController(foundation::Ref& ref)
    : DaDataSuggestController(ref.watch(daDataSuggestRepositoryProvider),
                              ref.watch(foundation::clockProvider)) {}

void DaDataSuggestController::onAddressQueryChanged(const QString& text) {
  schedule(text, DaDataSuggestTarget::address);
}

void DaDataSuggestController::dismiss() {
  pending_.cancel();
  // A query already sent must not bring the list back after the user chose or left.
  ++requests_;
  setState(DaDataSuggestState{});
}

void DaDataSuggestController::schedule(const QString& text, DaDataSuggestTarget target) {
  const QString trimmed = text.trimmed();
  pending_.cancel();
  DaDataSuggestState next = state();
  next.activeTarget = target;
  if (trimmed.size() >= kMinQueryLength) {
    // The previous suggestions stay in view while the next query waits.
    next.isLoading = true;
    setState(std::move(next));
    pending_ = clock_->singleShot(kDebounce, [this, trimmed, target] { run(trimmed, target); });
    return;
  }
  ++requests_;
  next.isLoading = false;
  next.addresses.clear();
  setState(std::move(next));
}

void DaDataSuggestController::run(QString query, DaDataSuggestTarget target) {
  const int number = ++requests_;
  foundation::spawn(runQuery(this, lifetimeToken(), repository_, std::move(query), target, number),
                    kSuggestArea);
}

QCoro::Task<> DaDataSuggestController::runQuery(DaDataSuggestController* self,
                                                foundation::LifetimeToken alive,
                                                std::shared_ptr<DaDataSuggestRepository> repository,
                                                QString query, DaDataSuggestTarget target, int number) {
  QList<api::DaDataAddressSuggestion> found;
  std::exception_ptr failure;
  try {
    found = co_await repository->suggestAddress(std::move(query));
  } catch (...) {
    failure = std::current_exception();
  }
  // A later query has started since: only its answer may change what the field shows.
  if (!alive || self->requests_ != number) co_return;
  DaDataSuggestState next = self->state();
  // An older answer may arrive while the next text waits for its pause: that one is still loading.
  next.isLoading = self->pending_.isActive();
  if (failure) {
    foundation::debugPrint(kSuggestArea + toString(target) + u" query failed: "_s +
                           foundation::describeException(failure));
    next.addresses.clear();
  } else {
    next.activeTarget = target;
    next.addresses = std::move(found);
  }
  self->setState(std::move(next));
}

const foundation::NotifierProvider<DaDataSuggestController> daDataSuggestControllerProvider =
    foundation::NotifierProvider<DaDataSuggestController>::keepAlive(u"daDataSuggestControllerProvider"_s);

}  // namespace halvoren
