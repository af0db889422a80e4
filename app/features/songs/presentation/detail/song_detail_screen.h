// SongDetailScreen: one song for reading and playing: its chord sheet under a floating app bar (the title
// and "Key G"), moved by a key offset that lives only while the screen is open, drawn with the reader's view
// settings (one set for the whole client, kept by songPrefsStoreProvider), and the settings button that opens
// the song settings sheet.
//
//   auto* screen = new SongDetailScreen(container, song, [this] { clear(); });   // inside the songs pane
//   auto* page = new SongDetailScreen(container, song);                          // as "/songs/detail"
//
// A listed song that arrives without its chord sheet is first resolved (the downloaded copy when there is
// one, else the server's); until then a spinner shows, and a failure offers to try again. Back runs onClose
// when given, else pops or goes to "/songs". Keys: "song-detail" on the screen, "song-detail-bar" on the top
// bar (read by the song's title), "song-detail-settings", "song-detail-sheet", "song-detail-loading",
// "song-detail-load-error", "song-detail-retry".
// UI thread only; the container outlives the screen.
#pragma once

#include "app/features/songs/domain/sheet/song_sheet.h"
#include "app/features/songs/domain/song.h"
#include "app/features/songs/domain/song_prefs.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class QStackedLayout;

namespace halvoren {

class HalvorenAppBar;
class KitLabel;
class SecondaryButton;
class AuthTopBarIconButton;
class SongAudioPlayerBar;
class SongAudioSection;
class SongMetaHeader;
class SongSheetBody;

class SongDetailScreen : public QWidget {
  Q_OBJECT

 public:
  SongDetailScreen(foundation::ProviderContainer& container, Song song, std::function<void()> onClose = {},
                   QWidget* parent = nullptr);
  ~SongDetailScreen() override;

  const Song& song() const { return song_; }
  int semitones() const { return semitones_; }
  const SongPrefs& prefs() const { return prefs_; }
  // The key in the subtitle: the shown sheet's, else the song's own.
  QString shownKey() const;
  // The key after moving the song by `semitones` (what the settings sheet shows for an offset).
  QString keyFor(int semitones) const;

  // A newer copy of the song (the list brought it): its title, author and, when it carries one, its sheet
  // are shown; the key it was moved to stays. A copy without a sheet (a catalogue summary) keeps the sheet
  // found for the song.
  void setSong(Song song);

  // What the settings sheet's callbacks do.
  void setSemitones(int semitones);
  void applyPrefs(const SongPrefs& prefs);
  void openSettings();

  SongSheetBody* sheetBody() const { return body_; }
  SongAudioSection* audioSection() const { return audio_; }
  SongAudioPlayerBar* playerBar() const { return player_; }
  // The edit action: the lyrics editor, then the saved arrangement shown from its first line.
  QCoro::Task<> editLyrics();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void buildFailurePage();
  void buildBar();
  void listenToAudio();
  const SongSheet& base();
  void setSettingsButton();
  void showSong();
  void rebuild();
  void back();
  QCoro::Task<> loadPrefs();
  QCoro::Task<> resolveBody();
  void showRecordings(const QList<SongAudio>& recordings);
  void watchRecordings();
  void setEditButton();
  void placePlayer();

  foundation::ProviderContainer* container_;
  Song song_;
  std::function<void()> onClose_;
  QString source_;
  std::optional<SongSheet> base_;
  QString fallbackKey_;
  int semitones_ = 0;
  SongPrefs prefs_;
  bool prefsTouched_ = false;
  bool resolving_ = false;

  QStackedLayout* pages_ = nullptr;
  QWidget* loading_ = nullptr;
  QWidget* failure_ = nullptr;
  KitLabel* failureText_ = nullptr;
  SecondaryButton* retry_ = nullptr;
  SongSheetBody* body_ = nullptr;
  SongMetaHeader* header_ = nullptr;
  HalvorenAppBar* bar_ = nullptr;
  SongAudioSection* audio_ = nullptr;
  SongAudioPlayerBar* player_ = nullptr;
  bool playerShown_ = false;
  bool canEdit_ = false;
  bool recordingsWatched_ = false;
  foundation::ConsumerScope scope_;
  foundation::Lifetime lifetime_;
};

}  // namespace halvoren
