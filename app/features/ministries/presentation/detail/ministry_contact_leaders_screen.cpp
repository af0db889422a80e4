#include "app/features/ministries/presentation/detail/ministry_contact_leaders_screen.h"

#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/feedback/feedback_inline.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/leader_compose/leader_compose_recipient_card.h"
#include "app/core/ui/leader_compose/leader_compose_scaffold.h"
#include "app/core/ui/leader_compose/leader_message_rule.h"
#include "app/features/ministries/application/directory/ministry_leader_contact_controller.h"
#include "app/features/ministries/presentation/chats/ministry_chat_opener.h"
#include "app/features/ministries/presentation/detail/ministry_detail_rules.h"
#include "app/l10n/ministries_detail_strings.h"

#include "foundation/async/spawn.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QPointer>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kContactArea = u"[MinistryContactLeaders]"_s;

}  // namespace

MinistryContactLeadersScreen::MinistryContactLeadersScreen(
    foundation::ProviderContainer& container, qint64 ministryId,
    std::shared_ptr<const api::MinistryDirectoryCard> card, QWidget* parent)
    : QWidget(parent), scope_(container, this), ministryId_(ministryId), card_(std::move(card)) {
  setObjectName(u"ministry-contact-leaders-screen"_s);
  const MinistriesDetailStrings s = MinistriesDetailStrings::of(this);
  QPointer<MinistryContactLeadersScreen> self(this);

  QList<QWidget*> parts;
  if (card_) {
    std::optional<QString> leadersLine;
    if (const std::optional<QString> names = ministryContactLeaderNames(*card_))
      leadersLine = s.ministriesDetailContactLeadersLine(*names);
    parts.append(new LeaderComposeRecipientCard(card_->name, leadersLine,
                                                u"ministries-directory-contact-recipient-name"_s, this));
    // 20 px to the field: the column's own 12 and this.
    auto* gap = new QWidget(this);
    gap->setFixedHeight(8);
    parts.append(gap);
  }
  field_ = new HalvorenTextField(s.ministriesDetailContactMessageLabel(), &message_);
  field_->setObjectName(u"ministries-directory-contact-message"_s);
  field_->setHint(s.ministriesDetailContactMessageHint());
  field_->setKeyboardType(KeyboardKind::multiline);
  field_->setMinLines(4);
  field_->setMaxLines(8);
  field_->setLengthUnit(TextLengthUnit::utf16CodeUnits);
  field_->setMaxLength(kLeaderMessageMaxLength);
  field_->setShowCounter(true);
  field_->setHelperText(s.ministriesDetailContactMinLength());
  parts.append(field_);
  send_ = new PrimaryButton(s.ministriesDetailContactSend());
  send_->setObjectName(u"ministries-directory-contact-send"_s);
  parts.append(send_);

  page_ = new LeaderComposeScaffold(
      s.ministriesDetailContactLeaders(),
      [self] {
        if (self) foundation::spawn(BackNavigation::popOrHome(self->scope_.container(), self), kContactArea);
      },
      parts, u"ministries-directory-contact-body"_s, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(page_);

  connect(&message_, &TextEditingController::changed, this, [this] { render(); });
  scope_.watch(ministryLeaderContactControllerProvider, [self](const MinistryLeaderContactState& state) {
    if (!self) return;
    self->loading_ = state.isLoading();
    self->render();
  });
  loading_ = scope_.read(ministryLeaderContactControllerProvider).isLoading();
  render();
}

MinistryContactLeadersScreen::~MinistryContactLeadersScreen() {
  lifetime_.end();
  // The field reads the message controller until it is gone; the controller is a member and would go first.
  delete page_;
}

bool MinistryContactLeadersScreen::canSend() const {
  return !loading_ && leaderMessageCanSend(message_.text());
}

void MinistryContactLeadersScreen::render() {
  field_->setEnabled(!loading_);
  send_->setLoading(loading_);
  QPointer<MinistryContactLeadersScreen> self(this);
  send_->setOnPressed(canSend() ? std::function<void()>([self] {
    if (self) foundation::spawn(self->submit(), kContactArea);
  })
                                : std::function<void()>());
}

void MinistryContactLeadersScreen::showError(std::optional<QString> text) {
  error_ = std::move(text);
  delete errorLine_;
  errorLine_ = nullptr;
  if (!error_) return;
  errorLine_ = new FeedbackInline(FeedbackKind::error, *error_);
  errorLine_->setObjectName(u"ministries-directory-contact-error"_s);
  // Under the field, above Send.
  page_->insertPart(card_ ? 3 : 1, errorLine_);
}

QCoro::Task<> MinistryContactLeadersScreen::submit() {
  if (!canSend()) co_return;
  auto alive = lifetime_.token();
  showError(std::nullopt);
  const MinistriesDetailStrings s = MinistriesDetailStrings::of(this);
  foundation::ProviderContainer* container = &scope_.container();
  auto controller = scope_.read(ministryLeaderContactControllerProvider.notifier());
  std::exception_ptr failure;
  std::optional<api::MinistryContactLeaderResponse> reply;
  try {
    reply = co_await controller->submit(message_.text().trimmed(), ministryId_);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!alive) co_return;
  if (failure) {
    const QString text = ministryContactFailureText(s, failure);
    showError(text);
    showAppToast(this, text, {.kind = FeedbackKind::error});
    co_return;
  }
  const MinistryChatOpener open = container->read(ministryChatOpenerProvider);
  if (open) co_await open(this, MinistryChatOpenRequest{.chatId = reply->chatId, .replace = true});
}

}  // namespace halvoren
