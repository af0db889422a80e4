#include "app/core/storage/db/quit_drain.h"
#include "app/core/storage/db/app_database.h"

#include "foundation/async/debug_print.h"
#include "foundation/async/microtask.h"
#include "foundation/async/spawn.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>

namespace halvoren {
namespace {

QCoro::Task<> closeDatabase(std::shared_ptr<AppDatabase> database, std::shared_ptr<bool> closed) {
  std::exception_ptr failure;
  try {
    co_await database->close();
  } catch (...) {
    failure = std::current_exception();
  }
  *closed = true;
  if (failure) std::rethrow_exception(failure);
}

}  // namespace

bool closeDatabaseAtQuit(std::shared_ptr<AppDatabase> database, std::chrono::milliseconds limit) {
  if (!database) return true;
  // What changed just before (the window's views as it went) reaches its listeners first, so that the writes
  // they make queue ahead of the close.
  foundation::drainMicrotasks();
  auto closed = std::make_shared<bool>(false);
  foundation::spawn(closeDatabase(std::move(database), closed), QStringLiteral("[StartUp]"));
  QDeadlineTimer deadline(limit);
  while (!*closed && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents, 50);
    foundation::drainMicrotasks();
  }
  if (!*closed) {
    foundation::debugPrint(
        QStringLiteral("[StartUp] the local database did not finish its queued writes within "
                       "%1 ms of the quit: the rest are dropped")
            .arg(limit.count()));
  }
  return *closed;
}

}  // namespace halvoren
