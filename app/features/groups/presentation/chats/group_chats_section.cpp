#include "app/features/groups/presentation/chats/group_chats_section.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/panes/adaptive_push.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/secondary_button.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/dialogs/halvoren_dialog.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/core/ui/overlay/modal_route.h"
#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/features/groups/application/group_chat_actions.h"
#include "app/features/groups/application/group_chats_provider.h"
#include "app/features/groups/presentation/chats/group_chat_opener.h"
#include "app/features/groups/presentation/chats/group_chat_row.h"
#include "app/features/groups/presentation/chats/group_chats_chat_rows.h"
#include "app/features/groups/presentation/chats/group_chats_refresh_step.h"
#include "app/features/groups/presentation/chats/group_chats_texts.h"
#include "app/features/groups/presentation/chats/group_section_header.h"
#include "app/l10n/groups_chats_strings.h"

#include "foundation/async/spawn.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QPointer>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kSectionArea = u"[GroupChats]"_s;

struct SheetChoice {
  QString key;
  QString label;
  QString answer;
  bool destructive = false;
};

// A sheet of text rows; completes with the chosen row's answer, none when closed.
QCoro::Task<std::optional<QString>> showChoiceSheet(QWidget* context, QString title,
                                                    QList<SheetChoice> choices) {
  SheetContentBuilder content = [choices](QWidget* sheet) -> QWidget* {
    auto* column = new QWidget(sheet);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(16, 8, 16, 16);
    for (const SheetChoice& choice : choices) {
      auto* button = new KitTextButton(column);
      button->setObjectName(choice.key);
      button->setText(choice.label);
      button->setStyle(TextStyles::bodyMedium,
                       choice.destructive
                           ? KitLabel::ColorOf([](const QWidget* w) { return colors(w).destructive; })
                           : KitLabel::ColorOf([](const QWidget* w) { return colors(w).accent; }));
      const QString answer = choice.answer;
      button->setOnTap([button, answer] { closeHalvorenSheet(button, answer); });
      layout->addWidget(button);
    }
    return column;
  };
  auto sheet = showHalvorenSheet<QString>(context, std::move(content), std::move(title));
  co_return co_await sheet;
}

// Asks with the two buttons "Cancel" and `confirmLabel`; closing the dialog counts as no.
QCoro::Task<bool> confirm(QWidget* context, QString title, QString text, QString confirmLabel) {
  auto confirmed = std::make_shared<bool>(false);
  HalvorenDialogOptions options;
  options.destructivePrimary = true;
  options.secondaryLabel = GroupsChatsStrings::of(context).groupChatsCancel();
  options.onPrimary = [confirmed](QWidget* dialog) {
    *confirmed = true;
    closeModal(dialog);
  };
  auto shown = showHalvorenDialog(context, Icons::warning, std::move(title), std::move(text),
                                  std::move(confirmLabel), options);
  co_await shown;
  co_return *confirmed;
}

}  // namespace

QList<GroupChatLink> visibleGroupChatLinks(const QList<GroupChatLink>& links) {
  QList<GroupChatLink> visible;
  for (const GroupChatLink& link : links) {
    if (!link.archivedAt) visible.append(link);
  }
  return visible;
}

std::optional<qint64> groupChatsHeaderCount(const QList<GroupChatLink>& visible) {
  const qint64 count = std::count_if(visible.cbegin(), visible.cend(),
                                     [](const GroupChatLink& l) { return l.chatId.has_value(); });
  if (count == 0) return std::nullopt;
  return count;
}

bool groupChatLinkOpens(const GroupChatLink& link) {
  return link.chatId.has_value() && link.viewerIsParticipant != false;
}

QWidget* buildGroupChatsSection(foundation::ProviderContainer& container, SmallGroupPtr group,
                                QWidget* parent) {
  return new GroupChatsSection(container, std::move(group), parent);
}

GroupChatsSection::GroupChatsSection(foundation::ProviderContainer& container, SmallGroupPtr group,
                                     QWidget* parent)
    : QWidget(parent), scope_(container, this), group_(std::move(group)) {
  setObjectName(u"group-chats-section"_s);
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
  QPointer<GroupChatsSection> self(this);
  scope_.watch(groupChatsProvider(group_->id), [self](const foundation::AsyncValue<QList<GroupChatLink>>& v) {
    if (!self) return;
    const QList<GroupChatLink>* links = v.valueOrNull();
    self->links_ = links ? std::optional<QList<GroupChatLink>>(*links) : std::nullopt;
    self->render();
  });
  scope_.watch(groupChatsChatRowsProvider, [self](const QList<ChatListItem>& rows) {
    if (!self) return;
    self->chatsById_.clear();
    for (const ChatListItem& row : rows) self->chatsById_.insert(row.id, row);
    self->render();
  });
  render();
}

GroupChatsSection::~GroupChatsSection() { lifetime_.end(); }

void GroupChatsSection::render() {
  if (content_) {
    // Later: the change may come while one of the old rows is still handling its tap.
    content_->hide();
    content_->setParent(nullptr);
    content_->deleteLater();
    content_ = nullptr;
  }
  if (!links_) {
    // Nothing while the chats load or when they failed: the page shows no empty section.
    setVisible(false);
    return;
  }
  setVisible(true);
  const GroupsChatsStrings s = GroupsChatsStrings::of(this);
  const bool canEdit = group_->canEdit();
  const QList<GroupChatLink> visible = visibleGroupChatLinks(*links_);
  QPointer<GroupChatsSection> self(this);

  content_ = new QWidget(this);
  auto* column = new QVBoxLayout(content_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* header = new GroupSectionHeader(s.groupChatsSectionTitle(), std::nullopt, content_);
  header->setObjectName(u"group-chats-header"_s);
  header->setCount(groupChatsHeaderCount(visible));
  column->addWidget(header);

  if (!visible.isEmpty()) {
    QList<QWidget*> rows;
    for (const GroupChatLink& link : visible) {
      std::optional<ChatListItem> chat;
      if (link.chatId) {
        auto found = chatsById_.constFind(*link.chatId);
        if (found != chatsById_.cend()) chat = found.value();
      }
      auto* row = new GroupChatRow(link, chat, content_);
      if (groupChatLinkOpens(link)) {
        row->setOnTap([self, link] {
          if (self) foundation::spawn(self->openChat(link), kSectionArea);
        });
      }
      if (canEdit) {
        row->setOnLongPress([self, link] {
          if (self) foundation::spawn(self->showChatActions(link), kSectionArea);
        });
      }
      rows.append(row);
    }
    auto* card = new HalvorenFormCard(rows, content_);
    card->setObjectName(u"group-chats-card"_s);
    card->setDividerIndent(12 + GroupChatRow::kAvatarSize + 12, 0);
    auto* holder = new QWidget(content_);
    auto* holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(16, 0, 16, 0);
    holderLayout->addWidget(card);
    column->addWidget(holder);
  }

  if (canEdit) {
    auto* create = new SecondaryButton(s.groupChatsCreateButton(), content_);
    create->setObjectName(u"group-create-chat"_s);
    create->setOnPressed([self] {
      if (self) foundation::spawn(self->showCreateMenu(), kSectionArea);
    });
    auto* holder = new QWidget(content_);
    auto* holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(16, 12, 16, 0);
    holderLayout->addWidget(create);
    column->addWidget(holder);
  }
  layout_->addWidget(content_);
}

QCoro::Task<> GroupChatsSection::openChat(GroupChatLink link) {
  if (!link.chatId) co_return;
  auto alive = lifetime_.token();
  foundation::ProviderContainer* container = &scope_.container();
  GroupChatOpenRequest request{.chatId = *link.chatId, .title = link.title, .avatarSeedId = *link.chatId};
  if (auto found = chatsById_.constFind(*link.chatId); found != chatsById_.cend()) {
    request.avatarUrl = found.value().avatarUrl();
  }
  const GroupChatOpener open = container->read(groupChatOpenerProvider);
  if (open) co_await open(this, std::move(request));
  // Back from the chat: participation and titles may have changed there.
  if (alive) refreshGroupChatsData(*container, link.groupId);
}

QCoro::Task<> GroupChatsSection::showCreateMenu() {
  auto alive = lifetime_.token();
  const GroupsChatsStrings s = GroupsChatsStrings::of(this);
  foundation::ProviderContainer* container = &scope_.container();
  SmallGroupPtr group = group_;
  QList<SheetChoice> choices;
  choices.append({u"group-chat-menu-new"_s, s.groupChatsMenuNew(), u"new"_s});
  choices.append({u"group-chat-menu-bind"_s, s.groupChatsMenuBind(), u"bind"_s});
  auto sheet = showChoiceSheet(this, s.groupChatsCreateButton(), std::move(choices));
  const std::optional<QString> answer = co_await sheet;
  if (!alive || !answer) co_return;
  const QString location = *answer == u"new"_s ? AppRoutes::groupChatCreatePath(group->id)
                                               : AppRoutes::groupChatBindPath(group->id);
  auto pushed = adaptivePush(*container, this, location, std::any(group));
  co_await pushed;
}

QCoro::Task<> GroupChatsSection::showChatActions(GroupChatLink link) {
  auto alive = lifetime_.token();
  const GroupsChatsStrings s = GroupsChatsStrings::of(this);
  QList<SheetChoice> choices;
  if (!link.isDefault && link.chatId) {
    choices.append({u"group-chat-action-set-default"_s, s.groupChatsActionSetDefault(), u"default"_s});
  }
  choices.append({u"group-chat-action-unbind"_s, s.groupChatsActionUnbind(), u"unbind"_s});
  choices.append({u"group-chat-action-delete"_s, s.groupChatsActionDelete(), u"delete"_s, true});
  auto sheet = showChoiceSheet(this, link.title, std::move(choices));
  const std::optional<QString> answer = co_await sheet;
  if (!alive || !answer) co_return;
  const ChatAction action = *answer == u"default"_s  ? ChatAction::setDefault
                            : *answer == u"unbind"_s ? ChatAction::unbind
                                                     : ChatAction::remove;
  co_await runChatAction(std::move(link), action);
}

QCoro::Task<> GroupChatsSection::runChatAction(GroupChatLink link, ChatAction action) {
  auto alive = lifetime_.token();
  const GroupsChatsStrings s = GroupsChatsStrings::of(this);
  QPointer<AppOverlay> overlay(AppOverlay::of(this));
  std::shared_ptr<GroupChatActions> actions = scope_.read(groupChatActionsProvider);
  std::optional<GroupsException> refused;
  switch (action) {
    case ChatAction::setDefault:
      refused = co_await actions->setDefaultChat(link.groupId, link.id);
      if (!alive) co_return;
      if (!refused) showAppToastVia(overlay, s.groupChatsSetDefaultDone(), {.kind = FeedbackKind::success});
      break;
    case ChatAction::unbind: {
      const bool yes = co_await confirm(this, s.groupChatsUnbindTitle(), s.groupChatsUnbindText(),
                                        s.groupChatsActionUnbind());
      if (!alive || !yes) co_return;
      refused = co_await actions->unbindChat(link.groupId, link.id);
      break;
    }
    case ChatAction::remove: {
      const bool yes = co_await confirm(this, s.groupChatsDeleteTitle(), s.groupChatsDeleteText(),
                                        s.groupChatsActionDelete());
      if (!alive || !yes) co_return;
      refused = co_await actions->deleteChat(link.groupId, link.id);
      break;
    }
  }
  if (!alive || !refused) co_return;
  showAppToastVia(overlay, groupChatsFailureText(s, *refused), {.kind = FeedbackKind::error});
}

}  // namespace halvoren
