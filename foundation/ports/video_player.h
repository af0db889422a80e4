// VideoPlayer: the platform's video player as the media viewer drives it: prepare a source (a local file or a
// network URL), play, pause, seek, and hear of changes; the picture is drawn by the surface it makes.
//
//   auto player = factory(VideoPlaybackSource{.uri = path, .isFile = true});
//   co_await player->initialize();            // VideoPlaybackUnavailable when it cannot be played
//   auto* surface = player->createSurface(page);
//   player->setOnChanged([this] { mirror(player->isPlaying()); });
//   player->play();
//
// QtVideoPlayer (foundation/ports/multimedia) is the real one; FakeVideoPlayer serves tests. A build without
// a player gives a factory that returns none. UI thread only; the change listener is called on the UI thread.
#pragma once

#include "foundation/async/duration.h"
#include "foundation/async/error.h"

#include "foundation/async/task.h"

#include <QtCore/QMap>
#include <QtCore/QString>

#include <functional>
#include <memory>

class QWidget;

namespace halvoren::foundation {

// The source could not be prepared, or no video player exists on this platform.
class VideoPlaybackUnavailable : public Error {
 public:
  using Error::Error;
};

// What a player plays: a file path or a network URL, with the headers of a network request. Two sources are
// the same when their URI and kind are (the headers carry a token that may be renewed).
struct VideoPlaybackSource {
  QString uri;
  bool isFile = false;
  QMap<QString, QString> headers;

  bool operator==(const VideoPlaybackSource& other) const {
    return uri == other.uri && isFile == other.isFile;
  }
  // "VideoPlaybackSource(file: /tmp/a.mp4)"; never the headers.
  QString toString() const {
    return QStringLiteral("VideoPlaybackSource(") +
           (isFile ? QStringLiteral("file") : QStringLiteral("network")) + QStringLiteral(": ") + uri + u')';
  }
};

class VideoPlayer {
 public:
  virtual ~VideoPlayer() = default;
  virtual QCoro::Task<> initialize() = 0;
  virtual QCoro::Task<> seekTo(Duration position) = 0;
  virtual void play() = 0;
  virtual void pause() = 0;
  virtual bool isPlaying() const = 0;
  // Whether playback ended with an error after the source had loaded (a broken stream, a decoder that gave
  // up); such a player plays no more, and isPlaying() is false.
  virtual bool hasFailed() const = 0;
  virtual Duration position() const = 0;
  virtual Duration duration() const = 0;
  // Called after every change of the playing state, the position, the duration or the failure.
  virtual void setOnChanged(std::function<void()> onChanged) = 0;
  // A widget that shows the picture, owned by `parent`; one per player at a time.
  virtual QWidget* createSurface(QWidget* parent) = 0;
  // Stops and releases the platform's resources; the player does nothing afterwards.
  virtual void dispose() = 0;
};

using VideoPlayerFactory = std::function<std::shared_ptr<VideoPlayer>(const VideoPlaybackSource& source)>;

}  // namespace halvoren::foundation
