// LocalDataNotice: what the member is told once after a start on which the local database file was found
// damaged and set aside — that it happened, and what of the queued work (unsent messages, task changes) could
// not be kept, and to which chats the lost messages were going.
//
//   container.read(localDataNoticeProvider.notifier())->raise(lossOf(bootResult.rescue, titleOfEntry));
//   if (auto loss = container.read(localDataNoticeProvider.notifier())->take()) showDialog(…);  // the home
//
// Kept alive for the container's life; raised at most once per run, taken once. UI thread only.
#pragma once

#include "foundation/di/notifier_provider.h"
#include "foundation/reactive/state_notifier.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <optional>

namespace halvoren {

struct QueueRescue;

struct LocalDataLoss {
  int messages = 0;        // unsent messages known lost
  int taskOps = 0;         // queued task changes known lost
  bool uncounted = false;  // part of a queue could not be read: more may have been lost
  // The titles of the chats the lost messages were going to, each once, in the order of the first message
  // to each; empty unless every lost message's chat could be read and has a title, so that a list never
  // leaves out where some went.
  QStringList messageChats;
  bool operator==(const LocalDataLoss&) const = default;
};

// The title a chat is shown under, from its cached list entry as it was read out of the damaged file
// (outside text: it may not decode); none when it cannot be told.
using ChatEntryTitle = std::function<std::optional<QString>(const QString& entry)>;

LocalDataLoss lossOf(const QueueRescue& rescue, const ChatEntryTitle& titleOf = {});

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
