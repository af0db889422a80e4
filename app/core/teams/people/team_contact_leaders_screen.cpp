#include "app/core/teams/people/team_contact_leaders_screen.h"

#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/feedback/feedback_inline.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/leader_compose/leader_compose_recipient_card.h"
#include "app/core/ui/leader_compose/leader_compose_scaffold.h"
#include "app/core/ui/leader_compose/leader_message_rule.h"

#include "foundation/async/spawn.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QPointer>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

TeamContactLeadersScreen::TeamContactLeadersScreen(foundation::ProviderContainer& container,
                                                   TeamContactLeadersPort port, QWidget* parent)
    : QWidget(parent), scope_(container, this), port_(std::move(port)) {
  setObjectName(port_.screenKey);
  const TeamContactLeadersTexts s = port_.texts(this);
  QPointer<TeamContactLeadersScreen> self(this);

  QList<QWidget*> parts;
  if (const std::optional<TeamContactRecipient> recipient = port_.recipient(this)) {
    parts.append(new LeaderComposeRecipientCard(recipient->name, recipient->leadersLine,
                                                port_.keyPrefix + u"-recipient-name"_s, this));
    if (port_.gapAfterRecipient) {
      // 20 px to the field: the column's own 12 and this.
      auto* gap = new QWidget(this);
      gap->setFixedHeight(8);
      parts.append(gap);
    }
  }
  // The error line goes under the field, above Send.
  errorIndex_ = int(parts.size()) + 1;
  field_ = new HalvorenTextField(s.messageLabel, &message_);
  field_->setObjectName(port_.keyPrefix + u"-message"_s);
  field_->setHint(s.messageHint);
  field_->setKeyboardType(KeyboardKind::multiline);
  field_->setMinLines(4);
  field_->setMaxLines(8);
  field_->setLengthUnit(TextLengthUnit::utf16CodeUnits);
  field_->setMaxLength(kLeaderMessageMaxLength);
  field_->setShowCounter(true);
  field_->setHelperText(s.minLength);
  parts.append(field_);
  send_ = new PrimaryButton(s.send);
  send_->setObjectName(port_.keyPrefix + u"-send"_s);
  parts.append(send_);

  page_ = new LeaderComposeScaffold(
      s.title,
      [self] {
        if (self)
          foundation::spawn(BackNavigation::popOrHome(self->scope_.container(), self), self->port_.area);
      },
      parts, port_.keyPrefix + u"-body"_s, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(page_);

  // Every keystroke re-decides Send, so that it follows the typing at once.
  connect(&message_, &TextEditingController::changed, this, [this] { render(); });
  loading_ = port_.watchSending(scope_, [self](bool sending) {
    if (!self) return;
    self->loading_ = sending;
    self->render();
  });
  render();
}

TeamContactLeadersScreen::~TeamContactLeadersScreen() {
  lifetime_.end();
  // The field reads the message controller until it is gone; the controller is a member and would go first.
  delete page_;
}

bool TeamContactLeadersScreen::canSend() const { return !loading_ && leaderMessageCanSend(message_.text()); }

void TeamContactLeadersScreen::render() {
  field_->setEnabled(!loading_);
  send_->setLoading(loading_);
  QPointer<TeamContactLeadersScreen> self(this);
  send_->setOnPressed(canSend() ? std::function<void()>([self] {
    if (self) foundation::spawn(self->submit(), self->port_.area);
  })
                                : std::function<void()>());
}

void TeamContactLeadersScreen::showError(std::optional<QString> text) {
  error_ = std::move(text);
  delete errorLine_;
  errorLine_ = nullptr;
  if (!error_) return;
  errorLine_ = new FeedbackInline(FeedbackKind::error, *error_);
  errorLine_->setObjectName(port_.keyPrefix + u"-error"_s);
  page_->insertPart(errorIndex_, errorLine_);
}

QCoro::Task<> TeamContactLeadersScreen::submit() {
  if (!canSend()) co_return;
  auto alive = lifetime_.token();
  showError(std::nullopt);
  foundation::ProviderContainer* container = &scope_.container();
  std::exception_ptr failure;
  std::optional<qint64> chatId;
  try {
    chatId = co_await port_.send(container, message_.text().trimmed());
  } catch (...) {
    failure = std::current_exception();
  }
  if (!alive) co_return;
  if (failure) {
    const QString text = port_.failureText(this, failure);
    showError(text);
    showAppToast(this, text, {.kind = FeedbackKind::error});
    co_return;
  }
  const TeamChatOpener open = container->read(*port_.chatOpener);
  if (open) co_await open(this, TeamChatOpenRequest{.chatId = *chatId, .replace = true});
}

}  // namespace halvoren
