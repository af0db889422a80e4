// Test support for the media cache's tests: a scripted file service and a cache manager on a temporary
// directory with a file index that does its file work in step (no worker: fake clocks drive it all).
//
//   auto files = std::make_shared<testing::FakeFileService>();
//   files->holdReplies = true;                        // each fetch waits until the test releases it
//   auto cache = testing::makeTestCacheManager(dir.path(), files, clock);
//   … files->release(0, 200); …
#pragma once

#include "app/core/storage/media_cache/cache_manager.h"
#include "app/core/storage/media_cache/file_service.h"
#include "app/core/storage/media_cache/json_file_cache_index.h"

#include "foundation/async/completer.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QImage>

#include <deque>

namespace halvoren::testing {

class FakeFileService final : public FileService {
 public:
  struct Call {
    QString url;
    QMap<QString, QString> headers;
    QString savePath;
  };

  QCoro::Task<FileServiceResponse> get(QString url, QMap<QString, QString> headers,
                                       QString savePath) override {
    calls.append({url, headers, savePath});
    int status = statusFor.value(url, 200);
    if (holdReplies) {
      foundation::Completer<int> gate;
      gates.push_back(gate);
      status = co_await gate.future();
    }
    if (status >= 200 && status < 300) {
      QFile file(savePath);
      if (file.open(QIODevice::WriteOnly))
        file.write(bodyFor.value(url, QByteArray("body of ") + url.toUtf8()));
    }
    co_return FileServiceResponse{status, headersFor.value(url)};
  }

  // Lets the oldest held fetch finish with `status`.
  void releaseNext(int status = 200) {
    auto gate = gates.front();
    gates.pop_front();
    gate.complete(status);
  }

  QList<Call> calls;
  QMap<QString, int> statusFor;
  QMap<QString, QByteArray> bodyFor;
  QMap<QString, foundation::HttpHeaders> headersFor;
  bool holdReplies = false;
  std::deque<foundation::Completer<int>> gates;
};

// A small JPEG picture of one colour, as a server's avatar or logo thumbnail.
inline QByteArray jpegOf(QColor color) {
  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(color);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPG");
  return bytes;
}

inline std::shared_ptr<CacheManager> makeTestCacheManager(const QString& base,
                                                          std::shared_ptr<FileService> files,
                                                          std::shared_ptr<foundation::Clock> clock,
                                                          const QString& name = QStringLiteral("testCache"),
                                                          int maxObjects = 100) {
  auto index = std::make_shared<JsonFileCacheIndex>(QDir(base).filePath(name + QStringLiteral(".index.json")),
                                                    clock, JsonFileCacheIndex::Io::inStep);
  return std::make_shared<CacheManager>(CacheManagerConfig{.name = name,
                                                           .baseDirectory = base,
                                                           .stalePeriod = std::chrono::hours(24 * 30),
                                                           .maxNrOfCacheObjects = maxObjects,
                                                           .index = index,
                                                           .fileService = std::move(files)},
                                        std::move(clock));
}

}  // namespace halvoren::testing
