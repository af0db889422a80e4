// SongAudioSection: the recordings block under a song's chord sheet: a divider, the heading "RECORDINGS",
// one SongAudioRow per recording and the note that the organisation adds them; nothing at all (hidden)
// without recordings. It watches only the player's (recording, status) pair, so position updates do not
// touch the rows.
//
//   auto* section = new SongAudioSection(container);
//   section->setRecordings(song.audio, song.title);
//   sheetBody->addTrailing(section);
//
// A tap on a row starts, pauses or resumes that recording through songAudioControllerProvider; a row
// without a file is disabled and says so. Keys: "songAudioRow-<id>". UI thread only; the container
// outlives the section.
#pragma once

#include "app/features/songs/domain/audio_domain/song_audio_player_state.h"
#include "app/features/songs/domain/song_audio.h"

#include "app/core/ui/common/tap_target.h"
#include "foundation/di/consumer_scope.h"

#include <QtCore/QList>
#include <QtWidgets/QWidget>

#include <functional>

class QVBoxLayout;

namespace halvoren {

class KitLabel;
class SongAudioPlayButton;

class SongAudioRow : public TapTarget {
  Q_OBJECT

 public:
  SongAudioRow(SongAudio audio, QWidget* parent = nullptr);

  void setRowState(const SongAudioRowState& state);
  const SongAudio& audio() const { return audio_; }
  // The status line under the title; empty when none shows.
  QString statusText() const;
  const SongAudioPlayButton* playButton() const { return button_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  bool current() const { return state_.first == audio_.id; }
  bool status(SongAudioStatus s) const { return current() && state_.second == s; }
  void refresh();

  SongAudio audio_;
  SongAudioRowState state_{std::nullopt, SongAudioStatus::idle};
  SongAudioPlayButton* button_ = nullptr;
};

class SongAudioSection : public QWidget {
  Q_OBJECT

 public:
  explicit SongAudioSection(foundation::ProviderContainer& container, QWidget* parent = nullptr);

  void setRecordings(QList<SongAudio> recordings, QString songTitle);
  const QList<SongAudio>& recordings() const { return recordings_; }
  QList<qint64> recordingIds() const;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void rebuild();
  void onRowTapped(const SongAudio& audio);

  foundation::ProviderContainer* container_;
  foundation::ConsumerScope scope_;
  QList<SongAudio> recordings_;
  QString songTitle_;
  SongAudioRowState rowState_{std::nullopt, SongAudioStatus::idle};
  QVBoxLayout* column_ = nullptr;
  QList<SongAudioRow*> rows_;
  KitLabel* heading_ = nullptr;
  KitLabel* note_ = nullptr;
};

}  // namespace halvoren
