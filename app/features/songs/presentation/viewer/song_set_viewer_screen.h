// SongSetViewerScreen: a song set played through page by page during a service: one page per song that can
// be opened (its chord sheet in the set's key) and per break or other entry, with the pager and, until the
// user first moves, the swipe hint; the song in front can be moved by semitones and the view settings
// changed; its recordings play with the player bar over the page.
//
//   auto* viewer = new SongSetViewerScreen(container, 12, 3, set);   // "/song-sets/play?id=12&index=3"
//
// The set comes from the cache and is refreshed from the server once; a set the server reports missing says
// so. Moving off a page stops its recording; closing stops any recording of the set. Swipes (a horizontal
// drag), the arrows and the Left/Right keys move between pages; through the arrows the pages slide over
// 260 ms (song_set_page_slide.h). Keys: "song-set-pager" (the page stack),
// "song-set-viewer-empty", "song-set-viewer-settings". UI thread only; the container outlives the screen.
#pragma once

#include "app/features/songs/domain/song_prefs.h"
#include "app/features/songs/domain/song_set.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"

#include <QtCore/QHash>
#include <QtCore/QPointF>
#include <QtWidgets/QWidget>

#include <optional>

class QStackedWidget;

namespace halvoren {

class HalvorenAppBar;
class KitLabel;
class SongAudioPlayerBar;
class SongSetPager;
class SongSetSwipeHint;
class SongSetViewerPage;

class SongSetViewerScreen : public QWidget {
  Q_OBJECT

 public:
  SongSetViewerScreen(foundation::ProviderContainer& container, qint64 setId, int startIndex,
                      std::optional<SongSet> set = std::nullopt, QWidget* parent = nullptr);
  ~SongSetViewerScreen() override;

  const QList<SongSetItem>& pages() const { return pages_; }
  // The page shown: the page index clamped to the pages.
  int currentIndex() const;
  QString title() const;
  QString subtitle() const;
  void goTo(int index);
  int semitonesFor(qint64 itemId) const { return semitones_.value(itemId); }
  void setSemitones(qint64 itemId, int semitones);
  void applyPrefs(const SongPrefs& prefs);
  void openSettings();
  // The key the settings sheet shows for `semitones` over the current entry.
  QString keyLabelFor(int semitones) const;
  SongSetViewerPage* currentPage() const;
  SongSetPager* pager() const { return pager_; }
  SongSetSwipeHint* swipeHint() const { return hint_; }
  bool refreshed() const { return refreshed_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildStatePages();
  void watchSources();
  void setDetail(std::optional<SongSetDetail> detail);
  void rebuild();
  void showCurrent();
  void changePage(int index);
  // goTo through the pager's arrows: the pages slide.
  void slideTo(int index);
  void layOut();
  void updatePageInputs();
  void back();
  QMargins pageInsets() const;
  QCoro::Task<> refresh();
  QCoro::Task<> loadPrefs();
  QWidget* pageFor(const SongSetItem& item);

  foundation::ProviderContainer* container_;
  foundation::ConsumerScope scope_;
  qint64 setId_;
  int index_ = 0;
  std::optional<SongSet> givenSet_;
  std::optional<SongSetDetail> detail_;
  bool detailKnown_ = false;
  QList<SongSetItem> pages_;
  SongPrefs prefs_ = SongPrefs::defaults();
  bool prefsTouched_ = false;
  QHash<qint64, int> semitones_;
  QHash<qint64, QString> keys_;
  QHash<qint64, QList<qint64>> audioIds_;
  bool refreshed_ = false;
  bool notFound_ = false;
  bool playerShown_ = false;
  bool hintSeen_ = false;
  std::optional<QPointF> dragStart_;

  HalvorenAppBar* bar_ = nullptr;
  QStackedWidget* stack_ = nullptr;
  QHash<qint64, QWidget*> built_;
  QWidget* empty_ = nullptr;
  KitLabel* emptyText_ = nullptr;
  QWidget* spinner_ = nullptr;
  SongAudioPlayerBar* player_ = nullptr;
  SongSetPager* pager_ = nullptr;
  SongSetSwipeHint* hint_ = nullptr;
  foundation::Lifetime lifetime_;
};

}  // namespace halvoren
