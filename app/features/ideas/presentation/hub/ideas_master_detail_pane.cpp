#include "app/features/ideas/presentation/hub/ideas_master_detail_pane.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/panes/pane_navigator_host.h"
#include "app/core/navigation/panes/pane_route_table.h"
#include "app/core/navigation/panes/pane_width_handover.h"
#include "app/core/responsive/adaptive_two_pane.h"
#include "app/core/responsive/empty_detail_pane.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/features/home/domain/module_id.h"
#include "app/features/ideas/application/board_feed_controller.h"
#include "app/features/ideas/application/board_item_detail_controller.h"
#include "app/features/ideas/application/idea_detail_controller.h"
#include "app/features/ideas/application/my_ideas_controller.h"
#include "app/features/ideas/presentation/hub/ideas_hub_screen.h"
#include "app/features/ideas/presentation/widgets/ideas_glyphs.h"
#include "app/l10n/ideas_board_strings.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

#include <any>
#include <memory>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kIdeasMasterWidth = 360;
constexpr int kIdeasModuleMaxWidth = 880;
constexpr int kIdeasEmptyButtonWidth = 480;
const QString kIdeasEmptyKey = u"idea-pane-empty"_s;

}  // namespace

IdeasMasterDetailPane::IdeasMasterDetailPane(foundation::ProviderContainer& container, bool isActive,
                                             QWidget* parent)
    : QWidget(parent), scope_(container, this), pages_(this) {
  pages_.setActive(isActive);
  setObjectName(u"ideas-pane"_s);

  single_ = new IdeasHubScreen(container, {}, pages_.narrowPage());
  pages_.setNarrowScreen(single_, kIdeasModuleMaxWidth);

  QPointer<IdeasMasterDetailPane> self(this);
  IdeasHubScreenArgs args;
  args.onBoardItemSelected = [self](const BoardItem& card) {
    if (self) self->selectCard(card);
  };
  args.onIdeaSelected = [self](const Idea& idea) {
    if (self) self->selectIdea(idea);
  };
  args.onCompose = [self] {
    if (self) self->compose();
  };
  master_ = new IdeasHubScreen(container, std::move(args), pages_.framePage());
  master_->setObjectName(u"ideas-pane-hub"_s);
  pages_.setMaster(master_, paneFrameOptions(this, u"idea-pane"_s, kIdeasMasterWidth, pages_.active()));
  rebuildDetail();
  pages_.followWidth();
  pages_.handOverAcrossWidth(
      container, paneWidthHandoverHooks(this, &IdeasMasterDetailPane::openItemPage,
                                        &IdeasMasterDetailPane::adoptPage, &IdeasMasterDetailPane::clear));
  scope_.watch(boardFeedControllerProvider,
               [this](const foundation::AsyncValue<QList<BoardItem>>& value) { onBoard(value); });
  scope_.watch(myIdeasControllerProvider,
               [this](const foundation::AsyncValue<QList<Idea>>& value) { onMine(value); });
}

void IdeasMasterDetailPane::onBoard(const foundation::AsyncValue<QList<BoardItem>>& value) {
  const QList<BoardItem>* cards = value.valueOrNull();
  if (!selectedItem_ || !cards) return;
  for (const BoardItem& card : *cards) {
    if (card.id != selectedItem_->id) continue;
    // The votes in the board are the detail's own echo: they change nothing to read.
    BoardItem compared = card;
    compared.voteCount = selectedItem_->voteCount;
    compared.votedByMe = selectedItem_->votedByMe;
    const bool changed = compared != *selectedItem_;
    selectedItem_ = card;
    if (changed) scope_.container().invalidate(boardItemDetailControllerProvider(card.id));
    return;
  }
}

void IdeasMasterDetailPane::onMine(const foundation::AsyncValue<QList<Idea>>& value) {
  const QList<Idea>* ideas = value.valueOrNull();
  if (!selectedIdea_ || !ideas) return;
  for (const Idea& idea : *ideas) {
    if (idea.id != selectedIdea_->id || idea == *selectedIdea_) continue;
    selectedIdea_ = idea;
    scope_.container().invalidate(ideaDetailControllerProvider(idea.id));
    return;
  }
}

IdeasMasterDetailPane::~IdeasMasterDetailPane() = default;

void IdeasMasterDetailPane::applyInputs(const HomePaneInputs& inputs) { pages_.setActive(inputs.active); }

std::optional<PaneItemPage> IdeasMasterDetailPane::openItemPage() const {
  // The pages a narrow window's rows open, with the same extras.
  if (selectedItem_) {
    return PaneItemPage{AppRoutes::boardItemDetailPath(selectedItem_->id),
                        std::any(std::make_shared<const BoardItem>(*selectedItem_))};
  }
  if (selectedIdea_) {
    return PaneItemPage{AppRoutes::ideaDetailPath(selectedIdea_->id),
                        std::any(std::make_shared<const Idea>(*selectedIdea_))};
  }
  return std::nullopt;
}

bool IdeasMasterDetailPane::adoptPage(const foundation::RouteState& page) {
  if (const auto* card = page.extraAs<std::shared_ptr<const BoardItem>>();
      card && *card && page.path == AppRoutes::boardItemDetailPath((*card)->id)) {
    selectCard(**card);
    return true;
  }
  if (const auto* idea = page.extraAs<std::shared_ptr<const Idea>>();
      idea && *idea && page.path == AppRoutes::ideaDetailPath((*idea)->id)) {
    selectIdea(**idea);
    return true;
  }
  return false;
}

std::optional<qint64> IdeasMasterDetailPane::selectedItemId() const {
  if (selectedItem_) return selectedItem_->id;
  return std::nullopt;
}

std::optional<qint64> IdeasMasterDetailPane::selectedIdeaId() const {
  if (selectedIdea_) return selectedIdea_->id;
  return std::nullopt;
}

void IdeasMasterDetailPane::selectCard(const BoardItem& card) {
  selectedItem_ = card;
  selectedIdea_.reset();
  composing_ = false;
  rebuildDetail();
}

void IdeasMasterDetailPane::selectIdea(const Idea& idea) {
  selectedIdea_ = idea;
  selectedItem_.reset();
  composing_ = false;
  rebuildDetail();
}

void IdeasMasterDetailPane::compose() {
  composing_ = true;
  selectedItem_.reset();
  selectedIdea_.reset();
  rebuildDetail();
}

void IdeasMasterDetailPane::clear() {
  selectedItem_.reset();
  selectedIdea_.reset();
  composing_ = false;
  rebuildDetail();
  pages_.expand();
}

void IdeasMasterDetailPane::toggleCollapsed() { pages_.toggleCollapsed(); }

void IdeasMasterDetailPane::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  pages_.followWidth();
}

QString IdeasMasterDetailPane::paneKey() const {
  if (composing_) return u"idea-pane-submit"_s;
  if (selectedItem_) return u"idea-pane-board-"_s + QString::number(selectedItem_->id);
  if (selectedIdea_) return u"idea-pane-idea-"_s + QString::number(selectedIdea_->id);
  return kIdeasEmptyKey;
}

QWidget* IdeasMasterDetailPane::buildRoot() {
  const PaneRouteList routes = scope_.read(ideaPaneRoutesProvider);
  QWidget* root = nullptr;
  if (routes) {
    if (composing_) {
      root = buildPaneRoute(*routes, u"/idea/submit"_s, {});
      if (root) root->setObjectName(u"idea-submit-pane"_s);
    } else if (selectedItem_) {
      root = buildPaneRoute(*routes, AppRoutes::boardItemDetailPath(selectedItem_->id),
                            std::any(std::make_shared<const BoardItem>(*selectedItem_)));
    } else if (selectedIdea_) {
      root = buildPaneRoute(*routes, AppRoutes::ideaDetailPath(selectedIdea_->id),
                            std::any(std::make_shared<const Idea>(*selectedIdea_)));
    }
  }
  if (root) {
    root->setParent(pages_.frame().detail());
    return root;
  }
  // Nothing chosen, or no screen for it in this build: the placeholder.
  const IdeasBoardStrings t = IdeasBoardStrings::of(this);
  auto* suggest = new PrimaryButton(t.ideasBoardSuggest());
  suggest->setObjectName(u"idea-pane-empty-suggest"_s);
  suggest->setMaximumWidth(kIdeasEmptyButtonWidth);
  QPointer<IdeasMasterDetailPane> self(this);
  suggest->setOnTap([self] {
    if (self) self->compose();
  });
  auto* empty =
      new EmptyDetailPane(IdeasGlyphs::lightbulb, t.ideasBoardSelectIdea(), suggest, pages_.frame().detail());
  empty->setObjectName(kIdeasEmptyKey);
  return empty;
}

void IdeasMasterDetailPane::rebuildDetail() {
  // A new host for every slot key: the pages pushed over the old root leave with it.
  const QString key = paneKey();
  QWidget* root = buildRoot();
  const bool hasDetail = key != kIdeasEmptyKey;
  QPointer<IdeasMasterDetailPane> self(this);
  hostKey_ = key;
  pages_.showDetail({.root = root,
                     .name = key == kIdeasEmptyKey ? u"idea-pane-empty-host"_s : key,
                     .elevateRoot = false,
                     .hasDetail = hasDetail,
                     .collapsible = hasDetail,
                     .onClose = [self] {
                       if (self) self->clear();
                     }});
  master_->setSelection(selectedIdeaId(), selectedItemId());
}

IdeasHubRouteScreen::IdeasHubRouteScreen(foundation::ProviderContainer& container, QWidget* parent)
    : QWidget(parent) {
  setObjectName(u"ideas-hub-route"_s);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  pane_ = new IdeasMasterDetailPane(container, /*isActive=*/true, this);
  layout->addWidget(pane_);
}

void IdeasHubRouteScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

void registerIdeasHomePane(HomePaneRegistry& registry) {
  addCollapsingPane<IdeasMasterDetailPane>(registry, HomePaneKey::ofModule(ModuleId::idea));
}

}  // namespace halvoren
