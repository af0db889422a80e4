#include "app/features/ministries/presentation/chats/create_ministry_chat_screen.h"

#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/people/picker_person.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/compact_adaptive_switch.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/people_picker/halvoren_people_picker.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/auth_top_bar_check_button.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/ministries/application/ministry_managers.h"
#include "app/features/ministries/application/ministry_providers.h"
#include "app/features/ministries/presentation/chats/ministry_chats_texts.h"
#include "app/features/ministries/presentation/widgets/ministry_section_header.h"
#include "app/l10n/ministries_chats_strings.h"

#include "foundation/async/spawn.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kCreateMinistryChatArea = u"[MinistryChatCreate]"_s;
constexpr int kCreateChatColumnWidth = 600;

}  // namespace

QList<PickerPerson> ministryChatCandidates(const QList<MinistryMember>& roster, const QString& leaderSubtitle,
                                           const QString& memberSubtitle, const QString& unnamed) {
  QList<PickerPerson> people;
  for (const MinistryMember& member : roster) {
    if (member.isExternalGuest) continue;
    const QString name = member.displayName();
    people.append(PickerPerson{.id = member.userId,
                               .name = name.isEmpty() ? unnamed : name,
                               .subtitle = member.isLeader ? leaderSubtitle : memberSubtitle,
                               .avatarUrl = member.avatarUrl});
  }
  return people;
}

CreateMinistryChatScreen::CreateMinistryChatScreen(foundation::ProviderContainer& container,
                                                   MinistryPtr ministry, QWidget* parent)
    : QWidget(parent), scope_(container, this), ministry_(std::move(ministry)) {
  setObjectName(u"create-ministry-chat-screen"_s);
  const MinistriesChatsStrings s = MinistriesChatsStrings::of(this);
  QPointer<CreateMinistryChatScreen> self(this);

  HalvorenAppBar* bar = buildBar();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar);
  const ScrollPage page =
      makeScrollPage(this, {.maxWidth = kCreateChatColumnWidth, .margins = {16, 16, 16, 24}, .spacing = 12});
  QWidget* column = page.column;
  QVBoxLayout* body = page.layout;

  field_ = new HalvorenTextField(s.ministryChatsNameLabel(), &title_, column);
  field_->setObjectName(u"ministry-chat-title"_s);
  body->addWidget(field_);

  body->addWidget(buildJoinCard(column));
  addParticipants(body, column);
  create_ = new PrimaryButton(s.ministryChatsCreateButton(), column);
  create_->setObjectName(u"ministry-chat-create-button"_s);
  body->addWidget(create_);
  body->addStretch(1);
  layout->addWidget(page.area, 1);

  scope_.watch(ministryRosterProvider(ministry_->id),
               [self](const foundation::AsyncValue<QList<MinistryMember>>& v) {
                 if (self) self->renderRoster(v);
               });
  renderRoster(scope_.read(ministryRosterProvider(ministry_->id)));
  renderState();
}

// The bar: the title, back and the check button.
HalvorenAppBar* CreateMinistryChatScreen::buildBar() {
  const MinistriesChatsStrings s = MinistriesChatsStrings::of(this);
  QPointer<CreateMinistryChatScreen> self(this);
  auto* bar = new HalvorenAppBar(this);
  bar->topBar()->setTitle(s.ministryChatsCreateTitle());
  bar->topBar()->setOnBack([self] {
    if (self) {
      foundation::spawn(BackNavigation::popOrHome(self->scope_.container(), self), kCreateMinistryChatArea);
    }
  });
  check_ = new AuthTopBarCheckButton(s.ministryChatsCreateButton());
  check_->setObjectName(u"ministry-chat-create-submit"_s);
  bar->topBar()->setTrailing(check_);

  return bar;
}

// Whether the leader joins the chat too.
QWidget* CreateMinistryChatScreen::buildJoinCard(QWidget* column) {
  const MinistriesChatsStrings s = MinistriesChatsStrings::of(this);
  QPointer<CreateMinistryChatScreen> self(this);
  auto* joinRow = new HalvorenFormRow(s.ministryChatsJoinChat());
  joinRow->setObjectName(u"ministry-chat-include-self"_s);
  switch_ = new CompactAdaptiveSwitch();
  switch_->setObjectName(u"ministry-chat-include-self-switch"_s);
  switch_->setOn(includeSelf_);
  const auto setIncludeSelf = [self](bool on) {
    if (!self) return;
    self->includeSelf_ = on;
    self->switch_->setOn(on);
  };
  switch_->setOnChanged(setIncludeSelf);
  joinRow->setValueWidget(switch_);
  // A row without a tap is disabled, and its switch with it: the whole row flips the switch.
  joinRow->setOnTap([self, setIncludeSelf] {
    if (self) setIncludeSelf(!self->includeSelf_);
  });
  return new HalvorenFormCard({joinRow}, column);
}

// The participants: their header, the ring while the roster loads, and the people picker.
void CreateMinistryChatScreen::addParticipants(QVBoxLayout* body, QWidget* column) {
  const MinistriesChatsStrings s = MinistriesChatsStrings::of(this);
  QPointer<CreateMinistryChatScreen> self(this);
  participants_ =
      new MinistrySectionHeader(s.ministryChatsParticipants(), std::nullopt, std::nullopt, {}, column);
  participants_->setObjectName(u"ministry-chat-participants-header"_s);
  body->addWidget(participants_);

  loading_ = new Spinner(column);
  loading_->setObjectName(u"chat-roster-loading"_s);
  loading_->setFixedSize(28, 28);
  body->addWidget(loading_, 0, Qt::AlignHCenter);

  picker_ = new HalvorenPeoplePicker(column);
  picker_->setObjectName(u"ministry-chat-participants"_s);
  picker_->setFillHeight(false);
  picker_->setSearchHint(s.ministryChatsSearchHint());
  picker_->setEmptyText(s.ministryChatsNoPeople());
  picker_->setOnToggle([self](const PickerPerson& person) {
    if (self) self->toggle(person.id);
  });
  picker_->hide();
  body->addWidget(picker_);
}

CreateMinistryChatScreen::~CreateMinistryChatScreen() {
  lifetime_.end();
  // The field reads the title controller until it is gone; the controller is a member and would go first.
  delete field_;
}

void CreateMinistryChatScreen::renderRoster(const foundation::AsyncValue<QList<MinistryMember>>& roster) {
  const QList<MinistryMember>* members = roster.valueOrNull();
  loading_->setVisible(members == nullptr);
  picker_->setVisible(members != nullptr);
  if (!members) return;
  const MinistriesChatsStrings s = MinistriesChatsStrings::of(this);
  candidates_ = ministryChatCandidates(*members, s.ministryChatsLeaderSubtitle(),
                                       s.ministryChatsMemberSubtitle(), s.ministryChatsMemberSubtitle());
  picker_->setPeople(candidates_);
  renderSelection();
}

void CreateMinistryChatScreen::toggle(qint64 userId) {
  if (selected_.contains(userId)) {
    selected_.removeAll(userId);
  } else {
    selected_.append(userId);
  }
  renderSelection();
}

void CreateMinistryChatScreen::renderSelection() {
  const QSet<qint64> ids(selected_.cbegin(), selected_.cend());
  // Only the options can be chosen, so the strip is the chosen options in roster order.
  QList<PickerPerson> chosen;
  for (const PickerPerson& person : candidates_) {
    if (ids.contains(person.id)) chosen.append(person);
  }
  picker_->setSelection(chosen, ids);
  participants_->setCount(selected_.isEmpty() ? std::nullopt : std::optional<qint64>(selected_.size()));
}

void CreateMinistryChatScreen::renderState() {
  QPointer<CreateMinistryChatScreen> self(this);
  const auto run = [self] {
    if (self) foundation::spawn(self->submit(), kCreateMinistryChatArea);
  };
  check_->setOnTap(submitting_ ? std::function<void()>() : std::function<void()>(run));
  create_->setLoading(submitting_);
  create_->setOnPressed(submitting_ ? std::function<void()>() : std::function<void()>(run));
  field_->setErrorText(error_);
}

QCoro::Task<> CreateMinistryChatScreen::submit() {
  if (submitting_) co_return;
  const MinistriesChatsStrings s = MinistriesChatsStrings::of(this);
  const QString title = title_.text().trimmed();
  if (title.isEmpty()) {
    error_ = s.ministryChatsNameRequired();
    renderState();
    co_return;
  }
  auto alive = lifetime_.token();
  submitting_ = true;
  error_.reset();
  renderState();
  foundation::ProviderContainer* container = &scope_.container();
  const qint64 ministryId = ministry_->id;
  const std::optional<bool> includeSelf = includeSelf_;
  const QList<qint64> participants = selected_;
  std::shared_ptr<MinistryChatActions> actions = scope_.read(ministryChatActionsProvider);
  auto creating = actions->createChat(ministryId, includeSelf, participants, title);
  const MinistryCreateChatOutcome made = co_await creating;
  if (!alive) co_return;
  if (made.failure || !made.link) {
    submitting_ = false;
    error_ = made.failure ? ministryChatsCreateFailureText(s, *made.failure) : s.ministryChatsNetworkError();
    renderState();
    co_return;
  }
  // Stays busy until the screen is gone.
  co_await BackNavigation::popOrHome(*container, this);
}

void CreateMinistryChatScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

}  // namespace halvoren
