// VideoSendPipeline: prepares a picked video for upload. This platform offers no video compressor, probe or
// poster-frame extraction: each step writes its "[VID] … SKIP (unsupported platform)" line and passes its
// input through (the source file, zeros for duration and size, no poster). What it enforces is the size
// gate: a file over 100 MiB (104857600 bytes; exactly that passes) ends the send with MediaSendAborted.
//
//   PreparedVideo v = co_await pipeline.prepare(path);     // v.path == path; v.durationMs == 0 here
//   VideoProbe p = probeVideoFile(path);                     // zeros
//
// Stateless; UI thread (it prints through vlog).
#pragma once

#include "foundation/async/task.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct PreparedVideo {
  qint64 durationMs = 0;
  qint64 height = 0;
  QString path;
  qint64 width = 0;
  bool operator==(const PreparedVideo&) const = default;
};

struct VideoProbe {
  qint64 durationMs = 0;
  qint64 height = 0;
  qint64 width = 0;
  bool operator==(const VideoProbe&) const = default;
};

VideoProbe probeVideoFile(const QString& path);
// The path of a poster image taken from the video; none on this platform.
std::optional<QString> extractVideoPosterFrame(const QString& path, qint64 durationMs);

class VideoSendPipeline {
 public:
  static constexpr qint64 maxBytes = 104857600;

  virtual ~VideoSendPipeline() = default;
  // Throws MediaSendAborted for a file over maxBytes; a file that cannot be read counts as empty here and
  // fails later, at its upload.
  virtual QCoro::Task<PreparedVideo> prepare(QString sourcePath);
};

}  // namespace halvoren
