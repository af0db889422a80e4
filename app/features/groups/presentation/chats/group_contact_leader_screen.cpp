#include "app/features/groups/presentation/chats/group_contact_leader_screen.h"

#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/feedback/feedback_inline.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/leader_compose/leader_compose_recipient_card.h"
#include "app/core/ui/leader_compose/leader_compose_scaffold.h"
#include "app/core/ui/leader_compose/leader_message_rule.h"
#include "app/features/groups/application/group_leader_contact_controller.h"
#include "app/features/groups/domain/groups_directory_exception.h"
#include "app/features/groups/presentation/chats/group_chat_opener.h"
#include "app/features/groups/presentation/chats/group_public_leader_names.h"
#include "app/l10n/groups_chats_strings.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtWidgets/QLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kContactArea = u"[GroupContactLeader]"_s;
const QString kBodyKey = u"groups-directory-contact-body"_s;

QString directoryReasonText(const GroupsChatsStrings& s, const GroupsDirectoryException& e) {
  switch (e.reason()) {
    case GroupsDirectoryErrorReason::noWorkspace:
      return s.groupChatsContactNoWorkspace();
    case GroupsDirectoryErrorReason::moduleDisabled:
      return s.groupChatsContactModuleDisabled();
    case GroupsDirectoryErrorReason::showcaseUnavailable:
      return s.groupChatsContactShowcaseUnavailable();
    case GroupsDirectoryErrorReason::notInDirectory:
      return s.groupChatsContactNotInDirectory();
    case GroupsDirectoryErrorReason::noLeader:
      return s.groupChatsContactNoLeader();
    case GroupsDirectoryErrorReason::selfLeader:
      return s.groupChatsContactSelfLeader();
    case GroupsDirectoryErrorReason::messageTooShort:
      return s.groupChatsContactTooShort();
    case GroupsDirectoryErrorReason::unknown:
      break;
  }
  const std::optional<QString>& message = e.message();
  if (message && !message->trimmed().isEmpty()) return *message;
  return s.groupChatsContactFailed();
}

}  // namespace

QString groupContactLeaderErrorText(const GroupsChatsStrings& texts, const std::exception_ptr& failure) {
  try {
    if (failure) std::rethrow_exception(failure);
  } catch (const GroupsDirectoryException& e) {
    return directoryReasonText(texts, e);
  } catch (...) {
  }
  return texts.groupChatsContactFailed();
}

GroupContactLeaderScreen::GroupContactLeaderScreen(foundation::ProviderContainer& container, qint64 groupId,
                                                   std::shared_ptr<const api::GroupPublicCard> card,
                                                   QWidget* parent)
    : QWidget(parent), scope_(container, this), groupId_(groupId), card_(std::move(card)) {
  setObjectName(u"group-contact-leader-screen"_s);
  const GroupsChatsStrings s = GroupsChatsStrings::of(this);
  QPointer<GroupContactLeaderScreen> self(this);

  QList<QWidget*> parts;
  if (card_)
    parts.append(new LeaderComposeRecipientCard(card_->name, groupRecipientLeadersLine(s, *card_),
                                                u"groups-directory-contact-recipient-name"_s, this));
  field_ = new HalvorenTextField(s.groupChatsContactMessageLabel(), &message_);
  field_->setObjectName(u"groups-directory-contact-message"_s);
  field_->setHint(s.groupChatsContactMessageHint());
  field_->setKeyboardType(KeyboardKind::multiline);
  field_->setMinLines(4);
  field_->setMaxLines(8);
  field_->setLengthUnit(TextLengthUnit::utf16CodeUnits);
  field_->setMaxLength(kLeaderMessageMaxLength);
  field_->setShowCounter(true);
  field_->setHelperText(s.groupChatsContactMinLength());
  parts.append(field_);
  send_ = new PrimaryButton(s.groupChatsContactSend());
  send_->setObjectName(u"groups-directory-contact-send"_s);
  parts.append(send_);

  page_ = new LeaderComposeScaffold(
      s.groupChatsContactTitle(),
      [self] {
        if (self) foundation::spawn(BackNavigation::popOrHome(self->scope_.container(), self), kContactArea);
      },
      parts, kBodyKey, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(page_);

  // Every keystroke re-decides Send, so that it follows the typing at once.
  connect(&message_, &TextEditingController::changed, this, [this] { render(); });
  scope_.watch(groupLeaderContactControllerProvider, [self](const GroupLeaderContactState& state) {
    if (!self) return;
    self->loading_ = state.isLoading();
    self->render();
  });
  loading_ = scope_.read(groupLeaderContactControllerProvider).isLoading();
  render();
}

GroupContactLeaderScreen::~GroupContactLeaderScreen() {
  lifetime_.end();
  // The field reads the message controller until it is gone; the controller is a member and would go first.
  delete page_;
}

bool GroupContactLeaderScreen::canSend() const { return !loading_ && leaderMessageCanSend(message_.text()); }

void GroupContactLeaderScreen::render() {
  field_->setEnabled(!loading_);
  send_->setLoading(loading_);
  QPointer<GroupContactLeaderScreen> self(this);
  send_->setOnPressed(canSend() ? std::function<void()>([self] {
    if (self) foundation::spawn(self->submit(), kContactArea);
  })
                                : std::function<void()>());
}

void GroupContactLeaderScreen::showError(std::optional<QString> text) {
  error_ = std::move(text);
  delete errorLine_;
  errorLine_ = nullptr;
  if (!error_) return;
  errorLine_ = new FeedbackInline(FeedbackKind::error, *error_);
  errorLine_->setObjectName(u"groups-directory-contact-error"_s);
  // Under the field, above Send.
  page_->insertPart(card_ ? 2 : 1, errorLine_);
}

QCoro::Task<> GroupContactLeaderScreen::submit() {
  if (!canSend()) co_return;
  auto alive = lifetime_.token();
  showError(std::nullopt);
  const GroupsChatsStrings s = GroupsChatsStrings::of(this);
  foundation::ProviderContainer* container = &scope_.container();
  auto controller = scope_.read(groupLeaderContactControllerProvider.notifier());
  std::exception_ptr failure;
  std::optional<api::GroupContactLeaderResponse> reply;
  try {
    reply = co_await controller->submit(groupId_, message_.text().trimmed());
  } catch (...) {
    failure = std::current_exception();
  }
  if (!alive) co_return;
  if (failure) {
    const QString text = groupContactLeaderErrorText(s, failure);
    showError(text);
    showAppToast(this, text, {.kind = FeedbackKind::error});
    co_return;
  }
  const GroupChatOpener open = container->read(groupChatOpenerProvider);
  if (open) co_await open(this, GroupChatOpenRequest{.chatId = reply->chatId, .replace = true});
}

}  // namespace halvoren
