#include "app/features/chat/presentation/create/create_group_screen.h"

#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/core/ui/people_picker/halvoren_people_picker.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/auth_top_bar_check_button.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/chat/application/manage/create_group_controller.h"
#include "app/features/chat/presentation/create/create_chat_avatar_sheet.h"
#include "app/features/chat/presentation/create/create_chat_form_header.h"
#include "app/features/chat/presentation/forward/chat_target_contacts.h"
#include "app/features/chat/presentation/open/open_chat_thread.h"
#include "app/features/contacts/application/contact_picker_providers.h"
#include "app/l10n/chat_create_strings.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kCreateGroupArea = u"[CreateGroup]"_s;

PickerPerson createGroupPerson(const Contact& contact) {
  return PickerPerson{.id = *contact.userId,
                      .name = contact.shownName(),
                      .subtitle = std::nullopt,
                      .avatarUrl = contact.avatarUrl};
}

}  // namespace

CreateGroupScreen::CreateGroupScreen(foundation::ProviderContainer& container, QWidget* parent)
    : QWidget(parent), scope_(container, this) {
  setObjectName(u"create-group-screen"_s);
  const ChatCreateStrings s = ChatCreateStrings::of(this);
  QPointer<CreateGroupScreen> self(this);

  auto* bar = new HalvorenAppBar(this);
  bar->topBar()->setTitle(s.createGroupTitle());
  bar->topBar()->setOnBack([self] {
    if (self) foundation::spawn(BackNavigation::popOrHome(self->scope_.container(), self), kCreateGroupArea);
  });
  check_ = new AuthTopBarCheckButton(s.createChatCreate());
  check_->setObjectName(u"create-group-submit"_s);
  bar->topBar()->setTrailing(check_);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar);
  header_ = new CreateChatFormHeader(u"create-group"_s, s.createGroupName());
  layout->addWidget(buildContactsBody(), 1);

  header_->setOnNameChanged([self](const QString& text) {
    if (self) self->scope_.read(createGroupControllerProvider.notifier())->onNameChanged(text);
  });
  header_->setOnDescriptionChanged([self](const QString& text) {
    if (self) self->scope_.read(createGroupControllerProvider.notifier())->onDescriptionChanged(text);
  });
  scope_.watch(createGroupControllerProvider, [self](const CreateGroupState& state) {
    if (self) self->render(state);
  });
  if (picker_) {
    scope_.watch(chatTargetContactsProvider, [self](const auto&) {
      if (self) self->renderContacts();
    });
  }
  state_ = scope_.read(createGroupControllerProvider);
  header_->fill(state_.name, state_.description);
  renderContacts();
  render(state_);
}

// The contacts to choose from under the form: the address book's picker when there is one, else the people
// picker in a scrolled column with its own failure line.
QWidget* CreateGroupScreen::buildContactsBody() {
  const ChatCreateStrings s = ChatCreateStrings::of(this);
  QPointer<CreateGroupScreen> self(this);
  if (const ContactPickerBuilder buildPicker = scope_.read(contactPickerBuilderProvider)) {
    // The address book's picker, with the form above its search field.
    ContactPickerOptions options;
    options.selectedUserIds = scope_.read(createGroupControllerProvider).selectedUserIds;
    options.onToggle = [self](const Contact& contact) {
      if (self && contact.userId) {
        self->scope_.read(createGroupControllerProvider.notifier())->toggleParticipant(*contact.userId);
      }
    };
    options.searchHint = s.createGroupSearch();
    options.emptyText = s.createGroupNoContacts();
    options.errorText = s.createGroupContactsFailed();
    options.header = header_;
    auto* holder = new QWidget(this);
    auto* holderLayout = new QHBoxLayout(holder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    contactPicker_ = buildPicker(scope_.container(), std::move(options), holder);
    contactPicker_.widget->setMaximumWidth(kColumnWidth);
    holderLayout->addWidget(contactPicker_.widget, 1);
    return holder;
  }
  const ScrollPage page = makeScrollPage(this, {.maxWidth = kColumnWidth, .spacing = 8});
  QWidget* column = page.column;
  QVBoxLayout* body = page.layout;
  header_->setParent(column);
  body->addWidget(header_);
  picker_ = new HalvorenPeoplePicker(column);
  picker_->setObjectName(u"create-group-contacts"_s);
  picker_->setFillHeight(false);
  picker_->setSearchHint(s.createGroupSearch());
  picker_->setEmptyText(s.createGroupNoContacts());
  picker_->setOnToggle([self](const PickerPerson& person) {
    if (self) self->scope_.read(createGroupControllerProvider.notifier())->toggleParticipant(person.id);
  });
  body->addWidget(picker_);
  contactsError_ = new KitLabel(
      s.createGroupContactsFailed(), TextStyles::callout,
      [](const QWidget* w) { return kitColors(w).labelSecondary; }, column);
  contactsError_->setObjectName(u"create-group-contacts-error"_s);
  contactsError_->setAlignment(Qt::AlignHCenter);
  contactsError_->setMaxLines(0);
  contactsError_->hide();
  body->addWidget(contactsError_);
  body->addStretch(1);
  return page.area;
}

CreateGroupScreen::~CreateGroupScreen() { lifetime_.end(); }

bool CreateGroupScreen::canCreate(const CreateGroupState& state) {
  return !state.isSubmitting && !state.name.trimmed().isEmpty() && !state.selectedUserIds.isEmpty() &&
         state.avatarStatus != GroupAvatarStatus::uploading;
}

void CreateGroupScreen::renderContacts() {
  if (!picker_) return;
  const foundation::AsyncValue<QList<Contact>> contacts = scope_.read(chatTargetContactsProvider);
  contacts_.clear();
  if (const auto* list = contacts.valueOrNull()) {
    for (const Contact& c : *list) {
      if (c.userId) contacts_.append(c);
    }
  }
  const bool failed = contacts.hasError() && !contacts.hasValue();
  contactsError_->setVisible(failed);
  picker_->setVisible(!failed);
  QList<PickerPerson> people;
  for (const Contact& c : contacts_) people.append(createGroupPerson(c));
  picker_->setPeople(people);
  render(state_);
}

void CreateGroupScreen::render(const CreateGroupState& state) {
  state_ = state;
  QPointer<CreateGroupScreen> self(this);
  header_->showState(state, state.name, state.nameError, state.inlineError);
  header_->setOnAvatarTap(state.avatarStatus == GroupAvatarStatus::uploading
                              ? std::function<void()>()
                              : std::function<void()>([self] {
                                  if (self) foundation::spawn(self->openPhotoSheet(), kCreateGroupArea);
                                }));
  if (!picker_) {
    contactPicker_.setSelectedUserIds(state.selectedUserIds);
  } else {
    renderChosen(state);
  }
  check_->setOnTap(canCreate(state) ? std::function<void()>([self] {
    if (self) foundation::spawn(self->submit(), kCreateGroupArea);
  })
                                    : std::function<void()>());
}

void CreateGroupScreen::renderChosen(const CreateGroupState& state) {
  QList<PickerPerson> chosen;
  QSet<qint64> chosenIds;
  for (qint64 id : state.selectedUserIds) {
    chosenIds.insert(id);
    const auto found =
        std::find_if(contacts_.cbegin(), contacts_.cend(), [id](const Contact& c) { return c.userId == id; });
    if (found != contacts_.cend()) chosen.append(createGroupPerson(*found));
  }
  picker_->setSelection(chosen, chosenIds);
}

QCoro::Task<> CreateGroupScreen::openPhotoSheet() {
  auto alive = lifetime_.token();
  if (state_.avatarStatus == GroupAvatarStatus::uploading) co_return;
  const ChatCreateStrings s = ChatCreateStrings::of(this);
  const std::optional<CreateChatPhotoAction> action =
      co_await showCreateChatAvatarSheet(this, s.createGroupPhoto(), state_.pickedAvatarPreview.has_value());
  if (!alive || !action) co_return;
  auto form = scope_.read(createGroupControllerProvider.notifier());
  if (*action == CreateChatPhotoAction::remove) {
    form->clearAvatar();
  } else {
    co_await form->pickAvatar();
  }
}

QCoro::Task<> CreateGroupScreen::submit() {
  if (!canCreate(state_)) co_return;
  auto alive = lifetime_.token();
  const ChatCreateStrings s = ChatCreateStrings::of(this);
  const QString name = state_.name.trimmed();
  QPointer<AppOverlay> overlay(AppOverlay::of(this));
  foundation::ProviderContainer* container = &scope_.container();
  auto form = scope_.read(createGroupControllerProvider.notifier());
  auto submitting = form->submit(s.createGroupFailed(), s.createGroupNameRequired(),
                                 s.createGroupParticipantsRequired(), s.createGroupNotEligible());
  const CreateGroupResult result = co_await submitting;
  if (!alive || result.outcome != CreateGroupOutcome::success || !result.chatId) co_return;
  if (result.avatarFailed && overlay) {
    showAppToastVia(overlay, s.createGroupPhotoFailed(), {.kind = FeedbackKind::warning});
  }
  ChatArgs args;
  args.chatId = *result.chatId;
  args.title = name.isEmpty() ? std::nullopt : std::optional<QString>(name);
  args.avatarUrl = result.avatarUrl;
  args.avatarSeedId = *result.chatId;
  co_await openChatThread(container, this, std::move(args), ChatOpenMode::replace);
}

void CreateGroupScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

}  // namespace halvoren
