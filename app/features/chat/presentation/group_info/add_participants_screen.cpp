#include "app/features/chat/presentation/group_info/add_participants_screen.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/people/picker_person.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/core/ui/people_picker/halvoren_people_picker.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/auth_top_bar_check_button.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/chat/application/manage/group_info_controller.h"
#include "app/features/chat/presentation/forward/chat_target_contacts.h"
#include "app/features/chat/presentation/group_info/chat_info_widgets.h"
#include "app/features/contacts/application/contact_picker_providers.h"
#include "app/l10n/chat_group_info_strings.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kAddParticipantsArea = u"[GroupInfo]"_s;
constexpr int kAddParticipantsColumn = 600;

}  // namespace

AddParticipantsScreen::AddParticipantsScreen(foundation::ProviderContainer& container, qint64 chatId,
                                             QWidget* parent)
    : QWidget(parent), scope_(container, this), chatId_(chatId), shown_(new QList<PickerPerson>) {
  setObjectName(u"add-participants"_s);
  const ChatGroupInfoStrings s = ChatGroupInfoStrings::of(this);
  QPointer<AddParticipantsScreen> self(this);

  auto* appBar = new HalvorenAppBar(this);
  appBar->topBar()->setTitle(s.addParticipantsTitle());
  appBar->topBar()->setOnBack([self, chatId] {
    if (self) {
      foundation::spawn(BackNavigation::popOrGo(self->scope_.container(), self, AppRoutes::chatPath(chatId)),
                        kAddParticipantsArea);
    }
  });
  submit_ = new AuthTopBarCheckButton(s.addParticipantsAdd(), appBar->topBar());
  submit_->setObjectName(u"add-participants-submit"_s);
  appBar->topBar()->setTrailing(submit_);

  stack_ = new QStackedWidget(this);
  auto* pickerHolder = new QWidget(stack_);
  auto* holderLayout = new QHBoxLayout(pickerHolder);
  holderLayout->setContentsMargins(0, 0, 0, 0);
  if (const ContactPickerBuilder buildPicker = scope_.read(contactPickerBuilderProvider)) {
    ContactPickerOptions options;
    options.selectedUserIds = QList<qint64>{};
    options.onToggle = [self](const Contact& contact) {
      if (self && contact.userId) self->toggle(*contact.userId);
    };
    options.searchHint = s.addParticipantsSearch();
    options.emptyText = s.addParticipantsEmpty();
    options.errorText = s.addParticipantsLoadFailed();
    contactPicker_ = buildPicker(container, std::move(options), pickerHolder);
    contactPicker_.widget->setMaximumWidth(kAddParticipantsColumn);
    holderLayout->addWidget(contactPicker_.widget, 1);
  } else {
    picker_ = new HalvorenPeoplePicker(pickerHolder);
    picker_->setFillHeight(true);
    picker_->setMaximumWidth(kAddParticipantsColumn);
    picker_->setSearchHint(s.addParticipantsSearch());
    picker_->setEmptyText(s.addParticipantsEmpty());
    picker_->setOnToggle([self](const PickerPerson& person) {
      if (self) self->toggle(person.id);
    });
    holderLayout->addWidget(picker_, 1);
  }
  error_ = infoMessage(s.addParticipantsLoadFailed(), u"add-participants-error"_s, QString(), {}, stack_);
  stack_->addWidget(pickerHolder);
  stack_->addWidget(error_);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(appBar);
  layout->addWidget(stack_, 1);

  const auto renderOnChange = [self](const auto&) {
    if (self) self->render();
  };
  scope_.watch(groupInfoControllerProvider(chatId_), renderOnChange);
  if (picker_) scope_.watch(chatTargetContactsProvider, renderOnChange);
  refreshSubmit();
}

AddParticipantsScreen::~AddParticipantsScreen() { delete shown_; }

void AddParticipantsScreen::render() {
  const GroupInfoState group = scope_.read(groupInfoControllerProvider(chatId_));
  QSet<qint64> excluded;
  if (group.conversation) {
    for (const ChatParticipantInfo& p : group.conversation->participants) excluded.insert(p.id);
  }
  if (!picker_) {
    // The address book's picker shows its own loading and error states.
    contactPicker_.setExcludeUserIds(excluded);
    refreshSubmit();
    stack_->setCurrentIndex(0);
    return;
  }
  const foundation::AsyncValue<QList<Contact>> contacts = scope_.read(chatTargetContactsProvider);
  if (contacts.hasError() && !contacts.hasValue()) {
    stack_->setCurrentWidget(error_);
    return;
  }
  QList<PickerPerson> people;
  QSet<qint64> seen;
  if (const auto* list = contacts.valueOrNull()) {
    for (const Contact& contact : *list) {
      // Only contacts with an account can join a chat; each person once.
      if (!contact.userId || excluded.contains(*contact.userId) || seen.contains(*contact.userId)) continue;
      seen.insert(*contact.userId);
      people.append(PickerPerson{.id = *contact.userId,
                                 .name = contact.shownName(),
                                 .subtitle = std::nullopt,
                                 .avatarUrl = contact.avatarUrl});
    }
  }
  *shown_ = people;
  picker_->setPeople(people);
  refreshSubmit();
  stack_->setCurrentIndex(0);
}

void AddParticipantsScreen::toggle(qint64 userId) {
  if (selected_.contains(userId)) {
    selected_.remove(userId);
    order_.removeAll(userId);
  } else {
    selected_.insert(userId);
    order_.append(userId);
  }
  refreshSubmit();
}

void AddParticipantsScreen::refreshSubmit() {
  if (picker_) {
    QList<PickerPerson> chosen;
    for (const PickerPerson& p : *shown_) {
      if (selected_.contains(p.id)) chosen.append(p);
    }
    picker_->setSelection(chosen, selected_);
  } else {
    contactPicker_.setSelectedUserIds(order_);
  }
  QPointer<AddParticipantsScreen> self(this);
  submit_->setOnTap(selected_.isEmpty() ? std::function<void()>() : [self] {
    if (self) foundation::spawn(self->submit(), kAddParticipantsArea);
  });
}

QCoro::Task<> AddParticipantsScreen::submit() {
  if (selected_.isEmpty()) co_return;
  QPointer<AddParticipantsScreen> self(this);
  const QPointer<AppOverlay> overlay = AppOverlay::of(this);
  const ChatGroupInfoStrings s = ChatGroupInfoStrings::of(this);
  QList<qint64> ids(selected_.cbegin(), selected_.cend());
  std::sort(ids.begin(), ids.end());
  foundation::ProviderContainer* container = &scope_.container();
  const qint64 chatId = chatId_;
  auto running = container->read(groupInfoControllerProvider(chatId).notifier())->addParticipants(ids);
  const GroupActionOutcome outcome = co_await running;
  if (!self) co_return;
  if (outcome == GroupActionOutcome::success) {
    foundation::spawn(BackNavigation::popOrGo(*container, self, AppRoutes::chatPath(chatId)),
                      kAddParticipantsArea);
    co_return;
  }
  const QString text = outcome == GroupActionOutcome::notAdminOrOwner ? s.groupInfoNotAdminOrOwner()
                       : outcome == GroupActionOutcome::notEligible   ? s.groupInfoNotEligible()
                                                                      : s.chatInfoSomethingWrong();
  showAppToastVia(overlay.data(), text, {.kind = FeedbackKind::error});
}

void AddParticipantsScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

}  // namespace halvoren
