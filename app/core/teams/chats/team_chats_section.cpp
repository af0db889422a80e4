#include "app/core/teams/chats/team_chats_section.h"

#include "app/core/navigation/panes/adaptive_push.h"
#include "app/core/teams/chats/team_chat_prompts.h"
#include "app/core/ui/buttons/secondary_button.h"
#include "app/core/ui/common/rebuilt_part.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/overlay/app_overlay.h"

#include "foundation/async/spawn.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QPointer>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

TeamChatsSection::TeamChatsSection(foundation::ProviderContainer& container, TeamChatsSectionPort port,
                                   QWidget* parent)
    : QWidget(parent), scope_(container, this), port_(std::move(port)) {
  setObjectName(key(u"-chats-section"_s));
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
  QPointer<TeamChatsSection> self(this);
  port_.watch(scope_, [self] {
    if (self) self->render();
  });
  render();
}

TeamChatsSection::~TeamChatsSection() { lifetime_.end(); }

void TeamChatsSection::render() {
  // The watch calls back before the layout is made.
  if (!layout_) return;
  // The chats come after the page was built: the new content takes the old one's place in the Tab order,
  // and the keyboard on a row stays on its namesake.
  RebuiltPart rebuilt({content_}, RebuiltPart::Leaving::leavesParent);
  if (content_) layout_->removeWidget(content_);
  content_ = nullptr;
  const std::optional<QList<TeamChatEntry>> entries = port_.entries(this);
  if (!entries) {
    // Nothing while the chats load or when they failed: the page shows no empty section.
    setVisible(false);
    return;
  }
  setVisible(true);
  const TeamChatsSectionTexts s = port_.texts(this);
  content_ = new QWidget(this);
  auto* column = new QVBoxLayout(content_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(makeHeader(*entries, s));
  if (!entries->isEmpty()) column->addWidget(padded(makeCard(*entries, s), 0));
  if (port_.canEdit) column->addWidget(padded(makeCreateButton(s), 12));
  layout_->addWidget(content_);
  rebuilt.place(content_);
  rebuilt.handBack(content_);
}

QWidget* TeamChatsSection::padded(QWidget* inner, int top) {
  auto* holder = new QWidget(content_);
  auto* holderLayout = new QVBoxLayout(holder);
  holderLayout->setContentsMargins(16, top, 16, 0);
  holderLayout->addWidget(inner);
  return holder;
}

QWidget* TeamChatsSection::makeHeader(const QList<TeamChatEntry>& entries, const TeamChatsSectionTexts& s) {
  qint64 withChat = 0;
  for (const TeamChatEntry& entry : entries) withChat += entry.chatId ? 1 : 0;
  QWidget* header =
      port_.makeHeader(s.title, withChat ? std::optional<qint64>(withChat) : std::nullopt, content_);
  header->setObjectName(key(u"-chats-header"_s));
  return header;
}

QWidget* TeamChatsSection::makeRow(const TeamChatEntry& entry, const TeamChatsSectionTexts& s, bool first) {
  TeamChatRowLook look = port_.rowLook;
  look.dividerAbove = port_.rowLook.dividerAbove && !first;
  const TeamChatRowData data{.linkId = entry.linkId,
                             .title = entry.title,
                             .isDefault = entry.isDefault,
                             .avatarSeed = entry.chatId.value_or(entry.linkId),
                             .avatarUrl = entry.avatarUrl,
                             .unreadCount = entry.unreadCount,
                             .state = entry.state};
  const TeamChatRowTexts texts{entry.subtitle, s.mainChip};
  auto* row = new TeamChatRow(
      data, look, [texts](const QWidget*) { return texts; }, content_);
  QPointer<TeamChatsSection> self(this);
  if (entry.opens) {
    row->setOnTap([self, entry] {
      if (self) foundation::spawn(self->openChat(entry), self->port_.area);
    });
  }
  if (port_.canEdit) {
    row->setOnLongPress([self, entry] {
      if (self) foundation::spawn(self->showChatActions(entry), self->port_.area);
    });
  }
  return row;
}

QWidget* TeamChatsSection::makeCard(const QList<TeamChatEntry>& entries, const TeamChatsSectionTexts& s) {
  QList<QWidget*> rows;
  for (const TeamChatEntry& entry : entries) rows.append(makeRow(entry, s, rows.isEmpty()));
  auto* card = new HalvorenFormCard(rows, content_);
  card->setObjectName(key(u"-chats-card"_s));
  if (port_.rowLook.dividerAbove) {
    // The rows draw their own dividers.
    card->setDividerColor(QColor(Qt::transparent));
  } else {
    card->setDividerIndent(TeamChatRow::kLeadingInset + TeamChatRow::kAvatarSize + TeamChatRow::kGap, 0);
  }
  return card;
}

QWidget* TeamChatsSection::makeCreateButton(const TeamChatsSectionTexts& s) {
  auto* create = new SecondaryButton(s.createButton, content_);
  create->setObjectName(key(u"-create-chat"_s));
  QPointer<TeamChatsSection> self(this);
  create->setOnPressed([self] {
    if (self) foundation::spawn(self->showCreateMenu(), self->port_.area);
  });
  return create;
}

QCoro::Task<> TeamChatsSection::openChat(TeamChatEntry entry) {
  if (!entry.chatId) co_return;
  auto alive = lifetime_.token();
  foundation::ProviderContainer* container = &scope_.container();
  // The port outlives this section's await only as a copy.
  const TeamChatsSectionPort port = port_;
  TeamChatOpenRequest request{.chatId = *entry.chatId, .title = entry.title, .avatarSeedId = *entry.chatId};
  request.avatarUrl = entry.avatarUrl;
  const TeamChatOpener open = port.opener(*container);
  if (open) {
    auto opening = open(this, std::move(request));
    co_await opening;
  }
  if (alive) port.refreshAfterChat(*container);
}

QCoro::Task<> TeamChatsSection::showCreateMenu() {
  auto alive = lifetime_.token();
  const TeamChatsSectionTexts s = port_.texts(this);
  foundation::ProviderContainer* container = &scope_.container();
  const TeamChatsSectionPort port = port_;
  QList<TeamChatChoice> choices;
  choices.append({key(u"-chat-menu-new"_s), s.menuNew, u"new"_s});
  choices.append({key(u"-chat-menu-bind"_s), s.menuBind, u"bind"_s});
  auto sheet = chooseTeamChatOption(this, s.createButton, std::move(choices), port.destructiveInk);
  const std::optional<QString> answer = co_await sheet;
  if (!alive || !answer) co_return;
  const QString location = *answer == u"new"_s ? port.createLocation : port.bindLocation;
  auto pushed = adaptivePush(*container, this, location, port.screenExtra);
  co_await pushed;
}

QCoro::Task<> TeamChatsSection::showChatActions(TeamChatEntry entry) {
  auto alive = lifetime_.token();
  const TeamChatsSectionTexts s = port_.texts(this);
  QList<TeamChatChoice> choices;
  if (!entry.isDefault && entry.chatId) {
    choices.append({key(u"-chat-action-set-default"_s), s.actionSetDefault, u"default"_s});
  }
  choices.append({key(u"-chat-action-unbind"_s), s.actionUnbind, u"unbind"_s});
  choices.append({key(u"-chat-action-delete"_s), s.actionDelete, u"delete"_s, true});
  auto sheet = chooseTeamChatOption(this, entry.title, std::move(choices), port_.destructiveInk);
  const std::optional<QString> answer = co_await sheet;
  if (!alive || !answer) co_return;
  const ChatAction action = *answer == u"default"_s  ? ChatAction::setDefault
                            : *answer == u"unbind"_s ? ChatAction::unbind
                                                     : ChatAction::remove;
  co_await runChatAction(std::move(entry), action);
}

QCoro::Task<> TeamChatsSection::runChatAction(TeamChatEntry entry, ChatAction action) {
  auto alive = lifetime_.token();
  const TeamChatsSectionTexts s = port_.texts(this);
  QPointer<AppOverlay> overlay(AppOverlay::of(this));
  foundation::ProviderContainer* container = &scope_.container();
  const TeamChatsSectionPort port = port_;
  if (action != ChatAction::setDefault) {
    const bool unbind = action == ChatAction::unbind;
    TeamChatConfirmation confirmation{.title = unbind ? s.unbindTitle : s.deleteTitle,
                                      .text = unbind ? s.unbindText : s.deleteText,
                                      .confirmLabel = unbind ? s.actionUnbind : s.actionDelete,
                                      .cancelLabel = s.cancel};
    if (port.keyedConfirmations) {
      confirmation.confirmKey = key(unbind ? u"-chat-unbind-confirm"_s : u"-chat-delete-confirm"_s);
    }
    auto asked = confirmTeamChatAction(this, std::move(confirmation));
    const bool yes = co_await asked;
    if (!alive || !yes) co_return;
  }
  auto acting = port.act(*container, this, action, entry.linkId);
  const std::optional<QString> refused = co_await acting;
  if (!alive) co_return;
  if (!refused) {
    if (action == ChatAction::setDefault) {
      showAppToastVia(overlay, s.setDefaultDone, {.kind = FeedbackKind::success});
    }
    co_return;
  }
  showAppToastVia(overlay, *refused, {.kind = FeedbackKind::error});
}

}  // namespace halvoren
