#include "app/features/groups/presentation/detail/group_detail_screen.h"

#include "app/core/auth/current_user.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/navigation/panes/adaptive_push.h"
#include "app/core/teams/panes/team_detail_frame.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/rebuilt_part.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/form/halvoren_info_row.h"
#include "app/core/ui/glass/glass_icon_button.h"
#include "app/core/ui/list/pull_to_refresh.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/contacts/application/person_profile_opener.h"
#include "app/features/groups/application/group_detail_providers.h"
#include "app/features/groups/domain/small_group.h"
#include "app/features/groups/presentation/chats/group_section_header.h"
#include "app/features/groups/presentation/detail/group_action_buttons.h"
#include "app/features/groups/presentation/detail/group_address_row.h"
#include "app/features/groups/presentation/detail/group_detail_glyphs.h"
#include "app/features/groups/presentation/detail/group_detail_refresh.h"
#include "app/features/groups/presentation/detail/group_detail_rules.h"
#include "app/features/groups/presentation/detail/group_person_row.h"
#include "app/features/groups/presentation/meetings/group_attendance_section.h"
#include "app/features/tasks/application/scope_tasks_section_builder.h"
#include "app/l10n/groups_detail_strings.h"
#include "app/l10n/groups_strings.h"

#include "foundation/async/spawn.h"

#include <QtGui/QPainter>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kGroupDetailArea = u"[GroupDetail]"_s;
constexpr int kGroupDetailColumn = 720;

// A holder whose content is replaced as a whole.
QWidget* groupDetailSlot(QWidget* parent, const QString& key) {
  auto* slot = new QWidget(parent);
  slot->setObjectName(key);
  auto* layout = new QVBoxLayout(slot);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  return slot;
}

// The slots fill as the group's parts load, after the window was built: their controls take the slot's
// place in the Tab order, and the keyboard on one stays on its namesake.
void fillGroupDetailSlot(QWidget* slot, QList<QWidget*> content) {
  auto* layout = static_cast<QVBoxLayout*>(slot->layout());
  RebuiltPart rebuilt({});
  rebuilt.addLaidOut(layout);
  for (QWidget* w : content) {
    w->setParent(slot);
    layout->addWidget(w);
  }
  slot->setVisible(!content.isEmpty());
  rebuilt.placeLaidOut(layout);
  rebuilt.handBack(slot);
  rebuilt.drop();
}

template <typename T>
std::optional<T> groupDetailValue(const foundation::AsyncValue<T>& value) {
  if (const T* v = value.valueOrNull()) return *v;
  return std::nullopt;
}

}  // namespace

GroupDetailBody::GroupDetailBody(foundation::ProviderContainer& container, SmallGroupPtr group,
                                 Options options, QWidget* parent)
    : QWidget(parent), scope_(container, this), group_(std::move(group)), options_(std::move(options)) {
  setObjectName(u"group-detail"_s);
  setFocusPolicy(Qt::StrongFocus);
  foundation::ProviderContainer* pullContainer = &scope_.container();
  const qint64 groupId = group_->id;
  const TeamDetailFrame frame = makeTeamDetailFrame(
      this, [pullContainer, groupId] { return refreshGroupDetail(*pullContainer, groupId); });
  bar_ = frame.bar;
  area_ = frame.area;
  pull_ = frame.pull;

  ScrollPage page =
      makeScrollColumn({.maxWidth = kGroupDetailColumn, .margins = {0, 12, 0, 16}, .spacing = 12});
  descriptionSlot_ = groupDetailSlot(page.column, u"group-detail-description-slot"_s);
  infoSlot_ = groupDetailSlot(page.column, u"group-detail-info-slot"_s);
  attendanceSlot_ = groupDetailSlot(page.column, u"group-detail-attendance-slot"_s);
  peopleSlot_ = groupDetailSlot(page.column, u"group-detail-people-slot"_s);
  page.layout->addWidget(descriptionSlot_);
  page.layout->addWidget(infoSlot_);
  page.layout->addWidget(attendanceSlot_);
  page.layout->addWidget(peopleSlot_);
  chatsSection_ = buildGroupDetailChatsSection(container, group_, page.column);
  if (chatsSection_) page.layout->addWidget(chatsSection_);
  if (const ScopeTasksSectionBuilder buildTasks = scope_.read(scopeTasksSectionBuilderProvider)) {
    tasksSection_ = buildTasks(container, u"GROUP"_s, group_->id, group_->name, page.column);
  }
  if (tasksSection_) {
    tasksSection_->setContentsMargins(16, 0, 16, 0);
    page.layout->addWidget(tasksSection_);
  }
  // Made after the sections above it, as it is drawn under them: what fills it later takes its Tab place
  // from where it stands among them.
  actionsSlot_ = groupDetailSlot(page.column, u"group-detail-actions-slot"_s);
  page.layout->addWidget(actionsSlot_);
  page.layout->addStretch(1);
  setScrollPageWidget(area_, page.page);

  QPointer<GroupDetailBody> self(this);
  const auto rerender = [self](const auto&) {
    if (self && self->started_) self->render();
  };
  scope_.watch(groupRosterProvider(group_->id), rerender);
  scope_.watch(groupResponsiblesProvider(group_->id), rerender);
  scope_.watch(currentUserIdProvider, rerender);
  started_ = true;
  renderBar();
  render();
  renderAttendance();
}

void GroupDetailBody::setGroup(SmallGroupPtr group) {
  if (!group || group == group_) return;
  group_ = std::move(group);
  renderBar();
  render();
  renderAttendance();
}

void GroupDetailBody::renderAttendance() {
  // The section follows the attendance providers itself; it is built again only for a changed group record.
  QWidget* section = buildGroupAttendanceSection(scope_.container(), group_, attendanceSlot_);
  fillGroupDetailSlot(attendanceSlot_, section ? QList<QWidget*>{section} : QList<QWidget*>{});
}

void GroupDetailBody::render() {
  renderDescription();
  renderInfo();
  renderPeople();
  renderActions();
}

void GroupDetailBody::renderBar() {
  const GroupsDetailStrings s = GroupsDetailStrings::of(this);
  AuthTopBar* top = bar_->topBar();
  top->setTitle(group_->name);
  QPointer<GroupDetailBody> self(this);
  if (options_.onBack || options_.standalone) {
    top->setOnBack([self] {
      if (self) self->back();
    });
  } else {
    top->setOnBack({});
  }
  if (!options_.standalone && options_.onShowList) {
    auto* showList = new GlassIconButton(GroupDetailGlyphs::listGroups, s.groupDetailShowList());
    showList->setObjectName(u"group-show-list"_s);
    showList->setToolTip(s.groupDetailShowList());
    showList->setOnTap([self] {
      if (self && self->options_.onShowList) self->options_.onShowList();
    });
    top->setLeadingGlassButton(showList);
  }
  std::optional<TeamEditPill> edit;
  if (group_->canEdit()) {
    edit = TeamEditPill{s.groupDetailEdit(), s.groupDetailEditLabel(), u"group-detail-edit"_s, [self] {
                          if (self) self->edit();
                        }};
  }
  setTeamEditPill(bar_, std::move(edit));
}

void GroupDetailBody::renderDescription() {
  const QString text = group_->description.value_or(QString());
  if (text.isEmpty()) {
    fillGroupDetailSlot(descriptionSlot_, {});
    return;
  }
  auto* label =
      new KitLabel(text, TextStyles::body, [](const QWidget* w) { return kitColors(w).labelPrimary; });
  label->setMaxLines(0);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  auto* padded = new QWidget;
  auto* padding = new QVBoxLayout(padded);
  padding->setContentsMargins(16, 12, 16, 12);
  padding->addWidget(label);
  auto* card = new HalvorenFormCard({padded});
  card->setObjectName(u"group-detail-description"_s);
  auto* holder = new QWidget;
  auto* layout = new QVBoxLayout(holder);
  layout->setContentsMargins(16, 0, 16, 0);
  layout->addWidget(card);
  fillGroupDetailSlot(descriptionSlot_, {holder});
}

void GroupDetailBody::renderInfo() {
  const GroupsDetailStrings s = GroupsDetailStrings::of(this);
  const GroupsStrings groups = GroupsStrings::of(this);
  const SmallGroup& group = *group_;
  QList<QWidget*> rows;
  if (!group.address.value_or(QString()).isEmpty()) {
    auto* address =
        new GroupAddressRow(scope_.container(), group.address, group.latitude, group.longitude, 1);
    address->setObjectName(u"group-info-address"_s);
    rows.append(address);
  }
  if (const std::optional<QString> schedule = groupScheduleText(groups, s, group)) {
    auto* row = new HalvorenInfoRow(s.groupDetailSchedule(), *schedule);
    row->setObjectName(u"group-info-schedule"_s);
    rows.append(row);
  }
  if (group.canEdit()) {
    auto* row = new HalvorenInfoRow(s.groupDetailReminders(), groupRemindersText(groups, s, group));
    row->setObjectName(u"group-info-reminders"_s);
    rows.append(row);
  }
  const std::optional<QList<GroupMember>> roster =
      groupDetailValue(scope_.read(groupRosterProvider(group.id)));
  const qint64 count = roster ? roster->size() : group.memberCount;
  auto* members = new HalvorenFormRow(s.groupDetailMembers());
  members->setObjectName(u"group-info-members"_s);
  members->setValue(QString::number(count));
  members->setChevron(true);
  QPointer<GroupDetailBody> self(this);
  members->setOnTap([self] {
    if (self) self->openMembers();
  });
  rows.append(members);
  auto* card = new HalvorenFormCard(rows);
  card->setObjectName(u"group-info-card"_s);
  auto* holder = new QWidget;
  auto* layout = new QVBoxLayout(holder);
  layout->setContentsMargins(16, 0, 16, 0);
  layout->addWidget(card);
  fillGroupDetailSlot(infoSlot_, {holder});
}

void GroupDetailBody::renderPeople() {
  const GroupsDetailStrings s = GroupsDetailStrings::of(this);
  const SmallGroup& group = *group_;
  QPointer<GroupDetailBody> self(this);
  QList<QWidget*> parts;
  const auto card = [](const QList<QWidget*>& rows, const QString& key) {
    auto* holder = new QWidget;
    holder->setObjectName(key);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(16, 0, 16, 0);
    auto* c = new HalvorenFormCard(rows, holder);
    c->setDividerIndent(68, 0);
    layout->addWidget(c);
    return holder;
  };
  const auto personRow = [&](qint64 userId, const QString& name, const std::optional<QString>& avatarUrl,
                             const std::optional<QString>& username, const QString& subtitle,
                             const QString& key) {
    auto* row =
        new GroupPersonRow({.name = name, .subtitle = subtitle, .userId = userId, .avatarUrl = avatarUrl});
    row->setObjectName(key);
    row->setOnTap([self, userId, name, avatarUrl, username, subtitle] {
      if (self) self->openPerson(userId, name, avatarUrl, username, subtitle);
    });
    return row;
  };

  const QList<GroupResponsible> responsibles =
      groupDetailValue(scope_.read(groupResponsiblesProvider(group.id))).value_or(QList<GroupResponsible>{});
  if (!responsibles.isEmpty()) {
    auto* header = new GroupSectionHeader(s.groupDetailDistrictLeader(), responsibles.size());
    header->setObjectName(u"group-people-district-header"_s);
    parts.append(header);
    QList<QWidget*> rows;
    for (const GroupResponsible& person : responsibles) {
      rows.append(personRow(person.userId, groupPersonShownName(s, person.displayName()), person.avatarUrl,
                            person.username, s.groupDetailDistrictLeader(),
                            u"group-people-district-"_s + QString::number(person.userId)));
    }
    parts.append(card(rows, u"group-people-district"_s));
  }

  const QList<GroupMember> leaders = groupRosterLeaders(
      groupDetailValue(scope_.read(groupRosterProvider(group.id))).value_or(QList<GroupMember>{}));
  if (!leaders.isEmpty() || group.canEdit()) {
    auto* header = new GroupSectionHeader(
        s.groupDetailLeaders(), leaders.isEmpty() ? std::nullopt : std::optional<qint64>(leaders.size()));
    header->setObjectName(u"group-people-leaders-header"_s);
    if (group.canEdit()) {
      header->setAction(
          [self] {
            if (self) self->openLeaders();
          },
          s.groupDetailLeadersEdit());
    }
    parts.append(header);
    QList<QWidget*> rows;
    for (const GroupMember& leader : leaders) {
      rows.append(personRow(leader.userId, groupPersonShownName(s, leader.displayName()), leader.avatarUrl,
                            leader.username, s.groupDetailGroupLeader(),
                            u"group-people-leader-"_s + QString::number(leader.userId)));
    }
    QWidget* leadersCard = card(rows, u"group-people-leaders"_s);
    if (rows.isEmpty()) leadersCard->setMinimumHeight(24);
    parts.append(leadersCard);
  }
  fillGroupDetailSlot(peopleSlot_, parts);
}

void GroupDetailBody::renderActions() {
  const SmallGroup& group = *group_;
  const std::optional<qint64> me =
      groupDetailValue(scope_.read(currentUserIdProvider)).value_or(std::optional<qint64>());
  std::function<void()> contact;
  if (offersLeaderContact(options_.viewerIsLeader, me, group.leaderUserIds)) {
    QPointer<GroupDetailBody> self(this);
    const qint64 id = group.id;
    contact = [self, id] {
      if (!self) return;
      foundation::spawn(
          adaptivePush(self->scope_.container(), self, AppRoutes::groupsDirectoryContactPath(id)),
          kGroupDetailArea);
    };
  }
  auto* buttons =
      new GroupActionButtons(scope_.container(), group.latitude, group.longitude, std::move(contact));
  if (buttons->isEmpty()) {
    delete buttons;
    fillGroupDetailSlot(actionsSlot_, {});
    return;
  }
  fillGroupDetailSlot(actionsSlot_, {buttons});
}

void GroupDetailBody::back() {
  if (options_.onBack) {
    options_.onBack();
    return;
  }
  foundation::spawn(BackNavigation::popOrHome(scope_.container(), this), kGroupDetailArea);
}

void GroupDetailBody::edit() {
  foundation::spawn(runEdit(this, &scope_.container(), group_), kGroupDetailArea);
}

QCoro::Task<> GroupDetailBody::runEdit(QPointer<GroupDetailBody> self,
                                       foundation::ProviderContainer* container, SmallGroupPtr group) {
  const std::any result =
      co_await adaptivePush(*container, self, AppRoutes::groupEditPath(group->id), std::any(group));
  if (!self) co_return;
  SmallGroupPtr saved = teamSavedItem<SmallGroup>(result);
  if (saved && self->options_.onGroupUpdated) self->options_.onGroupUpdated(saved);
}

void GroupDetailBody::openMembers() {
  foundation::spawn(
      adaptivePush(scope_.container(), this, AppRoutes::groupMembersPath(group_->id), std::any(group_)),
      kGroupDetailArea);
}

void GroupDetailBody::openLeaders() {
  foundation::spawn(
      adaptivePush(scope_.container(), this, AppRoutes::groupLeadersPath(group_->id), std::any(group_)),
      kGroupDetailArea);
}

void GroupDetailBody::openPerson(qint64 userId, const QString& name, const std::optional<QString>& avatarUrl,
                                 const std::optional<QString>& username, const QString& subtitle) {
  personProfileOpener(scope_.container(), this,
                      PersonRef{.userId = userId,
                                .displayName = name,
                                .username = username,
                                .avatarUrl = avatarUrl,
                                .subtitle = subtitle})();
}

void GroupDetailBody::refresh() { pull_->refresh(); }

bool GroupDetailBody::isRefreshing() const { return pull_->isRefreshing(); }

void GroupDetailBody::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

GroupDetailScreen::GroupDetailScreen(foundation::ProviderContainer& container, SmallGroupPtr group,
                                     std::optional<bool> viewerIsLeader, QWidget* parent)
    : QWidget(parent), group_(std::move(group)) {
  setObjectName(u"group-detail-screen"_s);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  QPointer<GroupDetailScreen> self(this);
  body_ = new GroupDetailBody(container, group_,
                              {.standalone = true,
                               .viewerIsLeader = viewerIsLeader,
                               .onGroupUpdated =
                                   [self](SmallGroupPtr saved) {
                                     if (!self || !saved) return;
                                     self->group_ = saved;
                                     self->body_->setGroup(std::move(saved));
                                   }},
                              this);
  layout->addWidget(body_);
}

}  // namespace halvoren
