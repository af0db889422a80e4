// AudioPreviewBody: the file preview's player for an audio file: a large play disc, the title, a seek slider
// and "elapsed / total". It plays through the client's one voice player, so a voice message of the chat and
// this preview never sound at once; leaving the preview pauses the clip if it is still this one.
//
//   auto* body = new AudioPreviewBody(container, {.clipId = id, .url = url, .title = strings.voice()}, this);
//
// While another clip is current it shows the play glyph, no time and a disabled slider at 0. UI thread only.
#pragma once

#include "app/features/chat/voice/voice_player_state.h"

#include "foundation/di/consumer_scope.h"

#include <QtWidgets/QWidget>

#include <memory>
#include <optional>

class QSlider;

namespace halvoren {

class Spinner;
class TapTarget;
class VoicePlayerController;

struct AudioPreviewArgs {
  qint64 clipId = 0;
  QString url;
  QString title;
  std::optional<QString> cacheKey;
};

// "m:ss / m:ss" while the clip is active, empty otherwise.
QString audioPreviewTimeText(const VoicePlayerState& state, qint64 clipId);

class AudioPreviewBody : public QWidget {
  Q_OBJECT

 public:
  AudioPreviewBody(foundation::ProviderContainer& container, AudioPreviewArgs args,
                   QWidget* parent = nullptr);
  ~AudioPreviewBody() override;

  void toggle();
  void seek(double fraction);
  QString timeText() const;
  double progress() const;
  bool sliderEnabled() const;
  bool isFailed() const;
  bool isPlaying() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void render(const VoicePlayerState& state);
  bool isCurrent() const;
  bool isActive() const;

  foundation::ConsumerScope scope_;
  AudioPreviewArgs args_;
  std::shared_ptr<VoicePlayerController> player_;
  VoicePlayerState state_;
  TapTarget* control_;
  Spinner* spinner_;
  QSlider* slider_;
  bool seeking_ = false;
};

// VideoPreviewHost: prepares a video player page for a local file, or yields none when it cannot play it.
class VideoPreviewHost {
 public:
  virtual ~VideoPreviewHost() = default;
  virtual QCoro::Task<QWidget*> ensure(QString path, QWidget* parent) = 0;
};

// VideoPreviewBody: the file preview's body for a downloaded video: black with a spinner until the host has
// a player page, then that page; a file the host cannot play calls onRendererFailed (the preview falls back
// to its file card). Nothing happens after the body is gone. UI thread only.
class VideoPreviewBody : public QWidget {
  Q_OBJECT

 public:
  VideoPreviewBody(std::shared_ptr<VideoPreviewHost> host, QString path,
                   std::function<void()> onRendererFailed, QWidget* parent = nullptr);
  ~VideoPreviewBody() override;

  bool isLoading() const { return loading_; }
  QWidget* page() const { return page_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QCoro::Task<> open();

  std::shared_ptr<VideoPreviewHost> host_;
  QString path_;
  std::function<void()> onRendererFailed_;
  bool loading_ = true;
  QWidget* page_ = nullptr;
  Spinner* spinner_;
  foundation::Lifetime lifetime_;
};

}  // namespace halvoren
