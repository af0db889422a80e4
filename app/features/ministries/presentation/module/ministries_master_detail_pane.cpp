#include "app/features/ministries/presentation/module/ministries_master_detail_pane.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/panes/pane_navigator_host.h"
#include "app/core/navigation/panes/pane_route_table.h"
#include "app/core/navigation/panes/pane_width_handover.h"
#include "app/core/responsive/adaptive_two_pane.h"
#include "app/core/responsive/empty_detail_pane.h"
#include "app/features/home/domain/module_id.h"
#include "app/features/ministries/application/ministries_list_controller.h"
#include "app/features/ministries/presentation/form/ministry_form_screen.h"
#include "app/features/ministries/presentation/list/ministries_list_screen.h"
#include "app/features/ministries/presentation/module/ministries_module_screen.h"
#include "app/features/ministries/presentation/widgets/ministries_glyphs.h"
#include "app/l10n/ministries_list_strings.h"

#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <any>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kEmptyKey = u"ministries-pane-empty"_s;

}  // namespace

MinistriesMasterDetailPane::MinistriesMasterDetailPane(foundation::ProviderContainer& container,
                                                       QWidget* parent)
    : TeamMasterDetailPane(container, {.key = u"ministries-pane"_s, .emptyKey = kEmptyKey}, parent) {
  module_ = new MinistriesModuleScreen(container, pages().narrowPage());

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
  master_ = new MinistriesListScreen(container, std::move(host), pages().framePage());
  master_->setObjectName(u"ministries-pane-list"_s);
  setScreens(module_, master_);

  scope().watch(ministriesListControllerProvider,
                [this](const foundation::AsyncValue<QList<Ministry>>& value) { onMinistries(value); });
  rebuildDetail();
  applyLayout();
  startHandover();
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
  if (!hasList()) return false;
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
  setPaneActive(inputs.active);
  master_->setActive(inputs.active);
  module_->setActive(inputs.active);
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

void MinistriesMasterDetailPane::onMinistries(const foundation::AsyncValue<QList<Ministry>>& value) {
  const QList<Ministry>* ministries = value.valueOrNull();
  setHasList(ministries && !ministries->isEmpty());
  ministries_ = ministries ? *ministries : QList<Ministry>{};
  master_->setMinistries(ministries_);
  // The detail follows the selection by id; a newer copy of the same ministry is shown under what was pushed
  // over it.
  if (paneKey() != hostKey()) {
    rebuildDetail();
  } else {
    if (const Ministry* m = matched(); m && shown_ && *m != *shown_) pages().frame().replaceRoot(buildRoot());
    master_->setSelected(matchedId(), card_ ? std::optional<qint64>(card_->id) : std::nullopt);
  }
  applyLayout();
  expandIfNothingSelected();
}

void MinistriesMasterDetailPane::select(qint64 ministryId) {
  selected_ = ministryId;
  composing_ = false;
  card_.reset();
  if (paneKey() != hostKey()) rebuildDetail();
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
  pages().expand();
}

QString MinistriesMasterDetailPane::paneKey() const {
  if (composing_) return u"ministries-pane-create"_s;
  if (card_) return u"ministries-pane-card-"_s + QString::number(card_->id);
  if (const Ministry* m = matched()) return u"ministries-pane-"_s + QString::number(m->id);
  return kEmptyKey;
}

QWidget* MinistriesMasterDetailPane::buildRoot() {
  const PaneRouteList routes = scope().read(ministriesPaneRoutesProvider);
  QWidget* root = nullptr;
  shown_.reset();
  if (composing_) {
    // The form closes the pane's slot once the ministry is created (the list shows it) or on Cancel.
    QPointer<MinistriesMasterDetailPane> self(this);
    root = new MinistryFormScreen(scope().container(), nullptr, [self] {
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
    root->setParent(pages().frame().detail());
    return root;
  }
  // Nothing chosen, or no screen for it in this build: the placeholder.
  auto* empty = new EmptyDetailPane(MinistriesGlyphs::module,
                                    MinistriesListStrings::of(this).ministriesListSelectMinistry(), nullptr,
                                    pages().frame().detail());
  empty->setObjectName(kEmptyKey);
  return empty;
}

void MinistriesMasterDetailPane::rebuildDetail() {
  // A new host for every slot key: the pages pushed over the old root leave with it.
  const QString key = paneKey();
  QWidget* root = buildRoot();
  const bool listed = matched() != nullptr;
  showDetailRoot(key, root, listed);
  master_->setSelected(listed ? selected_ : std::nullopt,
                       card_ ? std::optional<qint64>(card_->id) : std::nullopt);
}

void registerMinistriesHomePane(HomePaneRegistry& registry) {
  addCollapsingPane<MinistriesMasterDetailPane>(registry, HomePaneKey::ofModule(ModuleId::ministries));
}

}  // namespace halvoren
