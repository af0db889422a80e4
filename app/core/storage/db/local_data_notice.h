// LocalDataNotice: what the member is told once after a start on which the local database file was found
// damaged and set aside — that it happened, and what of the queued work (unsent messages, task changes) could
// not be kept.
//
//   container.read(localDataNoticeProvider.notifier())->raise(lossOf(bootResult.rescue));   // start-up
//   if (auto loss = container.read(localDataNoticeProvider.notifier())->take()) showDialog(…);  // the home
//
// Kept alive for the container's life; raised at most once per run, taken once. UI thread only.
#pragma once

#include "foundation/di/notifier_provider.h"
#include "foundation/reactive/state_notifier.h"

#include <optional>

namespace halvoren {

struct QueueRescue;

struct LocalDataLoss {
  int messages = 0;        // unsent messages known lost
  int taskOps = 0;         // queued task changes known lost
  bool uncounted = false;  // part of a queue could not be read: more may have been lost
  bool operator==(const LocalDataLoss&) const = default;
};

LocalDataLoss lossOf(const QueueRescue& rescue);

class LocalDataNotice : public foundation::StateNotifier<std::optional<LocalDataLoss>> {
 public:
  LocalDataNotice() : StateNotifier(std::nullopt) {}

  void raise(LocalDataLoss loss) {
    if (raised_) return;
    raised_ = true;
    setState(loss);
  }
  // The notice when it is due, once.
  std::optional<LocalDataLoss> take() {
    const auto due = state();
    setState(std::nullopt);
    return due;
  }

 private:
  bool raised_ = false;
};

extern const foundation::NotifierProvider<LocalDataNotice> localDataNoticeProvider;

}  // namespace halvoren
