// ctest-label: realtime (worker threads answer through the event loop)
#include "foundation/async/worker_pool.h"

#include "foundation/testing/run_async.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>

#include <gtest/gtest.h>

#include <stdexcept>

namespace halvoren::foundation {
namespace {

using testing::runTask;

TEST(WorkerPoolTest, WorkRunsOnAWorkerAndItsValueOrErrorComesBackOnTheCallersThread) {
  WorkerPool pool(2);
  QThread* const caller = QThread::currentThread();
  struct Case {
    const char* name;
    bool fails;
  };
  for (const Case& c : {Case{"value", false}, Case{"error", true}}) {
    SCOPED_TRACE(c.name);
    QThread* workedOn = nullptr;
    QThread* resumedOn = nullptr;
    const auto task = [&]() -> QCoro::Task<QString> {
      std::exception_ptr failure;
      QString value;
      std::function<QString()> work = [&workedOn, fails = c.fails] {
        workedOn = QThread::currentThread();
        if (fails) throw std::invalid_argument("bad input");
        return QStringLiteral("decoded");
      };
      try {
        value = co_await pool.run<QString>(std::move(work));
      } catch (...) {
        failure = std::current_exception();
      }
      resumedOn = QThread::currentThread();
      if (failure) std::rethrow_exception(failure);
      co_return value;
    };
    if (c.fails) {
      EXPECT_THROW(runTask(task()), std::invalid_argument);
    } else {
      EXPECT_EQ(runTask(task()), QStringLiteral("decoded"));
    }
    EXPECT_NE(workedOn, nullptr);
    EXPECT_NE(workedOn, caller);
    EXPECT_EQ(resumedOn, caller);
  }
}

TEST(WorkerPoolTest, ACallerGoneBeforeTheResultArrivesIsNotCalled) {
  WorkerPool pool(1);
  int delivered = 0;
  auto gone = std::make_unique<QObject>();
  QObject stays;
  pool.post<int>(
      gone.get(), [] { return 1; }, [&](WorkerResult<int>) { ++delivered; });
  pool.post<int>(
      &stays, [] { return 2; }, [&](WorkerResult<int> r) { delivered += 10 * r.take(); });
  pool.waitForDone();
  gone.reset();
  EXPECT_TRUE(testing::spinUntil([&] { return delivered != 0; }, std::chrono::seconds(30)));
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(delivered, 20) << "only the caller still alive hears back";
}

}  // namespace
}  // namespace halvoren::foundation
