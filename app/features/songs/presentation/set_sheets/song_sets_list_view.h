// SongSetsListView: the sets tab of the songs list: the sets the user may see, narrowed by the scope (all,
// mine, shared) and the screen's search text, newest first, with loading, failure and empty states. Its
// first showing starts a refresh of the cached list; pulling the view down or F5 refreshes again.
//
//   SongSetsListView::Options o;
//   o.query = search.text();
//   o.header = searchRow;                             // shown above the sets, not in the empty state
//   o.onOpen = [this](const SongSet& set) { pane->select(set); };   // none: the row pushes the set's page
//   o.onCreate = [this] { spawn(createSet(), kArea); };
//   auto* sets = new SongSetsListView(container, o, this);
//   sets->setQuery(u"east"_s);
//
// A row taps through onOpen when given, else pushes "/song-sets/detail?id=<id>" with the set as the route's
// extra. Keys: "song-sets-list" (rows "song-set-row-<id>"), "song-sets-loading", "song-sets-load-error",
// "song-sets-empty", "song-sets-empty-filtered", "song-sets-new". UI thread only; the container outlives
// the view.
#pragma once

#include "app/features/songs/domain/song_set.h"

#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"
#include "foundation/reactive/async_value.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <optional>

class QStackedLayout;

namespace halvoren {

class VirtualListView;
class SongSetRows;

class SongSetsListView : public QWidget {
  Q_OBJECT

 public:
  struct Options {
    QString query;
    QWidget* header = nullptr;  // taken over by the view
    std::function<void(const SongSet&)> onOpen;
    std::optional<qint64> selectedSetId;
    double topInset = 0;
    double bottomInset = 0;
    std::function<void()> onCreate;
  };
  enum class State { loading, error, empty, list };

  SongSetsListView(foundation::ProviderContainer& container, Options options, QWidget* parent = nullptr);
  ~SongSetsListView() override;

  void setQuery(const QString& query);
  void setSelectedSetId(std::optional<qint64> id);
  // The scope is not `all` or the trimmed query is not empty.
  bool filtered() const;
  State state() const { return state_; }
  const QList<SongSet>& sets() const { return sets_; }
  VirtualListView* list() const { return list_; }

  // Reads the sets from the server again; completes when the refresh is over.
  QCoro::Task<> refresh();

 private:
  void buildStatePages();
  void buildListPage();
  void watchQuery();
  void render(const foundation::AsyncValue<QList<SongSet>>& value);
  void open(const QString& key);

  foundation::ConsumerScope scope_;
  std::unique_ptr<foundation::ConsumerScope> queryScope_;
  Options options_;
  SongSetScope scopeValue_ = SongSetScope::all;
  State state_ = State::loading;
  QList<SongSet> sets_;
  std::unique_ptr<SongSetRows> rows_;
  QStackedLayout* stack_ = nullptr;
  QWidget* listPage_ = nullptr;
  VirtualListView* list_ = nullptr;
  QWidget* loading_ = nullptr;
  QWidget* error_ = nullptr;
  QWidget* empty_ = nullptr;
  QWidget* emptyFiltered_ = nullptr;
};

// Opens the sheet that picks which sets the list shows ("All", "Mine", "Shared"); picking one sets the
// scope and closes it. Keys: "song-sets-scope-all", "song-sets-scope-mine", "song-sets-scope-shared".
QCoro::Task<> showSongSetsScopeSheet(QWidget* context, foundation::ProviderContainer* container);

}  // namespace halvoren
