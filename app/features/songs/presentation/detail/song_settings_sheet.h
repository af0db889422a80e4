// SongSettingsSheet: the body of the song settings sheet — a preview, the lyric and chord sizes and colours,
// the key offset with chords on/off and line wrapping, and Reset. Every change calls back at once; the sheet
// stores nothing and never reads its inputs again after it is built (reopen it to follow outside changes).
// showSongSettingsSheet opens it in the kit's bottom sheet titled "Settings".
//
//   co_await showSongSettingsSheet(this, {.initialSemitones = semitones_, .initialPrefs = prefs_,
//                                         .keyLabel = [this](int n) { return keyFor(n); },
//                                         .onSemitonesChanged = [this](int n) { setSemitones(n); },
//                                         .onPrefsChanged = [this](const SongPrefs& p) { applyPrefs(p); }});
//
// Keys: "song-settings-key-value", "song-palette-strip-lyric|chord", "song-swatch-<strip>-<colour id>", and for
// the steppers, switches and Reset "song-settings-lyric-smaller|larger", "song-settings-chord-smaller|larger",
// "song-settings-key-lower|raise", "song-settings-show-chords", "song-settings-wrap-lines",
// "song-settings-reset". UI thread only; the callbacks must outlive the sheet.
#pragma once

#include "app/features/songs/domain/song_prefs.h"

#include "foundation/async/task.h"

#include <QtCore/QLocale>
#include <QtWidgets/QWidget>

#include <functional>

class QScrollArea;
class QVBoxLayout;

namespace halvoren {

class HalvorenSwitch;
class KitLabel;
class SecondaryButton;
class SongPaletteStrip;
class SongSettingsPreview;

struct SongSettingsSheetInputs {
  int initialSemitones = 0;
  SongPrefs initialPrefs;
  std::function<QString(int)> keyLabel;
  std::function<void(int)> onSemitonesChanged;
  std::function<void(const SongPrefs&)> onPrefsChanged;
};

class SongSettingsSheet : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kMaxSemitones = 11;
  static constexpr double kScaleStep = 0.15;

  explicit SongSettingsSheet(SongSettingsSheetInputs inputs, QWidget* parent = nullptr);

  // Keeps `prefs` and calls back when they differ from the current ones; equal prefs change nothing.
  void setPrefs(const SongPrefs& prefs);
  // Clamps to −11..11 and calls back when the offset moves.
  void setSemitones(int semitones);
  void setLyricScale(double scale);
  void setChordScale(double scale);
  // The default prefs, then offset 0, each calling back only when it changes something.
  void resetAll();

  // The scale clamped to 0.85..2.5 and kept on the two-decimal grid, so repeated steps never drift.
  static double steppedScale(double scale);
  // "115%" for 1.15.
  static QString scaleText(double scale);

  int semitones() const { return semitones_; }
  const SongPrefs& prefs() const { return prefs_; }

  QSize sizeHint() const override;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  QWidget* buildContent();
  void addLyricsSection(QVBoxLayout* column, QWidget* content);
  void addChordsSection(QVBoxLayout* column, QWidget* content);
  void addSongSection(QVBoxLayout* column, QWidget* content);
  void refresh();

  SongSettingsSheetInputs inputs_;
  int semitones_ = 0;
  SongPrefs prefs_;
  QLocale builtFor_;
  QScrollArea* scroll_ = nullptr;
  QWidget* content_ = nullptr;
  SongSettingsPreview* preview_ = nullptr;
  KitLabel* lyricScale_ = nullptr;
  KitLabel* chordScale_ = nullptr;
  KitLabel* keyValue_ = nullptr;
  KitLabel* footHint_ = nullptr;
  SongPaletteStrip* lyricStrip_ = nullptr;
  SongPaletteStrip* chordStrip_ = nullptr;
  HalvorenSwitch* showChords_ = nullptr;
  HalvorenSwitch* wrapLines_ = nullptr;
  SecondaryButton* reset_ = nullptr;
};

// The foot hint under the song card: "Original key" at 0, else "Shifted by +2 semitones" and its Russian forms.
QString songSettingsFootHint(const QWidget* context, int semitones);

// Opens the sheet titled "Settings" over `context`'s window; completes when it closes.
QCoro::Task<> showSongSettingsSheet(QWidget* context, SongSettingsSheetInputs inputs);

}  // namespace halvoren
