// readFileBytes: the whole content of a file, or none when it cannot be opened; readFileBytesOn does the same
// read on a worker pool and resumes on the pool's thread, so that a large photo or document is never read on
// the UI thread.
//
//   std::optional<QByteArray> bytes = readFileBytes(path);                     // on a worker
//   std::optional<QByteArray> bytes = co_await readFileBytesOn(workers, path);  // from the UI thread
//
// readFileBytes: any thread. readFileBytesOn: the pool's thread; the pool is kept alive until the read is back.
#pragma once

#include "foundation/async/task.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren::foundation {

class WorkerPool;

std::optional<QByteArray> readFileBytes(const QString& path);
QCoro::Task<std::optional<QByteArray>> readFileBytesOn(std::shared_ptr<WorkerPool> workers, QString path);

}  // namespace halvoren::foundation
