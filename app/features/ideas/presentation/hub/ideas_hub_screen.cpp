#include "app/features/ideas/presentation/hub/ideas_hub_screen.h"

#include "app/core/navigation/app_router.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/offline/list_sync_status.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/rebuilt_scroll_page.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/glass/glass_icon_button.h"
#include "app/core/ui/list/list_key_focus.h"
#include "app/core/ui/list/list_near_end.h"
#include "app/core/ui/list/list_row_overlay.h"
#include "app/core/ui/list/pull_to_refresh.h"
#include "app/core/ui/list/virtual_list_view.h"
#include "app/core/ui/toolbars/halvoren_top_bar.h"
#include "app/features/ideas/application/board_counts_provider.h"
#include "app/features/ideas/application/board_feed_controller.h"
#include "app/features/ideas/application/board_filters_providers.h"
#include "app/features/ideas/application/my_ideas_controller.h"
#include "app/features/ideas/presentation/hub/ideas_hub_controls.h"
#include "app/features/ideas/presentation/hub/ideas_hub_rows.h"
#include "app/features/ideas/presentation/hub/ideas_hub_rules.h"
#include "app/features/ideas/presentation/widgets/idea_vote_failure.h"
#include "app/features/ideas/presentation/widgets/ideas_glyphs.h"
#include "app/l10n/ideas_board_strings.h"
#include "app/l10n/ideas_strings.h"
#include "app/l10n/texts_locale.h"

#include "foundation/async/spawn.h"
#include "foundation/router/router.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QPainter>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QVBoxLayout>

#include <any>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kHubArea = u"[IdeasHub]"_s;
// How close to the end of the list a scroll asks for the next page.
constexpr int kLoadMoreDistance = 600;

class BigIcon : public QWidget {
 public:
  BigIcon(char32_t glyph, QWidget* parent) : QWidget(parent), glyph_(glyph) { setFixedSize(56, 56); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    paintIcon(p, QRectF(rect()), glyph_, 52, kitColors(this).labelTertiary);
  }

 private:
  char32_t glyph_;
};

KitLabel* centredLabel(const QString& text, TextStyle style, bool secondary, QWidget* parent) {
  auto* label = new KitLabel(text, style, labelColor(secondary), parent);
  label->setMaxLines(6);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  return label;
}

QCoro::Task<> voteFromList(std::shared_ptr<BoardFeedController> feed, qint64 itemId, QPointer<QWidget> hub) {
  std::exception_ptr failure;
  try {
    co_await feed->toggleVote(itemId);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure && hub) showAppToast(hub, ideaVoteFailureText(failure, IdeasBoardStrings::of(hub)));
}

QCoro::Task<> refreshSide(foundation::ProviderContainer* container, bool mine) {
  try {
    if (mine)
      co_await container->read(myIdeasControllerProvider.notifier())->refresh();
    else
      co_await container->read(boardFeedControllerProvider.notifier())->refresh();
  } catch (...) {
    // The feed shows its own failure.
  }
}

QCoro::Task<> pullMine(std::shared_ptr<MyIdeasController> mine, QPointer<IdeasHubScreen> hub) {
  try {
    co_await mine->loadMore();
  } catch (...) {
  }
  if (hub) hub->scheduleRender();
}

}  // namespace

IdeasHubScreen::IdeasHubScreen(foundation::ProviderContainer& container, IdeasHubScreenArgs args,
                               QWidget* parent)
    : QWidget(parent),
      scope_(container, this),
      args_(std::move(args)),
      board_(foundation::AsyncValue<QList<BoardItem>>::loading()),
      mine_(foundation::AsyncValue<QList<Idea>>::loading()) {
  setObjectName(u"ideas-hub"_s);
  setFocusPolicy(Qt::StrongFocus);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  buildBar(parent ? parent : this);
  column->addWidget(bar_);

  auto* pagesHost = new QWidget(this);
  pages_ = new QStackedLayout(pagesHost);
  centred_ = new RebuiltScrollPage({.maxWidth = 520, .margins = {24, 24, 24, 24}, .spacing = 12}, pagesHost);
  pages_->addWidget(centred_);
  pages_->addWidget(buildList(pagesHost));
  // Pulling the body or F5: the counts again, then the side shown; the indicator waits for that side.
  pull_ = new PullToRefresh(this);
  pull_->setBody(pagesHost);
  pull_->setShortcutScope(this);
  foundation::ProviderContainer* c = &container;
  QPointer<IdeasHubScreen> hub(this);
  pull_->setOnRefresh([hub, c] {
    bool mine = false;
    if (hub) {
      c->invalidate(boardCountsProvider);
      hub->lastAutoPullLength_ = -1;
      mine = hub->folder_ == BoardFolder::mine;
    }
    return refreshSide(c, mine);
  });
  column->addWidget(pull_, 1);
  watchFilters();
  render();
}

// The top bar: the scope button, "Suggest" and the folders under the title.
void IdeasHubScreen::buildBar(QWidget* languageFrom) {
  const IdeasBoardStrings t = IdeasBoardStrings::of(languageFrom);
  bar_ = new HalvorenTopBar(t.ideasBoardHubTitle(), this);
  bar_->setObjectName(u"ideas-top-bar"_s);
  foundation::ProviderContainer* c = &scope_.container();
  QPointer<IdeasHubScreen> self(this);
  scopeButton_ = new BoardScopeButton([c, self] {
    if (self) showIdeaFilterSheet(*c, self);
  });
  bar_->setLeading(scopeButton_);
  auto* suggest = new GlassIconButton(IdeasGlyphs::plus, t.ideasBoardSuggest());
  suggest->setObjectName(u"ideas-suggest"_s);
  suggest->setOnTap([self] {
    if (self) self->compose();
  });
  bar_->setTrailing(suggest);
  folders_ = new IdeaFoldersBar(
      [c](BoardFolder folder) { c->read(selectedBoardFolderProvider.notifier())->setState(folder); });
  bar_->setBottom(folders_);
}

// The painted list with its spinner row, its keyboard focus and the trigger of its next page.
QWidget* IdeasHubScreen::buildList(QWidget* host) {
  list_ = new VirtualListView(host);
  list_->setObjectName(u"ideas-list"_s);
  list_->setPadding(QMarginsF(0, 0, 0, 16));
  rows_ = new IdeasHubRows(this);
  list_->setModel(rows_);
  auto* more = new Spinner(list_->viewport());
  more->setObjectName(u"ideas-list-more"_s);
  more->resize(24, 24);
  new ListRowOverlay(list_, more, IdeasHubRows::moreKey());
  connect(list_, &VirtualListView::rowClicked, this,
          [this](const QString& key, const QString& part) { activate(key, part); });
  focus_ = new ListKeyFocus(list_, {.takesFocus = [this](int index) { return index < rows_->rows().size(); },
                                    .changed = [this](const QString& key) { rows_->setFocusKey(key); },
                                    .activate = [this](const QString& key) { activate(key, {}); }});
  // The list and its trigger end with the screen, so they never reach a screen that is gone.
  nearEnd_ = new ListNearEnd(list_,
                             {.hasMore = [this] { return sideHasMore(); },
                              .loadMore = [this] { return loadNextPage(); },
                              .itemCount = [this] { return sideItemCount(); }},
                             kLoadMoreDistance);
  return list_;
}

// The scope, sort, counts, sync state and folder the body follows.
void IdeasHubScreen::watchFilters() {
  scope_.watch(selectedBoardScopeProvider, [this](BoardScope scope) {
    scopeFilter_ = scope;
    scopeButton_->setScope(scope);
    scheduleRender();
  });
  scope_.watch(selectedBoardSortProvider, [](BoardSort) {});
  scope_.watch(boardCountsProvider, [this](const foundation::AsyncValue<BoardCounts>& v) {
    if (const BoardCounts* counts = v.valueOrNull(); counts && !v.hasError())
      counts_ = *counts;
    else if (!v.isLoading())
      counts_.reset();
    folders_->setState(folder_, counts_);
  });
  scope_.watch(listSyncStatusProvider(QString::fromUtf16(kMyIdeasListKey)), [this](const SyncStatus& status) {
    syncing_ = status.phase != SyncPhase::idle;
    showSyncing();
  });
  scope_.watch(selectedBoardFolderProvider, [this](BoardFolder folder) {
    folder_ = folder;
    folders_->setState(folder_, counts_);
    showSyncing();
    setFolderWatch();
    scheduleRender();
  });
}

// "Connecting…" under the title while the user's own submissions sync.
void IdeasHubScreen::showSyncing() {
  bar_->setSubtitle(folder_ == BoardFolder::mine && syncing_
                        ? std::optional<QString>(IdeasBoardStrings::of(this).ideasBoardConnecting())
                        : std::nullopt);
}

IdeasHubScreen::~IdeasHubScreen() = default;

void IdeasHubScreen::setFolderWatch() {
  const bool mine = folder_ == BoardFolder::mine;
  if (watchingMine_ && *watchingMine_ == mine) return;
  watchingMine_ = mine;
  // The side not shown is let go: leaving the board disposes the feed, leaving "Mine" its sync loop.
  bodyScope_ = std::make_unique<foundation::ConsumerScope>(scope_.container(), this);
  if (mine) {
    bodyScope_->watch(myIdeasControllerProvider, [this](const foundation::AsyncValue<QList<Idea>>& v) {
      mine_ = v;
      scheduleRender();
    });
  } else {
    bodyScope_->watch(boardFeedControllerProvider, [this](const foundation::AsyncValue<QList<BoardItem>>& v) {
      board_ = v;
      scheduleRender();
    });
  }
}

void IdeasHubScreen::setSelection(std::optional<qint64> ideaId, std::optional<qint64> boardItemId) {
  args_.selectedIdeaId = ideaId;
  args_.selectedBoardItemId = boardItemId;
  QList<IdeasHubRows::Row> rows = rows_->rows();
  for (IdeasHubRows::Row& row : rows) {
    row.selected = (boardItemId && row.key == IdeasHubRows::boardKeyOf(*boardItemId)) ||
                   (ideaId && row.key == IdeasHubRows::ideaKeyOf(*ideaId));
  }
  rows_->setRows(std::move(rows), rows_->rowCount() > rows_->rows().size());
}

void IdeasHubScreen::scheduleRender() {
  // State changes arrive from inside taps and awaits; the rows are rebuilt after them.
  if (renderQueued_) return;
  renderQueued_ = true;
  QPointer<IdeasHubScreen> self(this);
  QTimer::singleShot(0, this, [self] {
    if (!self) return;
    self->renderQueued_ = false;
    self->render();
  });
}

void IdeasHubScreen::render() {
  if (folder_ == BoardFolder::mine)
    renderMine();
  else
    renderBoard();
}

void IdeasHubScreen::renderBoard() {
  const IdeasBoardStrings t = IdeasBoardStrings::of(this);
  const QList<BoardItem>* cards = board_.valueOrNull();
  if (!cards) {
    if (board_.hasError() && !board_.isLoading())
      showCentred(u"ideas-load-failed"_s, false, QString(), t.ideasBoardLoadFailed());
    else
      showCentred(u"board-loading"_s, true);
    return;
  }
  if (cards->isEmpty() && !board_.isLoading()) {
    const HubEmptyView empty = boardEmptyView(folder_, t);
    showCentred(empty.key, false, empty.title, empty.text, empty.suggestButton, empty.releasedIcon);
    return;
  }
  const bool more = scope_.read(boardFeedControllerProvider.notifier())->hasMore();
  showBoardList(*cards, more);
}

void IdeasHubScreen::renderMine() {
  const IdeasBoardStrings t = IdeasBoardStrings::of(this);
  if (mine_.isLoading()) {
    showCentred(u"my-ideas-loading"_s, true);
    return;
  }
  const QList<Idea>* ideas = mine_.valueOrNull();
  if (!ideas) {
    showCentred(u"ideas-load-failed"_s, false, QString(), t.ideasBoardLoadFailed());
    return;
  }
  const bool more = scope_.read(myIdeasControllerProvider.notifier())->hasMore();
  const QList<Idea> kept = mineForScope(*ideas, scopeFilter_);
  if (kept.isEmpty() && more) {
    showCentred(u"my-ideas-scope-loading"_s, true);
    if (ideas->size() != lastAutoPullLength_) {
      lastAutoPullLength_ = ideas->size();
      pullNextMinePage();
    }
    return;
  }
  if (kept.isEmpty()) {
    const HubEmptyView empty = mineEmptyView(scopeFilter_, !ideas->isEmpty(), t);
    showCentred(empty.key, false, empty.title, empty.text);
    return;
  }
  showMineList(kept, more);
}

void IdeasHubScreen::pullNextMinePage() {
  // After the current frame, and only while the hub is still there.
  QPointer<IdeasHubScreen> self(this);
  QTimer::singleShot(0, this, [self] {
    if (!self || self->folder_ != BoardFolder::mine) return;
    foundation::spawn(pullMine(self->scope_.read(myIdeasControllerProvider.notifier()), self), kHubArea);
  });
}

void IdeasHubScreen::showCentred(const QString& key, bool spinner, const QString& title, const QString& text,
                                 bool suggest, bool releasedIcon) {
  listKind_.clear();
  listIds_.clear();
  shownCards_.clear();
  shownIdeas_.clear();
  const ScrollPage page = centred_->begin(/*centred=*/true);
  auto* box = new QWidget(page.column);
  box->setObjectName(key);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  if (spinner) {
    column->addWidget(new Spinner(box), 0, Qt::AlignHCenter);
  } else {
    if (!title.isEmpty()) {
      column->addWidget(new BigIcon(releasedIcon ? IdeasGlyphs::rocketLaunch : IdeasGlyphs::lightbulb, box),
                        0, Qt::AlignHCenter);
      column->addWidget(centredLabel(title, TextStyles::headline, false, box));
    }
    column->addWidget(centredLabel(text, TextStyles::callout, true, box));
    if (suggest) {
      auto* button = new PrimaryButton(IdeasBoardStrings::of(this).ideasBoardSuggest(), box);
      button->setObjectName(key + u"-suggest"_s);
      QPointer<IdeasHubScreen> self(this);
      button->setOnTap([self] {
        if (self) self->compose();
      });
      column->addSpacing(6);
      column->addWidget(button);
    }
  }
  page.layout->addWidget(box);
  centred_->end();
  pages_->setCurrentWidget(centred_);
}

void IdeasHubScreen::showBoardList(const QList<BoardItem>& cards, bool more) {
  const IdeasBoardStrings t = IdeasBoardStrings::of(this);
  const QString locale = textsLocaleName(this);
  QList<IdeasHubRows::Row> rows;
  QList<qint64> ids;
  rows.reserve(cards.size());
  for (const BoardItem& card : cards) {
    ids.append(card.id);
    rows.append({.key = IdeasHubRows::boardKeyOf(card.id),
                 .type = card.type,
                 .title = card.title,
                 .details = boardRowDetails(card, t, locale),
                 .vote = IdeasHubRows::Vote{card.voteCount, card.votedByMe, card.isVotingOpen()},
                 .selected = args_.selectedBoardItemId && card.id == *args_.selectedBoardItemId});
  }
  shownCards_ = cards;
  shownIdeas_.clear();
  rows_->setRows(std::move(rows), more);
  showRows(u"board"_s, std::move(ids));
}

void IdeasHubScreen::showMineList(const QList<Idea>& ideas, bool more) {
  const IdeasBoardStrings t = IdeasBoardStrings::of(this);
  const IdeasStrings counts = IdeasStrings::of(this);
  const QString locale = textsLocaleName(this);
  QList<IdeasHubRows::Row> rows;
  QList<qint64> ids;
  rows.reserve(ideas.size());
  for (const Idea& idea : ideas) {
    ids.append(idea.id);
    rows.append({.key = IdeasHubRows::ideaKeyOf(idea.id),
                 .type = idea.type,
                 .title = idea.title,
                 .details = ideaRowDetails(idea, counts, locale),
                 .status = ideaStatusView(idea.status, t),
                 .selected = args_.selectedIdeaId && idea.id == *args_.selectedIdeaId});
  }
  shownIdeas_ = ideas;
  shownCards_.clear();
  rows_->setRows(std::move(rows), more);
  showRows(u"mine"_s, std::move(ids));
}

void IdeasHubScreen::showRows(const QString& kind, QList<qint64> ids) {
  const bool fresh = listKind_ != kind;
  listKind_ = kind;
  listIds_ = std::move(ids);
  focus_->dropIfGone();
  pages_->setCurrentWidget(list_);
  // The other side's list, or the list after a centred state, starts at its top.
  if (fresh) list_->jumpToOffset(0);
  nearEnd_->check();
}

void IdeasHubScreen::activate(const QString& key, const QString& part) {
  if (key == IdeasHubRows::moreKey()) return;
  focus_->setKey(key);
  for (const BoardItem& card : shownCards_) {
    if (IdeasHubRows::boardKeyOf(card.id) != key) continue;
    if (part == IdeasHubRows::voteKeyOf(card.id)) return vote(card.id);
    return openCard(card);
  }
  for (const Idea& idea : shownIdeas_)
    if (IdeasHubRows::ideaKeyOf(idea.id) == key) return openIdea(idea);
}

bool IdeasHubScreen::sideHasMore() const {
  if (pages_->currentWidget() != list_ || listKind_.isEmpty()) return false;
  if (folder_ == BoardFolder::mine) {
    const std::shared_ptr<MyIdeasController> mine = scope_.read(myIdeasControllerProvider.notifier());
    return mine->hasMore() && !mine->isLoadingMore();
  }
  const std::shared_ptr<BoardFeedController> feed = scope_.read(boardFeedControllerProvider.notifier());
  return feed->hasMore() && !feed->isLoadingMore();
}

int IdeasHubScreen::sideItemCount() const {
  if (folder_ == BoardFolder::mine) return mine_.valueOrNull() ? int(mine_.valueOrNull()->size()) : 0;
  return board_.valueOrNull() ? int(board_.valueOrNull()->size()) : 0;
}

QCoro::Task<> IdeasHubScreen::loadNextPage() {
  if (folder_ == BoardFolder::mine)
    return pullMine(scope_.read(myIdeasControllerProvider.notifier()), QPointer<IdeasHubScreen>(this));
  return scope_.read(boardFeedControllerProvider.notifier())->loadMore();
}

void IdeasHubScreen::refresh() { pull_->refresh(); }

void IdeasHubScreen::openCard(const BoardItem& card) {
  if (args_.onBoardItemSelected) {
    args_.onBoardItemSelected(card);
    return;
  }
  std::shared_ptr<foundation::Router> router = scope_.read(appRouterProvider);
  if (router)
    foundation::spawn(
        router->push(AppRoutes::boardItemDetailPath(card.id), std::make_shared<const BoardItem>(card)),
        kHubArea);
}

void IdeasHubScreen::openIdea(const Idea& idea) {
  if (args_.onIdeaSelected) {
    args_.onIdeaSelected(idea);
    return;
  }
  std::shared_ptr<foundation::Router> router = scope_.read(appRouterProvider);
  if (router)
    foundation::spawn(router->push(AppRoutes::ideaDetailPath(idea.id), std::make_shared<const Idea>(idea)),
                      kHubArea);
}

void IdeasHubScreen::compose() {
  if (args_.onCompose) {
    args_.onCompose();
    return;
  }
  std::shared_ptr<foundation::Router> router = scope_.read(appRouterProvider);
  if (router) foundation::spawn(router->push(u"/idea/submit"_s), kHubArea);
}

void IdeasHubScreen::vote(qint64 itemId) {
  foundation::spawn(
      voteFromList(scope_.read(boardFeedControllerProvider.notifier()), itemId, QPointer<QWidget>(this)),
      kHubArea);
}

}  // namespace halvoren
