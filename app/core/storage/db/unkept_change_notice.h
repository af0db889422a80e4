// UnkeptChangeNotice: a change the member made that the local database could not write (the disk full, the
// file held by another program, its folder read-only), and that so was not kept: the window tells the member
// at once, with the cause, instead of the change quietly not happening. A change not kept while no window can
// say so (before the home is built, while the splash shows, while the home is built again for another
// language or workspace) is held until one takes it, as the damaged-data notice waits for the first home.
//
//   container.read(unkeptChangeNoticeProvider.notifier())->raise(database->problemOf(error));  // the queue
//   if (auto due = container.read(unkeptChangeNoticeProvider.notifier())->take()) toast(due->problem);
//
// Each raise notifies, the same cause twice included; take() gives the newest not yet taken, once. Kept alive
// for the container's life. UI thread only.
#pragma once

#include "app/core/storage/db/database_problem.h"

#include "foundation/di/notifier_provider.h"
#include "foundation/reactive/state_notifier.h"

#include <exception>
#include <optional>
#include <utility>

namespace halvoren {

class AppDatabase;

struct UnkeptChange {
  DatabaseProblem problem = DatabaseProblem::unknown;
  int serial = 0;  // one more for each change not kept, so that a second one notifies again
  bool operator==(const UnkeptChange&) const = default;
};

class UnkeptChangeNotice : public foundation::StateNotifier<std::optional<UnkeptChange>> {
 public:
  UnkeptChangeNotice() : StateNotifier(std::nullopt) {}

  void raise(DatabaseProblem problem) {
    due_ = UnkeptChange{problem, ++serial_};
    setState(due_);
  }
  // The change not kept that no window has told yet, once; the newest when several came meanwhile.
  std::optional<UnkeptChange> take() { return std::exchange(due_, std::nullopt); }
  // Raises it when `error` is the database's own (a statement that failed), judged by `database`; any other
  // failure (the server's, a refusal) is not the local data's and is left to its caller.
  void raiseIfLocal(const AppDatabase& database, const std::exception_ptr& error);

 private:
  int serial_ = 0;
  std::optional<UnkeptChange> due_;
};

extern const foundation::NotifierProvider<UnkeptChangeNotice> unkeptChangeNoticeProvider;

}  // namespace halvoren
