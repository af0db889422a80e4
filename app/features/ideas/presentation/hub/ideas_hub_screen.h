// IdeasHubScreen: the entry screen of the ideas module: the public board (one folder's cards, filtered by
// scope and sorted) or, in the folder "Mine", the user's own submissions. The top bar holds the scope button,
// the "Suggest an idea" button and the folders bar; under "Mine" it says "Connecting…" while the list of
// "ideas" syncs. The rows are painted on the kit's virtual list "ideas-list" (IdeasHubRows): a card's vote
// pill votes from the list, a refused vote says why in a toast; Up and Down move the keyboard focus, Return,
// Enter or Space opens the focused row. Coming within 600 px of the list's end loads the next page (the kit's
// ListNearEnd); pulling the body down or F5 refreshes (counts, then the shown side).
//
//   IdeasHubScreenArgs args{.onBoardItemSelected = [this](const BoardItem& c) { select(c); }};
//   auto* hub = new IdeasHubScreen(container, std::move(args), this);
//   hub->setSelection(std::nullopt, 42);       // the pane shows card 42
//
// Without the callbacks opening pushes "/idea/board/<id>" (the card as extra), "/idea/<id>" (the submission)
// or "/idea/submit" on the app router. With a narrowing scope under "Mine" that matches nothing loaded, the hub
// fetches further pages on its own until one matches or none remain, once per list length. Keys:
// "ideas-hub", "ideas-suggest", "board-loading", "my-ideas-loading", "my-ideas-scope-loading",
// "ideas-load-failed", the empty views' keys of ideas_hub_rules.h. UI thread only.
#pragma once

#include "app/features/ideas/domain/board_filters.h"
#include "app/features/ideas/domain/board_item.h"
#include "app/features/ideas/domain/idea.h"
#include "app/features/ideas/domain/idea_pages.h"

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

class BoardScopeButton;
class HalvorenTopBar;
class IdeaFoldersBar;
class IdeasHubRows;
class ListKeyFocus;
class ListNearEnd;
class PullToRefresh;
class RebuiltScrollPage;
class VirtualListView;

struct IdeasHubScreenArgs {
  std::function<void(const Idea&)> onIdeaSelected;
  std::function<void(const BoardItem&)> onBoardItemSelected;
  std::function<void()> onCompose;
  std::optional<qint64> selectedIdeaId;
  std::optional<qint64> selectedBoardItemId;
};

class IdeasHubScreen : public QWidget {
  Q_OBJECT

 public:
  IdeasHubScreen(foundation::ProviderContainer& container, IdeasHubScreenArgs args,
                 QWidget* parent = nullptr);
  ~IdeasHubScreen() override;

  void setSelection(std::optional<qint64> ideaId, std::optional<qint64> boardItemId);
  // What a pull and F5 do: the indicator shows until the shown side is read again.
  void refresh();
  BoardFolder folder() const { return folder_; }
  // Rebuilds the body after the current change.
  void scheduleRender();
  VirtualListView* listView() const { return list_; }
  IdeasHubRows* rows() const { return rows_; }

 private:
  void buildBar(QWidget* languageFrom);
  QWidget* buildList(QWidget* host);
  void watchFilters();
  void showSyncing();
  void setFolderWatch();
  void render();
  void renderBoard();
  void renderMine();
  void showCentred(const QString& key, bool spinner, const QString& title = {}, const QString& text = {},
                   bool suggest = false, bool releasedIcon = false);
  void showBoardList(const QList<BoardItem>& cards, bool more);
  void showMineList(const QList<Idea>& ideas, bool more);
  void openCard(const BoardItem& card);
  void openIdea(const Idea& idea);
  void compose();
  void vote(qint64 itemId);
  void pullNextMinePage();
  void showRows(const QString& kind, QList<qint64> ids);
  void activate(const QString& key, const QString& part);
  bool sideHasMore() const;
  int sideItemCount() const;
  QCoro::Task<> loadNextPage();

  foundation::ConsumerScope scope_;
  std::unique_ptr<foundation::ConsumerScope> bodyScope_;
  IdeasHubScreenArgs args_;
  BoardFolder folder_ = BoardFolder::open;
  BoardScope scopeFilter_ = BoardScope::all;
  std::optional<BoardCounts> counts_;
  bool syncing_ = false;
  std::optional<bool> watchingMine_;
  foundation::AsyncValue<QList<BoardItem>> board_;
  foundation::AsyncValue<QList<Idea>> mine_;
  qsizetype lastAutoPullLength_ = -1;
  bool renderQueued_ = false;

  HalvorenTopBar* bar_ = nullptr;
  BoardScopeButton* scopeButton_ = nullptr;
  IdeaFoldersBar* folders_ = nullptr;
  QStackedLayout* pages_ = nullptr;
  PullToRefresh* pull_ = nullptr;
  RebuiltScrollPage* centred_ = nullptr;
  VirtualListView* list_ = nullptr;
  IdeasHubRows* rows_ = nullptr;
  ListNearEnd* nearEnd_ = nullptr;
  ListKeyFocus* focus_ = nullptr;
  // What the list shows now: "board" or "mine", and the cards or submissions in order.
  QString listKind_;
  QList<qint64> listIds_;
  QList<BoardItem> shownCards_;
  QList<Idea> shownIdeas_;
};

}  // namespace halvoren
