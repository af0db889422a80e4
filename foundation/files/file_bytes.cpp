#include "foundation/files/file_bytes.h"

#include "foundation/async/worker_pool.h"

#include <QtCore/QFile>

#include <functional>

namespace halvoren::foundation {

std::optional<QByteArray> readFileBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return file.readAll();
}

QCoro::Task<std::optional<QByteArray>> readFileBytesOn(std::shared_ptr<WorkerPool> workers, QString path) {
  std::function<std::optional<QByteArray>()> read = [path] { return readFileBytes(path); };
  co_return co_await workers->run<std::optional<QByteArray>>(std::move(read));
}

}  // namespace halvoren::foundation
