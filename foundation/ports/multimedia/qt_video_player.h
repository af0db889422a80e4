// QtVideoPlayer: the VideoPlayer port over a QMediaPlayer with its QAudioOutput, drawing into a
// VideoFrameSurface (a plain widget that paints the frames, so that the viewer's bars stay above it).
//
//   auto player = std::make_shared<QtVideoPlayer>(source, clock);
//   co_await player->initialize();        // VideoPlaybackUnavailable when the source cannot be played
//
// Initialising completes once the media is loaded and fails when it cannot be played or does not load within
// 15 s; an error after that marks the player failed (hasFailed) and tells the change listener. Qt's player
// cannot send request headers, so a network source that needs them (the media token) is refused: the viewer
// downloads such videos into the cache first and plays the file. Without a sound device the picture plays
// alone. UI thread only; the clock must outlive the player.
#pragma once

#include "foundation/async/completer.h"
#include "foundation/async/duration.h"
#include "foundation/async/lifetime.h"
#include "foundation/ports/video_player.h"

#include <QtCore/QPointer>

#include <memory>
#include <optional>

class QAudioOutput;
class QMediaPlayer;

namespace halvoren::foundation {

class Clock;

class QtVideoPlayer final : public VideoPlayer {
 public:
  static constexpr Duration kLoadTimeout{15000};

  QtVideoPlayer(VideoPlaybackSource source, std::shared_ptr<Clock> clock);
  ~QtVideoPlayer() override;

  // The factory the viewer is given on platforms that play video.
  static VideoPlayerFactory factory(std::shared_ptr<Clock> clock);

  QCoro::Task<> initialize() override;
  QCoro::Task<> seekTo(Duration position) override;
  void play() override;
  void pause() override;
  bool isPlaying() const override;
  bool hasFailed() const override { return failed_; }
  Duration position() const override;
  Duration duration() const override;
  void setOnChanged(std::function<void()> onChanged) override;
  QWidget* createSurface(QWidget* parent) override;
  void dispose() override;

 private:
  void changed();
  void fail(const QString& reason);

  VideoPlaybackSource source_;
  std::shared_ptr<Clock> clock_;
  std::unique_ptr<QAudioOutput> output_;
  std::unique_ptr<QMediaPlayer> player_;
  QPointer<QWidget> surface_;
  std::optional<Completer<>> loading_;
  std::function<void()> onChanged_;
  Lifetime lifetime_;
  bool failed_ = false;
  bool disposed_ = false;
};

}  // namespace halvoren::foundation
