// SongSetViewerPage: one song of the set viewer: the entry's song opened (downloaded copy or server), its
// chord sheet in the set's key moved by the viewer's extra semitones, the header with the key and the note
// on the original key, and the song's recordings after the sheet.
//
//   auto* page = new SongSetViewerPage(container, item, {.prefs = prefs, .padding = insets});
//   page->setOnKey([](std::optional<QString> key) { … });
//   page->setOnAudioIds([](QList<qint64> ids) { … });
//
// A song that cannot be opened says so with "Try again" (key "song-set-page-retry"). UI thread only; the
// container outlives the page.
#pragma once

#include "app/features/songs/domain/sheet/song_sheet.h"
#include "app/features/songs/domain/song.h"
#include "app/features/songs/domain/song_prefs.h"
#include "app/features/songs/domain/song_set.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"

#include <QtCore/QMargins>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class QStackedLayout;

namespace halvoren {

class KitLabel;
class SongAudioSection;
class SongMetaHeader;
class SongSheetBody;

struct SongSetViewerPageInputs {
  SongPrefs prefs = SongPrefs::defaults();
  QMargins padding;
  int semitones = 0;
};

class SongSetViewerPage : public QWidget {
  Q_OBJECT

 public:
  SongSetViewerPage(foundation::ProviderContainer& container, SongSetItem item,
                    SongSetViewerPageInputs inputs, QWidget* parent = nullptr);
  ~SongSetViewerPage() override;

  void setOnKey(std::function<void(std::optional<QString>)> onKey) { onKey_ = std::move(onKey); }
  void setOnAudioIds(std::function<void(QList<qint64>)> onAudioIds) { onAudioIds_ = std::move(onAudioIds); }
  void setInputs(SongSetViewerPageInputs inputs);
  // The entry changed in the cache: the same entry and song render again, another one loads afresh.
  void setItem(SongSetItem item);

  const SongSetItem& item() const { return item_; }
  SongSheetBody* sheetBody() const { return body_; }
  SongMetaHeader* header() const { return header_; }
  SongAudioSection* audioSection() const { return audio_; }
  // The key label of the header ("D · from the set", "—").
  QString keyLabel() const;
  std::optional<QString> originalNote() const;
  QCoro::Task<> load();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void render();
  void showRecordings(const QList<SongAudio>& recordings);
  std::optional<QString> arrangementKey() const;
  std::optional<int> setDistance() const;

  foundation::ProviderContainer* container_;
  foundation::ConsumerScope scope_;
  SongSetItem item_;
  SongSetViewerPageInputs inputs_;
  std::function<void(std::optional<QString>)> onKey_;
  std::function<void(QList<qint64>)> onAudioIds_;
  bool loading_ = false;
  bool failed_ = false;
  std::optional<Song> song_;
  std::optional<SongSheet> parsed_;
  std::optional<SongSheet> rendered_;
  bool recordingsWatched_ = false;

  QStackedLayout* pages_ = nullptr;
  QWidget* spinnerPage_ = nullptr;
  QWidget* failurePage_ = nullptr;
  KitLabel* failureText_ = nullptr;
  SongSheetBody* body_ = nullptr;
  SongMetaHeader* header_ = nullptr;
  SongAudioSection* audio_ = nullptr;
  foundation::Lifetime lifetime_;
};

}  // namespace halvoren
