#include "app/features/groups/presentation/module/groups_master_detail_pane.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/panes/pane_back_handler.h"
#include "app/core/navigation/panes/pane_navigator_host.h"
#include "app/core/navigation/panes/pane_width_handover.h"
#include "app/core/responsive/adaptive_two_pane.h"
#include "app/core/responsive/empty_detail_pane.h"
#include "app/core/responsive/layout_breakpoints.h"
#include "app/features/groups/application/groups_list_controller.h"
#include "app/features/groups/presentation/detail/group_detail_entry_screen.h"
#include "app/features/groups/presentation/detail/group_detail_screen.h"
#include "app/features/groups/presentation/form/group_form_screen.h"
#include "app/features/groups/presentation/list/groups_list_screen.h"
#include "app/features/groups/presentation/module/groups_map_detail.h"
#include "app/features/groups/presentation/module/groups_module_screen.h"
#include "app/l10n/groups_module_strings.h"

#include <QtCore/QTimer>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kGroupsPaneMasterWidth = 360;
constexpr int kGroupsModuleMaxWidth = 880;
constexpr char32_t kGroupsPanePeopleGlyph = 0xE4D6;  // users

}  // namespace

GroupsMasterDetailPane::GroupsMasterDetailPane(foundation::ProviderContainer& container, QWidget* parent)
    : QWidget(parent), scope_(container, this), pages_(this) {
  setObjectName(u"groups-pane"_s);

  // The module screen alone, centred on a narrow window, full width on a wide one.
  module_ = new GroupsModuleScreen(container, pages_.narrowPage());
  pages_.setNarrowScreen(module_);

  QPointer<GroupsMasterDetailPane> self(this);
  GroupsListScreenHost host;
  host.onSelect = [self](SmallGroupPtr group) {
    if (self && group) self->select(group->id);
  };
  host.onCompose = [self] {
    if (self) self->compose();
  };
  host.tab = GroupsTab::list;
  host.onTabChanged = [self](GroupsTab tab) {
    if (self) self->setTab(tab);
  };
  host.onOpenCard = [self](std::shared_ptr<const api::GroupPublicCard> card) {
    if (self && card) self->openCard(std::move(card));
  };
  host.onQueryChanged = [self](const QString& text) {
    if (self) self->onListQueryChanged(text);
  };
  master_ = new GroupsListScreen(container, std::move(host), pages_.framePage());
  master_->setObjectName(u"groups-pane-list"_s);
  pages_.setMaster(master_, paneFrameOptions(this, u"groups-pane"_s, kGroupsPaneMasterWidth, active_));

  scope_.watch(groupsListControllerProvider,
               [this](const foundation::AsyncValue<QList<SmallGroup>>& value) { onGroups(value); });
  rebuildDetail();
  applyLayout();
  handover_ = new PaneWidthHandover(
      container, this,
      paneWidthHandoverHooks(this, &GroupsMasterDetailPane::openItemPage, &GroupsMasterDetailPane::adoptPage,
                             &GroupsMasterDetailPane::clear));
  handover_->setActive(active_);
}

std::optional<PaneItemPage> GroupsMasterDetailPane::openItemPage() const {
  // A group of the list, as the narrow module screen's rows open it.
  if (composing_ || card_ || map_) return std::nullopt;
  if (SmallGroupPtr group = matchedGroup()) {
    return PaneItemPage{AppRoutes::groupDetailPath(group->id), std::any(group)};
  }
  return std::nullopt;
}

bool GroupsMasterDetailPane::adoptPage(const foundation::RouteState& page) {
  // Only a group of the list: anything else would show the placeholder in the detail.
  if (!hasGroups_) return false;
  std::optional<qint64> id;
  if (const auto* group = page.extraAs<SmallGroupPtr>(); group && *group) id = (*group)->id;
  if (!id) {
    bool ok = false;
    const qint64 parsed = page.pathParameters.value(u"groupId"_s).toLongLong(&ok);
    if (ok) id = parsed;
  }
  if (!id || page.path != AppRoutes::groupDetailPath(*id)) return false;
  if (std::none_of(groups_.cbegin(), groups_.cend(), [&](const SmallGroup& g) { return g.id == *id; }))
    return false;
  select(*id);
  return true;
}

GroupsMasterDetailPane::~GroupsMasterDetailPane() = default;

void GroupsMasterDetailPane::applyInputs(const HomePaneInputs& inputs) {
  active_ = inputs.active;
  handover_->setActive(active_);
  pages_.frame().back()->setActive(active_);
  master_->setActive(active_);
  module_->setActive(active_);
}

std::optional<qint64> GroupsMasterDetailPane::matchedGroupId() const {
  if (const SmallGroupPtr group = matchedGroup()) return group->id;
  return std::nullopt;
}

SmallGroupPtr GroupsMasterDetailPane::matchedGroup() const {
  if (!selected_) return nullptr;
  for (const SmallGroup& group : groups_) {
    if (group.id == *selected_) return std::make_shared<const SmallGroup>(group);
  }
  return nullptr;
}

bool GroupsMasterDetailPane::showsPanes() const { return twoPane_.value_or(false) && hasGroups_; }

void GroupsMasterDetailPane::onGroups(const foundation::AsyncValue<QList<SmallGroup>>& value) {
  const QList<SmallGroup>* groups = value.valueOrNull();
  hasGroups_ = groups && !groups->isEmpty();
  groups_ = groups ? *groups : QList<SmallGroup>{};
  QList<SmallGroupPtr> shared;
  shared.reserve(groups_.size());
  for (const SmallGroup& g : groups_) shared << std::make_shared<const SmallGroup>(g);
  master_->setGroups(std::move(shared));
  const QString key = paneKey();
  if (key != hostKey_) {
    rebuildDetail();
  } else if (body_) {
    // The same group with newer fields: shown in place, the pages pushed over it stay.
    if (const SmallGroupPtr group = matchedGroup(); group && *body_->group() != *group)
      body_->setGroup(group);
  }
  applyLayout();
  expandIfNothingSelected();
}

void GroupsMasterDetailPane::select(qint64 groupId) {
  if (selected_ == groupId && !composing_ && !card_ && !map_) return;
  selected_ = groupId;
  composing_ = false;
  map_ = false;
  card_.reset();
  rebuildDetail();
}

void GroupsMasterDetailPane::compose() {
  composing_ = true;
  selected_.reset();
  map_ = false;
  card_.reset();
  rebuildDetail();
  expandIfNothingSelected();
}

void GroupsMasterDetailPane::openCard(std::shared_ptr<const api::GroupPublicCard> card) {
  card_ = std::move(card);
  selected_.reset();
  composing_ = false;
  map_ = false;
  rebuildDetail();
  expandIfNothingSelected();
}

void GroupsMasterDetailPane::setTab(GroupsTab tab) {
  map_ = tab == GroupsTab::map;
  selected_.reset();
  composing_ = false;
  card_.reset();
  rebuildDetail();
  expandIfNothingSelected();
}

void GroupsMasterDetailPane::onListQueryChanged(const QString& text) {
  if (lastQuery_ == text) return;
  lastQuery_ = text;
  // The map shows what the master's search leaves.
  if (mapDetail_) mapDetail_->setQuery(text);
}

void GroupsMasterDetailPane::clear() {
  selected_.reset();
  composing_ = false;
  map_ = false;
  card_.reset();
  rebuildDetail();
  pages_.expand();
}

void GroupsMasterDetailPane::toggleCollapsed() {
  pages_.toggleCollapsed();
  expandIfNothingSelected();
}

void GroupsMasterDetailPane::expandIfNothingSelected() {
  if (!pages_.collapsed() || matchedGroup()) return;
  // After the change that caused it, never inside it; and only when it still holds then.
  QPointer<GroupsMasterDetailPane> self(this);
  QTimer::singleShot(0, this, [self] {
    if (!self || !self->pages_.collapsed() || self->matchedGroup()) return;
    self->pages_.expand();
  });
}

void GroupsMasterDetailPane::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  applyLayout();
}

void GroupsMasterDetailPane::applyLayout() {
  twoPane_ = isTwoPaneLayout(this);
  module_->setMaximumWidth(*twoPane_ ? QWIDGETSIZE_MAX : kGroupsModuleMaxWidth);
  pages_.showTwoPane(showsPanes());
}

QString GroupsMasterDetailPane::paneKey() const {
  if (composing_) return u"groups-pane-create"_s;
  if (map_) return u"groups-pane-map"_s;
  if (card_) return u"groups-pane-card-"_s + QString::number(card_->id);
  if (const SmallGroupPtr group = matchedGroup()) return u"groups-pane-"_s + QString::number(group->id);
  return u"groups-pane-empty"_s;
}

QWidget* GroupsMasterDetailPane::buildRoot(QString& hostKey) {
  body_ = nullptr;
  mapDetail_ = nullptr;
  hostKey = paneKey();
  foundation::ProviderContainer& container = scope_.container();
  QPointer<GroupsMasterDetailPane> self(this);
  const auto close = [self] {
    if (self) self->clear();
  };
  if (composing_) {
    auto* form = new GroupFormScreen(container, nullptr, close, pages_.frame().detail());
    form->setObjectName(u"group-create-pane"_s);
    return form;
  }
  if (map_) {
    mapDetail_ = new GroupsMapDetail(container, lastQuery_, pages_.frame().detail());
    return mapDetail_;
  }
  if (card_) {
    auto* entry = new GroupDetailEntryScreen(container, card_->id, card_, pages_.frame().detail());
    entry->setObjectName(hostKey);
    return entry;
  }
  if (const SmallGroupPtr group = matchedGroup()) {
    body_ = new GroupDetailBody(container, group, {.onBack = close}, pages_.frame().detail());
    body_->setObjectName(u"group-detail-"_s + QString::number(group->id));
    return body_;
  }
  auto* empty =
      new EmptyDetailPane(kGroupsPanePeopleGlyph, GroupsModuleStrings::of(this).groupsModuleSelectGroup(),
                          nullptr, pages_.frame().detail());
  empty->setObjectName(u"groups-pane-empty"_s);
  return empty;
}

void GroupsMasterDetailPane::rebuildDetail() {
  // A new host for every root: the pages pushed over the old root leave with it.
  QString key;
  QWidget* root = buildRoot(key);
  const bool hasDetail = composing_ || map_ || card_ || matchedGroup();
  QPointer<GroupsMasterDetailPane> self(this);
  const bool matched = matchedGroup() != nullptr;
  hostKey_ = key;
  pages_.showDetail({.root = root,
                     .name = key == u"groups-pane-empty"_s ? u"groups-pane-empty-host"_s : key,
                     .elevateRoot = false,
                     .hasDetail = hasDetail,
                     .collapsible = matched,
                     .onClose = [self] {
                       if (self) self->clear();
                     }});
  master_->setSelectedGroupId(matched ? selected_ : std::nullopt);
  master_->setSelectedCardId(card_ ? std::optional<qint64>(card_->id) : std::nullopt);
  master_->setTab(map_ ? GroupsTab::map : GroupsTab::list);
}

void registerGroupsHomePane(HomePaneRegistry& registry) {
  registry.add(HomePaneKey::ofModule(ModuleId::smallGroups),
               [](foundation::ProviderContainer& container, HomePaneHost& host) -> QWidget* {
                 auto* pane = new GroupsMasterDetailPane(container);
                 HomePaneHost* shell = &host;
                 pane->setOnCollapsedChanged([shell](bool collapsed) { shell->reportCollapsed(collapsed); });
                 return pane;
               });
}

}  // namespace halvoren
