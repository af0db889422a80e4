#include "app/features/groups/presentation/chats/create_group_chat_screen.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/people/picker_person.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/form/halvoren_switch.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/people_picker/halvoren_people_picker.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/auth_top_bar_check_button.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/groups/application/group_chat_actions.h"
#include "app/features/groups/application/group_detail_providers.h"
#include "app/features/groups/presentation/chats/group_chats_texts.h"
#include "app/features/groups/presentation/chats/group_section_header.h"
#include "app/l10n/groups_chats_strings.h"

#include "foundation/async/spawn.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kCreateChatArea = u"[GroupChatCreate]"_s;
constexpr int kCreateChatColumnWidth = 600;

}  // namespace

QList<PickerPerson> groupChatCandidates(const QList<GroupMember>& roster, const QString& leaderSubtitle,
                                        const QString& memberSubtitle) {
  QList<PickerPerson> people;
  for (const GroupMember& member : roster) {
    if (member.isExternalGuest) continue;
    const QString name = member.displayName();
    people.append(PickerPerson{.id = member.userId,
                               .name = name.isEmpty() ? memberSubtitle : name,
                               .subtitle = member.isLeader ? leaderSubtitle : memberSubtitle,
                               .avatarUrl = member.avatarUrl});
  }
  return people;
}

CreateGroupChatScreen::CreateGroupChatScreen(foundation::ProviderContainer& container, SmallGroupPtr group,
                                             QWidget* parent)
    : QWidget(parent), scope_(container, this), group_(std::move(group)) {
  setObjectName(u"create-group-chat-screen"_s);
  const GroupsChatsStrings s = GroupsChatsStrings::of(this);
  QPointer<CreateGroupChatScreen> self(this);

  auto* bar = new HalvorenAppBar(this);
  bar->topBar()->setTitle(s.groupChatsCreateTitle());
  bar->topBar()->setOnBack([self] {
    if (self) foundation::spawn(BackNavigation::popOrHome(self->scope_.container(), self), kCreateChatArea);
  });
  check_ = new AuthTopBarCheckButton(s.groupChatsCreateButton());
  check_->setObjectName(u"group-chat-create-submit"_s);
  bar->topBar()->setTrailing(check_);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar);
  const ScrollPage page =
      makeScrollPage(this, {.maxWidth = kCreateChatColumnWidth, .margins = {16, 16, 16, 24}, .spacing = 12});
  QWidget* column = page.column;
  QVBoxLayout* body = page.layout;

  field_ = new HalvorenTextField(s.groupChatsNameLabel(), &title_, column);
  field_->setObjectName(u"group-chat-title"_s);
  body->addWidget(field_);

  auto* joinRow = new HalvorenFormRow(s.groupChatsJoinChat());
  switch_ = new HalvorenSwitch();
  switch_->setObjectName(u"group-chat-include-self"_s);
  switch_->setOn(includeSelf_);
  switch_->setOnChanged([self](bool on) {
    if (!self) return;
    self->includeSelf_ = on;
    self->switch_->setOn(on);
  });
  joinRow->setValueWidget(switch_);
  // A row without a tap is disabled, and its switch with it: the whole row flips the switch.
  joinRow->setOnTap([self] {
    if (!self) return;
    self->includeSelf_ = !self->includeSelf_;
    self->switch_->setOn(self->includeSelf_);
  });
  body->addWidget(new HalvorenFormCard({joinRow}, column));

  participants_ = new GroupSectionHeader(s.groupChatsParticipants(), std::nullopt, column);
  participants_->setObjectName(u"group-chat-participants-header"_s);
  body->addWidget(participants_);

  loading_ = new Spinner(column);
  loading_->setObjectName(u"chat-roster-loading"_s);
  loading_->setFixedSize(28, 28);
  body->addWidget(loading_, 0, Qt::AlignHCenter);

  picker_ = new HalvorenPeoplePicker(column);
  picker_->setObjectName(u"group-chat-participants"_s);
  picker_->setFillHeight(false);
  picker_->setSearchHint(s.groupChatsSearchHint());
  picker_->setEmptyText(s.groupChatsNoPeople());
  picker_->setOnToggle([self](const PickerPerson& person) {
    if (self) self->toggle(person.id);
  });
  picker_->hide();
  body->addWidget(picker_);

  create_ = new PrimaryButton(s.groupChatsCreateButton(), column);
  create_->setObjectName(u"group-chat-create-button"_s);
  body->addWidget(create_);
  body->addStretch(1);
  layout->addWidget(page.area, 1);

  scope_.watch(groupRosterProvider(group_->id), [self](const foundation::AsyncValue<QList<GroupMember>>& v) {
    if (self) self->renderRoster(v);
  });
  renderRoster(scope_.read(groupRosterProvider(group_->id)));
  renderState();
}

CreateGroupChatScreen::~CreateGroupChatScreen() {
  lifetime_.end();
  // The field reads the name controller until it is gone; the controller is a member and would go first.
  delete field_;
}

void CreateGroupChatScreen::renderRoster(const foundation::AsyncValue<QList<GroupMember>>& roster) {
  const QList<GroupMember>* members = roster.valueOrNull();
  loading_->setVisible(members == nullptr);
  picker_->setVisible(members != nullptr);
  if (!members) return;
  const GroupsChatsStrings s = GroupsChatsStrings::of(this);
  candidates_ = groupChatCandidates(*members, s.groupChatsLeaderSubtitle(), s.groupChatsMemberSubtitle());
  picker_->setPeople(candidates_);
  renderSelection();
}

void CreateGroupChatScreen::toggle(qint64 userId) {
  if (selected_.contains(userId)) {
    selected_.removeAll(userId);
  } else {
    selected_.append(userId);
  }
  renderSelection();
}

void CreateGroupChatScreen::renderSelection() {
  const QSet<qint64> ids(selected_.cbegin(), selected_.cend());
  QList<PickerPerson> chosen;
  for (const PickerPerson& person : candidates_) {
    if (ids.contains(person.id)) chosen.append(person);
  }
  picker_->setSelection(chosen, ids);
  participants_->setCount(selected_.isEmpty() ? std::nullopt : std::optional<qint64>(selected_.size()));
}

void CreateGroupChatScreen::renderState() {
  QPointer<CreateGroupChatScreen> self(this);
  const auto run = [self] {
    if (self) foundation::spawn(self->submit(), kCreateChatArea);
  };
  check_->setOnTap(submitting_ ? std::function<void()>() : std::function<void()>(run));
  create_->setLoading(submitting_);
  create_->setOnPressed(submitting_ ? std::function<void()>() : std::function<void()>(run));
  field_->setErrorText(error_);
}

QCoro::Task<> CreateGroupChatScreen::submit() {
  if (submitting_) co_return;
  const GroupsChatsStrings s = GroupsChatsStrings::of(this);
  const QString title = title_.text().trimmed();
  if (title.isEmpty()) {
    error_ = s.groupChatsNameRequired();
    renderState();
    co_return;
  }
  auto alive = lifetime_.token();
  submitting_ = true;
  error_.reset();
  renderState();
  foundation::ProviderContainer* container = &scope_.container();
  const qint64 groupId = group_->id;
  std::shared_ptr<GroupChatActions> actions = scope_.read(groupChatActionsProvider);
  const CreateChatOutcome made = co_await actions->createChat(groupId, includeSelf_, selected_, title);
  if (!alive) co_return;
  if (made.failure) {
    submitting_ = false;
    error_ = groupChatsCreateFailureText(s, *made.failure);
    renderState();
    co_return;
  }
  // Stays busy until the screen is gone.
  co_await BackNavigation::popOrGo(*container, this, AppRoutes::groupDetailPath(groupId));
}

void CreateGroupChatScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

}  // namespace halvoren
