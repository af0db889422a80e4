// SongAudioPlayerBar: the floating card of the song recordings player: a music badge, the recording's and
// the song's titles, "back 15 seconds", the transport button and, under them, the scrubber (elapsed time,
// seek line, total length). Hidden while the player is idle; follows songAudioControllerProvider.
//
//   auto* bar = new SongAudioPlayerBar(container, screen);
//   bar->setGeometry(...);   // at the bottom, songAudioPlayerReservedHeight(screen) tall with its margin
//
// Seeking and rewinding work only when the player has not failed and knows the length. Keys:
// "songAudioRewind", "songAudioTransport", "songAudioSeekLine". UI thread only; the container outlives it.
#pragma once

#include "app/features/songs/domain/audio_domain/song_audio_player_state.h"

#include "app/core/ui/common/tap_target.h"
#include "foundation/async/timer.h"
#include "foundation/di/consumer_scope.h"

#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

class Spinner;

// Room that sheet content leaves free at the bottom while the bar shows: 80 at the text scale, plus 24,
// plus the bottom safe area (none on a desktop window).
double songAudioPlayerReservedHeight(const QWidget* context);

class SongAudioSeekLine : public QWidget {
  Q_OBJECT

 public:
  explicit SongAudioSeekLine(QWidget* parent = nullptr);
  void setInputs(double progress, bool loading, bool enabled, QString label,
                 std::function<void(double)> onSeek);
  double progress() const { return progress_; }
  bool loading() const { return loading_; }
  bool seekEnabled() const { return enabled_; }
  // The slider's value for assistive technology: whole percent and "%".
  QString valueText() const;
  QSize sizeHint() const override { return {200, 24}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void seekTo(double x);
  void updateTicker();

  double progress_ = 0;
  bool loading_ = false;
  bool enabled_ = false;
  std::function<void(double)> onSeek_;
  foundation::Timer ticker_;
};

// A 44 × 44 glyph button: the rewind arrow, or the accent circle of the transport.
class SongAudioBarButton : public TapTarget {
  Q_OBJECT

 public:
  enum class Kind { rewind, transport };
  SongAudioBarButton(Kind kind, QWidget* parent = nullptr);
  void setTransport(bool playing, bool loading, bool error);
  char32_t glyph() const { return glyph_; }
  QSize sizeHint() const override { return {44, 44}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Kind kind_;
  char32_t glyph_ = 0;
  bool loading_ = false;
  Spinner* spinner_ = nullptr;
};

class SongAudioPlayerBar : public QWidget {
  Q_OBJECT

 public:
  explicit SongAudioPlayerBar(foundation::ProviderContainer& container, QWidget* parent = nullptr);

  const SongAudioPlayerState& state() const { return state_; }
  QString elapsedText() const;
  QString totalText() const;
  // Height of the card itself (without the margin below it).
  int cardHeight() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void render(const SongAudioPlayerState& state);
  void place();

  foundation::ProviderContainer* container_;
  foundation::ConsumerScope scope_;
  SongAudioPlayerState state_;
  SongAudioBarButton* rewind_ = nullptr;
  SongAudioBarButton* transport_ = nullptr;
  SongAudioSeekLine* seek_ = nullptr;
};

}  // namespace halvoren
