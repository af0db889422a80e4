// FakeVideoPlayer: a VideoPlayer for tests that records what it was asked and prepares when the test says.
//
//   FakeVideoPlayerFactory factory;                 // factory.players() lists what was made, in order
//   auto host = ViewerVideoControllerHost({.playerFactory = factory.asFactory()});
//   factory.players()[0]->completeInitialize();    // or failInitialize()
//
// UI thread only.
#pragma once

#include "foundation/async/completer.h"
#include "foundation/ports/video_player.h"

#include <QtWidgets/QWidget>

#include <memory>
#include <vector>

namespace halvoren::foundation {

class FakeVideoPlayer final : public VideoPlayer {
 public:
  explicit FakeVideoPlayer(VideoPlaybackSource source) : source_(std::move(source)) {}

  QCoro::Task<> initialize() override {
    ++initializeCalls_;
    if (autoComplete_) co_return;
    co_await init_.future();
  }
  QCoro::Task<> seekTo(Duration position) override {
    seeks_.push_back(position);
    position_ = position;
    co_return;
  }
  void play() override {
    if (!failed_) setPlaying(true);
  }
  void pause() override { setPlaying(false); }
  bool isPlaying() const override { return playing_; }
  bool hasFailed() const override { return failed_; }
  Duration position() const override { return position_; }
  Duration duration() const override { return duration_; }
  void setOnChanged(std::function<void()> onChanged) override { onChanged_ = std::move(onChanged); }
  QWidget* createSurface(QWidget* parent) override { return new QWidget(parent); }
  void dispose() override { disposed_ = true; }

  void completeInitialize() { init_.complete(); }
  void failInitialize(QString message) {
    init_.completeError(std::make_exception_ptr(VideoPlaybackUnavailable(message)));
  }
  void setAutoComplete(bool value) { autoComplete_ = value; }
  // Playback breaks after loading, as a stream that stops decoding does.
  void failPlayback() {
    failed_ = true;
    playing_ = false;
    if (onChanged_) onChanged_();
  }
  void setPlaying(bool playing) {
    if (playing_ == playing) return;
    playing_ = playing;
    if (onChanged_) onChanged_();
  }

  const VideoPlaybackSource& source() const { return source_; }
  bool isDisposed() const { return disposed_; }
  int initializeCalls() const { return initializeCalls_; }
  const std::vector<Duration>& seeks() const { return seeks_; }

 private:
  VideoPlaybackSource source_;
  Completer<void> init_;
  bool autoComplete_ = false;
  bool playing_ = false;
  bool failed_ = false;
  bool disposed_ = false;
  int initializeCalls_ = 0;
  Duration position_{0};
  Duration duration_{0};
  std::vector<Duration> seeks_;
  std::function<void()> onChanged_;
};

class FakeVideoPlayerFactory {
 public:
  // Players made from now on finish initialising at once.
  void setAutoComplete(bool value) { autoComplete_ = value; }
  VideoPlayerFactory asFactory() {
    return [this](const VideoPlaybackSource& source) {
      auto player = std::make_shared<FakeVideoPlayer>(source);
      player->setAutoComplete(autoComplete_);
      players_.push_back(player);
      return player;
    };
  }
  const std::vector<std::shared_ptr<FakeVideoPlayer>>& players() const { return players_; }

 private:
  bool autoComplete_ = false;
  std::vector<std::shared_ptr<FakeVideoPlayer>> players_;
};

}  // namespace halvoren::foundation
