#include "foundation/ports/multimedia/qt_audio_player.h"

#include "foundation/async/with_timeout.h"

#include <QtCore/QFileInfo>
#include <QtCore/QUrl>
#include <QtMultimedia/QAudioDevice>
#include <QtMultimedia/QAudioOutput>
#include <QtMultimedia/QMediaDevices>
#include <QtMultimedia/QMediaPlayer>

namespace halvoren::foundation {

QtAudioPlayer::QtAudioPlayer(std::shared_ptr<Clock> clock) : clock_(std::move(clock)) {}

QtAudioPlayer::~QtAudioPlayer() { dispose(); }

void QtAudioPlayer::ensurePlayer() {
  if (player_) return;
  player_ = std::make_unique<QMediaPlayer>();
  // Without a sound device an output that cannot open holds the clip at its start: it then runs silently,
  // as a video's picture does, so that its position, its end and its controls still follow.
  if (!QMediaDevices::defaultAudioOutput().isNull()) {
    output_ = std::make_unique<QAudioOutput>();
    player_->setAudioOutput(output_.get());
  }
  player_->setPlaybackRate(speed_);
  QObject::connect(player_.get(), &QMediaPlayer::positionChanged, player_.get(), [this](qint64 ms) {
    if (onPosition_) onPosition_(Duration(ms));
  });
  QObject::connect(player_.get(), &QMediaPlayer::mediaStatusChanged, player_.get(),
                   [this](QMediaPlayer::MediaStatus status) {
                     switch (status) {
                       case QMediaPlayer::LoadingMedia:
                         if (onState_) onState_(AudioProcessingState::loading);
                         break;
                       case QMediaPlayer::LoadedMedia:
                         if (loading_) loading_->tryComplete();
                         if (onState_) onState_(AudioProcessingState::ready);
                         break;
                       case QMediaPlayer::BufferingMedia:
                       case QMediaPlayer::StalledMedia:
                         if (onState_) onState_(AudioProcessingState::buffering);
                         break;
                       case QMediaPlayer::BufferedMedia:
                         if (loading_) loading_->tryComplete();
                         if (onState_) onState_(AudioProcessingState::ready);
                         break;
                       case QMediaPlayer::EndOfMedia:
                         if (onState_) onState_(AudioProcessingState::completed);
                         break;
                       case QMediaPlayer::InvalidMedia:
                         if (loading_) {
                           loading_->tryCompleteError(std::make_exception_ptr(
                               AudioPlaybackUnavailable(QStringLiteral("the clip cannot be played"))));
                         }
                         if (onState_) onState_(AudioProcessingState::idle);
                         break;
                       case QMediaPlayer::NoMedia:
                         if (onState_) onState_(AudioProcessingState::idle);
                         break;
                     }
                   });
  QObject::connect(player_.get(), &QMediaPlayer::errorOccurred, player_.get(),
                   [this](QMediaPlayer::Error, const QString& text) {
                     if (loading_ && !loading_->isCompleted()) {
                       loading_->tryCompleteError(std::make_exception_ptr(AudioPlaybackUnavailable(text)));
                     } else if (onState_) {
                       // Nothing is loading: the clip that plays has stopped, and its listener must hear so.
                       onState_(AudioProcessingState::failed);
                     }
                   });
}

QCoro::Task<std::optional<Duration>> QtAudioPlayer::load(QString path) {
  if (disposed_) throw AudioPlaybackUnavailable(QStringLiteral("the audio player is closed"));
  if (!QFileInfo(path).isFile()) throw AudioPlaybackUnavailable(QStringLiteral("no such clip: ") + path);
  auto alive = lifetime_.token();
  std::shared_ptr<Clock> clock = clock_;
  ensurePlayer();
  if (loading_) {
    // A newer load replaces the one still under way (not an interruption: that one must not be retried).
    loading_->tryCompleteError(
        std::make_exception_ptr(AudioPlaybackUnavailable(QStringLiteral("another clip was loaded"))));
  }
  Completer<> loaded;
  loading_ = loaded;
  player_->stop();
  player_->setSource(QUrl::fromLocalFile(path));
  try {
    co_await withTimeout(*clock, loaded.future().toTask(), kLoadTimeout);
  } catch (const TimeoutError&) {
    throw AudioPlaybackUnavailable(QStringLiteral("the clip did not load in time"));
  }
  if (!alive || !player_) throw AudioPlaybackUnavailable(QStringLiteral("the audio player is closed"));
  if (loading_ && loading_->isCompleted()) loading_.reset();  // ours; a newer load keeps its own
  const qint64 ms = player_->duration();
  co_return ms > 0 ? std::optional<Duration>(Duration(ms)) : std::nullopt;
}

void QtAudioPlayer::play() {
  if (player_ && !disposed_) player_->play();
}

void QtAudioPlayer::pause() {
  if (player_ && !disposed_) player_->pause();
}

void QtAudioPlayer::seek(Duration position) {
  if (player_ && !disposed_) player_->setPosition(position.count());
}

void QtAudioPlayer::setSpeed(double speed) {
  speed_ = speed;
  if (player_ && !disposed_) player_->setPlaybackRate(speed);
}

void QtAudioPlayer::setListeners(std::function<void(Duration)> onPosition,
                                 std::function<void(AudioProcessingState)> onState) {
  onPosition_ = std::move(onPosition);
  onState_ = std::move(onState);
}

void QtAudioPlayer::dispose() {
  if (disposed_) return;
  disposed_ = true;
  onPosition_ = {};
  onState_ = {};
  if (player_) {
    QObject::disconnect(player_.get(), nullptr, nullptr, nullptr);
    player_->stop();
  }
  player_.reset();
  output_.reset();
  if (loading_) {
    loading_->tryCompleteError(
        std::make_exception_ptr(AudioPlaybackUnavailable(QStringLiteral("the audio player is closed"))));
  }
  loading_.reset();
}

}  // namespace halvoren::foundation
