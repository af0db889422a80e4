#include "app/features/groups/presentation/module/groups_master_detail_pane.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/panes/pane_navigator_host.h"
#include "app/core/navigation/panes/pane_width_handover.h"
#include "app/core/responsive/adaptive_two_pane.h"
#include "app/core/responsive/empty_detail_pane.h"
#include "app/features/groups/application/groups_list_controller.h"
#include "app/features/groups/presentation/detail/group_detail_entry_screen.h"
#include "app/features/groups/presentation/detail/group_detail_screen.h"
#include "app/features/groups/presentation/form/group_form_screen.h"
#include "app/features/groups/presentation/list/groups_list_screen.h"
#include "app/features/groups/presentation/module/groups_map_detail.h"
#include "app/features/groups/presentation/module/groups_module_screen.h"
#include "app/l10n/groups_module_strings.h"

#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr char32_t kGroupsPanePeopleGlyph = 0xE4D6;  // users
const QString kEmptyKey = u"groups-pane-empty"_s;

}  // namespace

GroupsMasterDetailPane::GroupsMasterDetailPane(foundation::ProviderContainer& container, QWidget* parent)
    : TeamMasterDetailPane(container, {.key = u"groups-pane"_s, .emptyKey = kEmptyKey}, parent) {
  // The module screen alone, centred on a narrow window, full width on a wide one.
  module_ = new GroupsModuleScreen(container, pages().narrowPage());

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
  master_ = new GroupsListScreen(container, std::move(host), pages().framePage());
  master_->setObjectName(u"groups-pane-list"_s);
  setScreens(module_, master_);

  scope().watch(groupsListControllerProvider,
                [this](const foundation::AsyncValue<QList<SmallGroup>>& value) { onGroups(value); });
  rebuildDetail();
  applyLayout();
  startHandover();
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
  if (!hasList()) return false;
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
  setPaneActive(inputs.active);
  master_->setActive(inputs.active);
  module_->setActive(inputs.active);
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

void GroupsMasterDetailPane::onGroups(const foundation::AsyncValue<QList<SmallGroup>>& value) {
  const QList<SmallGroup>* groups = value.valueOrNull();
  setHasList(groups && !groups->isEmpty());
  groups_ = groups ? *groups : QList<SmallGroup>{};
  QList<SmallGroupPtr> shared;
  shared.reserve(groups_.size());
  for (const SmallGroup& g : groups_) shared << std::make_shared<const SmallGroup>(g);
  master_->setGroups(std::move(shared));
  if (paneKey() != hostKey()) {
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
  pages().expand();
}

QString GroupsMasterDetailPane::paneKey() const {
  if (composing_) return u"groups-pane-create"_s;
  if (map_) return u"groups-pane-map"_s;
  if (card_) return u"groups-pane-card-"_s + QString::number(card_->id);
  if (const SmallGroupPtr group = matchedGroup()) return u"groups-pane-"_s + QString::number(group->id);
  return kEmptyKey;
}

QWidget* GroupsMasterDetailPane::buildRoot(const QString& key) {
  body_ = nullptr;
  mapDetail_ = nullptr;
  foundation::ProviderContainer& container = scope().container();
  QWidget* detail = pages().frame().detail();
  QPointer<GroupsMasterDetailPane> self(this);
  const auto close = [self] {
    if (self) self->clear();
  };
  if (composing_) {
    auto* form = new GroupFormScreen(container, nullptr, close, detail);
    form->setObjectName(u"group-create-pane"_s);
    return form;
  }
  if (map_) {
    mapDetail_ = new GroupsMapDetail(container, lastQuery_, detail);
    return mapDetail_;
  }
  if (card_) {
    auto* entry = new GroupDetailEntryScreen(container, card_->id, card_, detail);
    entry->setObjectName(key);
    return entry;
  }
  if (const SmallGroupPtr group = matchedGroup()) {
    body_ = new GroupDetailBody(container, group, {.onBack = close}, detail);
    body_->setObjectName(u"group-detail-"_s + QString::number(group->id));
    return body_;
  }
  auto* empty = new EmptyDetailPane(kGroupsPanePeopleGlyph,
                                    GroupsModuleStrings::of(this).groupsModuleSelectGroup(), nullptr, detail);
  empty->setObjectName(kEmptyKey);
  return empty;
}

void GroupsMasterDetailPane::rebuildDetail() {
  // A new host for every root: the pages pushed over the old root leave with it.
  const QString key = paneKey();
  QWidget* root = buildRoot(key);
  const bool matched = matchedGroup() != nullptr;
  showDetailRoot(key, root, matched);
  master_->setSelectedGroupId(matched ? selected_ : std::nullopt);
  master_->setSelectedCardId(card_ ? std::optional<qint64>(card_->id) : std::nullopt);
  master_->setTab(map_ ? GroupsTab::map : GroupsTab::list);
}

void registerGroupsHomePane(HomePaneRegistry& registry) {
  addCollapsingPane<GroupsMasterDetailPane>(registry, HomePaneKey::ofModule(ModuleId::smallGroups));
}

}  // namespace halvoren
