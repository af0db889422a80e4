#include "app/features/chat/application/outbox/video_send_pipeline.h"

#include "app/core/errors/error_description.h"
#include "app/features/chat/application/outbox/media_send_aborted.h"

#include <QtCore/QFileInfo>

namespace halvoren {

namespace {

QString compress(const QString& sourcePath) {
  vlog(QStringLiteral("_compressVideo SKIP (unsupported platform)"), QStringLiteral("path=") + sourcePath);
  return sourcePath;
}

}  // namespace

VideoProbe probeVideoFile(const QString& path) {
  vlog(QStringLiteral("_probeVideo SKIP (unsupported platform)"), QStringLiteral("path=") + path);
  return {};
}

std::optional<QString> extractVideoPosterFrame(const QString& path, qint64 /*durationMs*/) {
  vlog(QStringLiteral("poster SKIP (unsupported platform)"), QStringLiteral("path=") + path);
  return std::nullopt;
}

QCoro::Task<PreparedVideo> VideoSendPipeline::prepare(QString sourcePath) {
  const QString path = compress(sourcePath);
  const qint64 length = QFileInfo(path).size();
  const bool pass = length <= maxBytes;
  vlog(QStringLiteral("_uploadVideo size gate"), QStringLiteral("path=%1 sizeBytes=%2 max=%3 pass=%4")
                                                     .arg(path)
                                                     .arg(length)
                                                     .arg(maxBytes)
                                                     .arg(pass ? u"true" : u"false"));
  if (!pass) throw MediaSendAborted(QStringLiteral("video larger than 100 MiB"));
  const VideoProbe probe = probeVideoFile(path);
  co_return PreparedVideo{
      .durationMs = probe.durationMs, .height = probe.height, .path = path, .width = probe.width};
}

}  // namespace halvoren
