#include "app/core/update/self_update/abandoned_trial.h"

#include "app/core/config/process_stat.h"
#include "foundation/async/debug_print.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QList>

#include <cstdint>
#include <thread>

#ifndef _WIN32
#include <csignal>

#include <signal.h>
#endif

namespace halvoren {

namespace {

const QString kTrialRecordSuffix = QStringLiteral(".trial");
const QString kTrialStagedSuffix = QStringLiteral(".new");

// Whether the process `pid` of `procRoot` runs and started at `start`.
bool isSameProcess(const QString& procRoot, qint64 pid, quint64 start) {
  const std::optional<ProcessStat> stat =
      processStatIn(QFile::encodeName(procRoot) + '/' + QByteArray::number(pid));
  return stat && stat->runs() && stat->startTime == start;
}

// Whether the record's trial still runs, as the trial of the AppImage at `place` that it was started as.
bool isTrialOf(const QString& procRoot, const TrialRecord& record, const QString& place) {
  if (!isSameProcess(procRoot, record.trial, record.trialStart)) return false;
  QFile environ(procRoot + QLatin1Char('/') + QString::number(record.trial) + QStringLiteral("/environ"));
  if (!environ.open(QIODevice::ReadOnly)) return false;
  const QByteArray marked = QByteArray(kStagedReleasePlaceVariable) + '=' + QFile::encodeName(place);
  return environ.readAll().split('\0').contains(marked);
}

#ifndef _WIN32
// Waits up to `limit` for the trial to have ended (a process on its way out may no longer show its environment
// while it still holds what it had open); whether it has.
bool endsWithin(const QString& procRoot, const TrialRecord& record, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (isSameProcess(procRoot, record.trial, record.trialStart)) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// Each signal goes only after the process was checked to be the trial still.
void endTrial(const QString& procRoot, const TrialRecord& record, const QString& place, TrialWaits waits) {
  ::kill(static_cast<pid_t>(record.trial), SIGTERM);
  if (endsWithin(procRoot, record, waits.afterTerm)) return;
  if (isTrialOf(procRoot, record, place)) ::kill(static_cast<pid_t>(record.trial), SIGKILL);
  if (!endsWithin(procRoot, record, waits.afterKill))
    foundation::debugPrint(QStringLiteral("[SelfUpdate] a trial of the new version left behind did not end"));
}
#endif

}  // namespace

std::optional<TrialRecord> trialRecordOf(QByteArrayView text) {
  QByteArray line = text.toByteArray();
  if (line.endsWith('\n')) line.chop(1);
  const QList<QByteArray> fields = line.split(' ');
  if (fields.size() != 4) return std::nullopt;
  quint64 values[4] = {};
  for (int i = 0; i < 4; ++i) {
    const QByteArray& field = fields[i];
    if (field.isEmpty() || field.size() > 19) return std::nullopt;
    for (const char c : field)
      if (c < '0' || c > '9') return std::nullopt;
    values[i] = field.toULongLong();
  }
  // Never the kernel's own processes, nor "every process" (kill's 0 and -1).
  if (values[0] <= 1 || values[2] <= 1 || values[0] > INT32_MAX || values[2] > INT32_MAX) return std::nullopt;
  return TrialRecord{static_cast<qint64>(values[0]), values[1], static_cast<qint64>(values[2]), values[3]};
}

int endAbandonedTrials(const QString& appImage, const QString& procRoot, TrialWaits waits) {
#ifdef _WIN32
  (void)appImage;
  (void)procRoot;
  (void)waits;
  return 0;
#else
  const QString place = QFileInfo(appImage).canonicalFilePath();
  if (place.isEmpty()) return 0;
  const QDir dir = QFileInfo(place).absoluteDir();
  const QStringList names = dir.entryList({QStringLiteral(".halvoren-update.*") + kTrialRecordSuffix},
                                          QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::System);
  int ended = 0;
  for (const QString& name : names) {
    const QString path = dir.filePath(name);
    QFile file(path);
    const std::optional<TrialRecord> record =
        file.open(QIODevice::ReadOnly) ? trialRecordOf(file.read(128)) : std::nullopt;
    file.close();
    // Its starter, still there, judges its trial itself and removes the record.
    if (record && isSameProcess(procRoot, record->starter, record->starterStart)) continue;
    const QString staged = dir.filePath(name.chopped(kTrialRecordSuffix.size()) + kTrialStagedSuffix);
    if (record && QFileInfo(staged).isFile() && isTrialOf(procRoot, *record, place)) {
      endTrial(procRoot, *record, place, waits);
      ++ended;
    }
    QFile::remove(path);
  }
  return ended;
#endif
}

}  // namespace halvoren
