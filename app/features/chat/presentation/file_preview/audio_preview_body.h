// AudioPreviewBody: the file preview's player for an audio file: a large play disc, the title, a seek slider
// and "elapsed / total". It plays through the client's one voice player, so a voice message of the chat and
// this preview never sound at once; leaving the preview pauses the clip if it is still this one.
//
//   auto* body = new AudioPreviewBody(container, {.clipId = id, .url = url, .title = strings.voice()}, this);
//
// While another clip is current it shows the play glyph, no time and a disabled slider at 0. A reader hears the
// disc as what a press does now: "Play", "Pause" or "Try again". UI thread only.
#pragma once

#include "app/features/chat/application/voice/voice_player_state.h"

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
  // What the disc was read as last; a reader is told when that changes.
  QString controlSaid_;
};

}  // namespace halvoren
