// SongAudioPlayButton: the round button at the start of a recording row: a spinner while loading, else a
// retry, pause or play glyph; filled with the accent while playing or loading, dimmed when the recording has
// no file. It takes no taps: the row around it does.
//
//   auto* button = new SongAudioPlayButton(row);
//   button->setFlags({.playing = true, .playable = true});
//
// UI thread only.
#pragma once

#include <QtWidgets/QWidget>

namespace halvoren {

class Spinner;

struct SongAudioButtonFlags {
  bool playing = false;
  bool loading = false;
  bool error = false;
  bool playable = true;
  bool operator==(const SongAudioButtonFlags&) const = default;
};

// The glyph for the flags (retry, pause or play); none while loading.
char32_t songAudioButtonGlyph(const SongAudioButtonFlags& flags);

class SongAudioPlayButton : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kSize = 44;

  explicit SongAudioPlayButton(QWidget* parent = nullptr);
  void setFlags(const SongAudioButtonFlags& flags);
  const SongAudioButtonFlags& flags() const { return flags_; }
  QSize sizeHint() const override { return {kSize, kSize}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void placeSpinner();

  SongAudioButtonFlags flags_;
  Spinner* spinner_ = nullptr;
};

}  // namespace halvoren
