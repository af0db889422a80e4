// IdeasHubScreen: the entry screen of the ideas module: the public board (one folder's cards, filtered by
// scope and sorted) or, in the folder "Mine", the user's own submissions. The top bar holds the scope button,
// the "Suggest an idea" button and the folders bar; under "Mine" it says "Connecting…" while the list of
// "ideas" syncs. A card's vote pill votes from the list; a refused vote says why in a toast. Scrolling near
// the end loads the next page; pulling the body down or F5 refreshes (counts, then the shown side).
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

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"
#include "foundation/reactive/async_value.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <optional>

class QStackedLayout;
class QVBoxLayout;
class QScrollArea;

namespace halvoren {

class BoardScopeButton;
class HalvorenTopBar;
class IdeaFoldersBar;
class PullToRefresh;
class RebuiltScrollPage;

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

 private:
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
  void onScrolled();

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
  QScrollArea* listArea_ = nullptr;
  QVBoxLayout* listLayout_ = nullptr;
  QWidget* listColumn_ = nullptr;
  // What the list shows now: "board" or "mine", and the ids in order, so that a vote updates rows in place.
  QString listKind_;
  QList<qint64> listIds_;
  bool listHasMoreRow_ = false;
};

}  // namespace halvoren
