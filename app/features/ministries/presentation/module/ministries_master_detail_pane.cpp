#include "app/features/ministries/presentation/module/ministries_master_detail_pane.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/panes/pane_back_handler.h"
#include "app/core/navigation/panes/pane_navigator_host.h"
#include "app/core/navigation/panes/pane_route_table.h"
#include "app/core/navigation/panes/pane_width_handover.h"
#include "app/core/responsive/adaptive_two_pane.h"
#include "app/core/responsive/empty_detail_pane.h"
#include "app/core/responsive/layout_breakpoints.h"
#include "app/features/home/domain/module_id.h"
#include "app/features/ministries/application/ministries_list_controller.h"
#include "app/features/ministries/presentation/form/ministry_form_screen.h"
#include "app/features/ministries/presentation/list/ministries_list_screen.h"
#include "app/features/ministries/presentation/module/ministries_module_screen.h"
#include "app/features/ministries/presentation/widgets/ministries_glyphs.h"
#include "app/l10n/ministries_list_strings.h"

#include <QtCore/QTimer>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <any>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kMasterWidth = 360;
constexpr int kModuleMaxWidth = 880;
const QString kEmptyKey = u"ministries-pane-empty"_s;

}  // namespace

MinistriesMasterDetailPane::MinistriesMasterDetailPane(foundation::ProviderContainer& container,
                                                       QWidget* parent)
    : QWidget(parent), scope_(container, this), pages_(this) {
  setObjectName(u"ministries-pane"_s);

  module_ = new MinistriesModuleScreen(container, pages_.narrowPage());
  pages_.setNarrowScreen(module_);

  QPointer<MinistriesMasterDetailPane> self(this);
  MinistriesListScreenHost host;
  host.onOpen = [self](MinistryPtr ministry) {
    if (self && ministry) self->select(ministry->id);
  };
  host.onCreate = [self] {
    if (self) self->compose();
  };
  host.onOpenCard = [self](MinistryDirectoryCardPtr card) {
    if (self && card) self->openCard(std::move(card));
  };
  master_ = new MinistriesListScreen(container, std::move(host), pages_.framePage());
  master_->setObjectName(u"ministries-pane-list"_s);
  pages_.setMaster(master_, paneFrameOptions(this, u"ministries-pane"_s, kMasterWidth, active_));

  scope_.watch(ministriesListControllerProvider,
               [this](const foundation::AsyncValue<QList<Ministry>>& value) { onMinistries(value); });
  rebuildDetail();
  applyLayout();
  handover_ = new PaneWidthHandover(
      container, this,
      paneWidthHandoverHooks(this, &MinistriesMasterDetailPane::openItemPage,
                             &MinistriesMasterDetailPane::adoptPage, &MinistriesMasterDetailPane::clear));
  handover_->setActive(active_);
}

std::optional<PaneItemPage> MinistriesMasterDetailPane::openItemPage() const {
  // A listed ministry, as the narrow module screen's rows open it.
  if (composing_ || card_) return std::nullopt;
  if (const Ministry* m = matched()) {
    return PaneItemPage{AppRoutes::ministryDetailPath(m->id), std::any(std::make_shared<const Ministry>(*m))};
  }
  return std::nullopt;
}

bool MinistriesMasterDetailPane::adoptPage(const foundation::RouteState& page) {
  if (!hasList_) return false;
  const auto* ministry = page.extraAs<MinistryPtr>();
  if (!ministry || !*ministry || page.path != AppRoutes::ministryDetailPath((*ministry)->id)) return false;
  const qint64 id = (*ministry)->id;
  if (std::none_of(ministries_.cbegin(), ministries_.cend(), [id](const Ministry& m) { return m.id == id; }))
    return false;
  select(id);
  return true;
}

MinistriesMasterDetailPane::~MinistriesMasterDetailPane() = default;

void MinistriesMasterDetailPane::applyInputs(const HomePaneInputs& inputs) {
  active_ = inputs.active;
  handover_->setActive(active_);
  pages_.frame().back()->setActive(active_);
  master_->setActive(active_);
  module_->setActive(active_);
}

const Ministry* MinistriesMasterDetailPane::matched() const {
  if (!selected_) return nullptr;
  for (const Ministry& m : ministries_) {
    if (m.id == *selected_) return &m;
  }
  return nullptr;
}

std::optional<qint64> MinistriesMasterDetailPane::matchedId() const {
  if (const Ministry* m = matched()) return m->id;
  return std::nullopt;
}

bool MinistriesMasterDetailPane::showsPanes() const { return twoPane_.value_or(false) && hasList_; }

void MinistriesMasterDetailPane::onMinistries(const foundation::AsyncValue<QList<Ministry>>& value) {
  const QList<Ministry>* ministries = value.valueOrNull();
  hasList_ = ministries && !ministries->isEmpty();
  ministries_ = ministries ? *ministries : QList<Ministry>{};
  master_->setMinistries(ministries_);
  // The detail follows the selection by id; a newer copy of the same ministry is shown under what was pushed
  // over it.
  if (paneKey() != hostKey_) {
    rebuildDetail();
  } else {
    if (const Ministry* m = matched(); m && shown_ && *m != *shown_) pages_.frame().replaceRoot(buildRoot());
    master_->setSelected(matchedId(), card_ ? std::optional<qint64>(card_->id) : std::nullopt);
  }
  applyLayout();
  expandIfNothingSelected();
}

void MinistriesMasterDetailPane::select(qint64 ministryId) {
  selected_ = ministryId;
  composing_ = false;
  card_.reset();
  if (paneKey() != hostKey_) rebuildDetail();
}

void MinistriesMasterDetailPane::compose() {
  composing_ = true;
  selected_.reset();
  card_.reset();
  rebuildDetail();
  expandIfNothingSelected();
}

void MinistriesMasterDetailPane::openCard(std::shared_ptr<const api::MinistryDirectoryCard> card) {
  card_ = std::move(card);
  selected_.reset();
  composing_ = false;
  rebuildDetail();
  expandIfNothingSelected();
}

void MinistriesMasterDetailPane::clear() {
  selected_.reset();
  composing_ = false;
  card_.reset();
  rebuildDetail();
  pages_.expand();
}

void MinistriesMasterDetailPane::toggleCollapsed() {
  pages_.toggleCollapsed();
  expandIfNothingSelected();
}

void MinistriesMasterDetailPane::expandIfNothingSelected() {
  if (!pages_.collapsed() || matched()) return;
  // After the current change, and only when it still holds then.
  QPointer<MinistriesMasterDetailPane> self(this);
  QTimer::singleShot(0, this, [self] {
    if (!self || !self->pages_.collapsed() || self->matched()) return;
    self->pages_.expand();
  });
}

void MinistriesMasterDetailPane::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  applyLayout();
}

void MinistriesMasterDetailPane::applyLayout() {
  twoPane_ = isTwoPaneLayout(this);
  module_->setMaximumWidth(*twoPane_ ? QWIDGETSIZE_MAX : kModuleMaxWidth);
  pages_.showTwoPane(showsPanes());
}

QString MinistriesMasterDetailPane::paneKey() const {
  if (composing_) return u"ministries-pane-create"_s;
  if (card_) return u"ministries-pane-card-"_s + QString::number(card_->id);
  if (const Ministry* m = matched()) return u"ministries-pane-"_s + QString::number(m->id);
  return kEmptyKey;
}

QWidget* MinistriesMasterDetailPane::buildRoot() {
  const PaneRouteList routes = scope_.read(ministriesPaneRoutesProvider);
  QWidget* root = nullptr;
  shown_.reset();
  if (composing_) {
    // The form closes the pane's slot once the ministry is created (the list shows it) or on Cancel.
    QPointer<MinistriesMasterDetailPane> self(this);
    root = new MinistryFormScreen(scope_.container(), nullptr, [self] {
      if (self) self->clear();
    });
    root->setObjectName(u"ministry-create-pane"_s);
  } else if (card_) {
    root =
        routes ? buildPaneRoute(*routes, AppRoutes::ministryDetailPath(card_->id), std::any(card_)) : nullptr;
  } else if (const Ministry* m = matched()) {
    shown_ = *m;
    MinistryPtr ministry = std::make_shared<const Ministry>(*m);
    root =
        routes ? buildPaneRoute(*routes, AppRoutes::ministryDetailPath(m->id), std::any(ministry)) : nullptr;
  }
  if (root) {
    root->setParent(pages_.frame().detail());
    return root;
  }
  // Nothing chosen, or no screen for it in this build: the placeholder.
  auto* empty = new EmptyDetailPane(MinistriesGlyphs::module,
                                    MinistriesListStrings::of(this).ministriesListSelectMinistry(), nullptr,
                                    pages_.frame().detail());
  empty->setObjectName(kEmptyKey);
  return empty;
}

void MinistriesMasterDetailPane::rebuildDetail() {
  // A new host for every slot key: the pages pushed over the old root leave with it.
  const QString key = paneKey();
  QWidget* root = buildRoot();
  const bool hasDetail = key != kEmptyKey;
  QPointer<MinistriesMasterDetailPane> self(this);
  const bool listed = matched() != nullptr;
  hostKey_ = key;
  pages_.showDetail({.root = root,
                     .name = key == kEmptyKey ? u"ministries-pane-empty-host"_s : key,
                     .elevateRoot = false,
                     .hasDetail = hasDetail,
                     .collapsible = listed,
                     .onClose = [self] {
                       if (self) self->clear();
                     }});
  master_->setSelected(listed ? selected_ : std::nullopt,
                       card_ ? std::optional<qint64>(card_->id) : std::nullopt);
}

void registerMinistriesHomePane(HomePaneRegistry& registry) {
  registry.add(HomePaneKey::ofModule(ModuleId::ministries),
               [](foundation::ProviderContainer& container, HomePaneHost& host) -> QWidget* {
                 auto* pane = new MinistriesMasterDetailPane(container);
                 HomePaneHost* shell = &host;
                 pane->setOnCollapsedChanged([shell](bool collapsed) { shell->reportCollapsed(collapsed); });
                 return pane;
               });
}

}  // namespace halvoren
