// The machinery of the crash tests: the test binary starts itself again as a worker process (only the
// worker test runs there, told what to do through its environment), kills workers with SIGKILL at random
// moments, and serves the local backend, which lives in the test's own process, while a worker runs.
//
//   QProcess* worker = startTestWorker(u"OutboxKillWorker.*"_s, {{u"HALVOREN_OUTBOX_WORKER"_s, u"drain"_s}});
//   ASSERT_TRUE(finishTestWorker(worker, 60s));          // ended on its own, exit code 0
//   const KillRun run = killWorkersAtRandom(30, [&] { return startTestWorker(filter, env); });
//   run.killedWhileRunning;                               // how many died in the middle of their work
//
// Tests only; UI thread; real time (the worker is a real process).
#pragma once

#include "foundation/testing/run_async.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QRandomGenerator>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace halvoren::testing {

// This binary again, running only the tests `gtestFilter` names, with `environment` added to this one's.
inline QProcess* startTestWorker(const QString& gtestFilter, const QHash<QString, QString>& environment) {
  auto* process = new QProcess();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (auto it = environment.constBegin(); it != environment.constEnd(); ++it)
    env.insert(it.key(), it.value());
  process->setProcessEnvironment(env);
  process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process->setStandardOutputFile(QProcess::nullDevice());
  process->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + gtestFilter});
  EXPECT_TRUE(process->waitForStarted(10000));
  return process;
}

// Serves the event loop (and so the backend) until the worker ends or `limit` passes; true when it ended
// normally with exit code 0. Takes the process and deletes it.
inline bool finishTestWorker(QProcess* process, std::chrono::milliseconds limit) {
  const bool ended =
      foundation::testing::spinUntil([process] { return process->state() == QProcess::NotRunning; }, limit);
  if (!ended) {
    process->kill();
    process->waitForFinished(5000);
  }
  const bool ok = ended && process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
  delete process;
  return ok;
}

struct KillRun {
  int workers = 0;
  int killedWhileRunning = 0;  // the others had finished before their moment came
};

// Starts `times` workers one after the other; each is killed with SIGKILL after a random time between
// `shortest` and `longest` unless it has ended by then.
inline KillRun killWorkersAtRandom(int times, const std::function<QProcess*()>& start,
                                   std::chrono::milliseconds shortest = std::chrono::milliseconds(30),
                                   std::chrono::milliseconds longest = std::chrono::milliseconds(400)) {
  KillRun run;
  for (int i = 0; i < times; ++i) {
    QProcess* worker = start();
    ++run.workers;
    const auto lifetime = std::chrono::milliseconds(
        QRandomGenerator::global()->bounded(int(shortest.count()), int(longest.count())));
    foundation::testing::spinUntil([worker] { return worker->state() == QProcess::NotRunning; }, lifetime);
    if (worker->state() != QProcess::NotRunning) {
      ++run.killedWhileRunning;
      worker->kill();  // SIGKILL
      worker->waitForFinished(5000);
    }
    delete worker;
  }
  return run;
}

}  // namespace halvoren::testing
