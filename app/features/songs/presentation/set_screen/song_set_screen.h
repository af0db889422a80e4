// SongSetScreen: one song set — its title with the service date and song count in the top bar, the Play
// button that opens the set viewer, the entries in order with the songs' numbers and keys, and, for those who
// may edit the set, the drag handles that reorder it, the entries' swipe actions, "Add songs", "Add a break"
// and the Edit button. Anyone who sees the set can send its link to a chat once the workspace's slug is known.
//
//   auto* screen = new SongSetScreen(container, 12, initialSet, [this] { clearSelection(); });  // in the pane
//   auto* page = new SongSetScreen(container, 12, std::nullopt);                     // as "/song-sets/detail"
//
// The cache shows at once and a refresh from the server starts after the first turn (pulling the list down,
// F5 and Retry run it again). A set the server no longer has shows "Set not found" for the rest of the
// screen's life. A drop shows the new order at once while it is saved; a refusal shows the cached order again with a toast.
// Keys: "song-set-screen", "song-set-list", "song-set-play", "song-set-add-songs", "song-set-add-break",
// "song-set-edit", "song-set-share", "song-set-not-found", "song-set-load-error", "song-set-retry",
// "song-set-loading", "song-set-empty". UI thread only; the container outlives the screen.
#pragma once

#include "app/features/songs/domain/song_set.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QPointF>
#include <QtWidgets/QWidget>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

class QScrollArea;
class QStackedLayout;
class QVBoxLayout;

namespace halvoren {

class HalvorenAppBar;
class KitLabel;
class PrimaryButton;
class PullToRefresh;
class SongSetDragHandle;
class SongSetRowActions;

class SongSetScreen : public QWidget {
  Q_OBJECT

 public:
  SongSetScreen(foundation::ProviderContainer& container, qint64 setId, std::optional<SongSet> initialSet,
                std::function<void()> onBack = {}, QWidget* parent = nullptr);
  ~SongSetScreen() override;

  qint64 setId() const { return setId_; }
  bool loaded() const { return loaded_; }
  bool notFound() const { return notFound_; }
  // The set drawn: the cached one, else the one the screen was opened with.
  std::optional<SongSet> shownSet() const;
  // The entries in the order drawn (the order being saved while a drop is saved).
  QList<SongSetItem> shownEntries() const;
  bool editable() const;
  // What the top bar shows.
  QString headerTitle() const { return headerTitle_; }
  std::optional<QString> headerSubtitle() const { return headerSubtitle_; }
  // The row widget of an entry, or null.
  QWidget* rowOf(qint64 entryId) const;

  QCoro::Task<> refresh();
  // What a drop of the entry at `oldIndex` before the entry at `newIndex` does (indexes of the shown list,
  // `newIndex` counted before the entry is taken out).
  void reorder(int oldIndex, int newIndex);
  void openViewer(qint64 entryId);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void buildStatePages();
  void buildListPage();
  void rebuild();
  void rebuildTopBar();
  void rebuildList();
  QWidget* buildPlayBlock(const SongSet& set, const QList<SongSetItem>& entries);
  QWidget* buildCard(const SongSet& set, const QList<SongSetItem>& entries);
  QWidget* buildSongRow(const SongSet& set, const SongSetItem& entry, int ordinal, int index, QWidget* card);
  QWidget* buildBreakRow(const SongSet& set, const SongSetItem& entry, int index, QWidget* card);
  void connectDragHandle(SongSetDragHandle* handle);
  QWidget* buildFooter(const SongSet& set, bool hasEntries);
  void applySideInsets();
  SongSetRowActions& actions();
  void back();
  void openFields();
  QCoro::Task<> saveOrder(QList<qint64> ids);
  void dragStarted(int index, QPointF globalPos);
  void dragMoved(int index, QPointF globalPos);
  void dragEnded(int index, QPointF globalPos);
  int dropIndexAt(QPointF globalPos) const;

  foundation::ProviderContainer* container_;
  foundation::ConsumerScope scope_;
  qint64 setId_;
  std::optional<SongSet> initialSet_;
  std::function<void()> onBack_;

  bool loaded_ = false;
  bool notFound_ = false;
  std::exception_ptr loadError_;
  std::optional<QList<qint64>> pendingOrder_;
  std::unique_ptr<SongSetRowActions> actions_;
  std::optional<SongSetDetail> detail_;
  std::optional<QString> workspaceSlug_;
  QString headerTitle_;
  std::optional<QString> headerSubtitle_;

  // The drag in progress: the entry's index, the place it would drop at, and a rebuild put off until the drop.
  std::optional<int> dragFrom_;
  int dragTo_ = 0;
  bool rebuildAfterDrag_ = false;

  HalvorenAppBar* bar_ = nullptr;
  QStackedLayout* pages_ = nullptr;
  KitLabel* notFoundText_ = nullptr;
  QWidget* failure_ = nullptr;
  KitLabel* failureText_ = nullptr;
  QWidget* loading_ = nullptr;
  QScrollArea* list_ = nullptr;
  PullToRefresh* listPull_ = nullptr;
  QWidget* listContent_ = nullptr;
  QWidget* listContentParent_ = nullptr;
  QVBoxLayout* contentColumn_ = nullptr;
  QVBoxLayout* cardLayout_ = nullptr;
  QWidget* card_ = nullptr;
  QList<QWidget*> rows_;
  foundation::Lifetime lifetime_;
};

// The area the set screen's background work is spawned under (the screen's source files share it).
extern const QString kSongSetArea;

}  // namespace halvoren
