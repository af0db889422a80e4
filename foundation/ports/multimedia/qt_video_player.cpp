#include "foundation/ports/multimedia/qt_video_player.h"

#include "foundation/async/with_timeout.h"

#include <QtCore/QUrl>
#include <QtMultimedia/QAudioDevice>
#include <QtMultimedia/QAudioOutput>
#include <QtMultimedia/QMediaDevices>
#include <QtMultimedia/QMediaPlayer>
#include <QtMultimedia/QVideoSink>

#include "foundation/ports/multimedia/video_frame_surface.h"

namespace halvoren::foundation {

QtVideoPlayer::QtVideoPlayer(VideoPlaybackSource source, std::shared_ptr<Clock> clock)
    : source_(std::move(source)), clock_(std::move(clock)) {}

QtVideoPlayer::~QtVideoPlayer() { dispose(); }

VideoPlayerFactory QtVideoPlayer::factory(std::shared_ptr<Clock> clock) {
  return [clock](const VideoPlaybackSource& source) -> std::shared_ptr<VideoPlayer> {
    return std::make_shared<QtVideoPlayer>(source, clock);
  };
}

QCoro::Task<> QtVideoPlayer::initialize() {
  if (disposed_) throw VideoPlaybackUnavailable(QStringLiteral("the video player is closed"));
  if (!source_.isFile && !source_.headers.isEmpty()) {
    throw VideoPlaybackUnavailable(QStringLiteral("this player cannot send request headers"));
  }
  auto alive = lifetime_.token();
  std::shared_ptr<Clock> clock = clock_;
  player_ = std::make_unique<QMediaPlayer>();
  // Without a sound device (no sound server, a machine with no card) an audio output that cannot open stops
  // the whole playback: the picture then plays without sound.
  if (!QMediaDevices::defaultAudioOutput().isNull()) {
    output_ = std::make_unique<QAudioOutput>();
    player_->setAudioOutput(output_.get());
  }
  QMediaPlayer* player = player_.get();
  QObject::connect(player, &QMediaPlayer::playbackStateChanged, player, [this] { changed(); });
  QObject::connect(player, &QMediaPlayer::positionChanged, player, [this] { changed(); });
  QObject::connect(player, &QMediaPlayer::durationChanged, player, [this] { changed(); });
  QObject::connect(
      player, &QMediaPlayer::mediaStatusChanged, player, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::InvalidMedia) {
          fail(QStringLiteral("the video cannot be played"));
          return;
        }
        if (loading_ && (status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia))
          loading_->tryComplete();
      });
  QObject::connect(player, &QMediaPlayer::errorOccurred, player,
                   [this](QMediaPlayer::Error, const QString& text) { fail(text); });
  Completer<> loaded;
  loading_ = loaded;
  player_->setSource(source_.isFile ? QUrl::fromLocalFile(source_.uri) : QUrl(source_.uri));
  try {
    co_await withTimeout(*clock, loaded.future().toTask(), kLoadTimeout);
  } catch (const TimeoutError&) {
    throw VideoPlaybackUnavailable(QStringLiteral("the video did not load in time"));
  }
  if (!alive || disposed_) throw VideoPlaybackUnavailable(QStringLiteral("the video player is closed"));
  loading_.reset();
}

QCoro::Task<> QtVideoPlayer::seekTo(Duration position) {
  if (player_ && !disposed_) player_->setPosition(position.count());
  co_return;
}

void QtVideoPlayer::play() {
  if (player_ && !disposed_ && !failed_) player_->play();
}

void QtVideoPlayer::pause() {
  if (player_ && !disposed_) player_->pause();
}

bool QtVideoPlayer::isPlaying() const {
  return player_ && !failed_ && player_->playbackState() == QMediaPlayer::PlayingState;
}

void QtVideoPlayer::fail(const QString& reason) {
  if (loading_ && !loading_->isCompleted()) {
    loading_->tryCompleteError(std::make_exception_ptr(VideoPlaybackUnavailable(reason)));
    return;
  }
  // After loading nobody awaits the player: a stream that breaks while it plays (the backend keeps saying
  // "playing" over a frozen picture) is told to the listener, which shows that the video cannot be played.
  if (failed_ || disposed_) return;
  failed_ = true;
  if (player_) player_->stop();
  changed();
}

Duration QtVideoPlayer::position() const { return Duration(player_ ? player_->position() : 0); }

Duration QtVideoPlayer::duration() const { return Duration(player_ ? player_->duration() : 0); }

void QtVideoPlayer::setOnChanged(std::function<void()> onChanged) { onChanged_ = std::move(onChanged); }

QWidget* QtVideoPlayer::createSurface(QWidget* parent) {
  auto* surface = new VideoFrameSurface(parent);
  surface_ = surface;
  if (player_) player_->setVideoSink(surface->sink());
  return surface;
}

void QtVideoPlayer::changed() {
  if (onChanged_ && !disposed_) onChanged_();
}

void QtVideoPlayer::dispose() {
  if (disposed_) return;
  disposed_ = true;
  onChanged_ = {};
  if (loading_) {
    loading_->tryCompleteError(
        std::make_exception_ptr(VideoPlaybackUnavailable(QStringLiteral("the video player is closed"))));
    loading_.reset();
  }
  if (player_) {
    player_->stop();
    player_->setVideoOutput(nullptr);
  }
  player_.reset();
  output_.reset();
}

}  // namespace halvoren::foundation
