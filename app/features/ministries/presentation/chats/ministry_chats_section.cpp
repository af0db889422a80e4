#include "app/features/ministries/presentation/chats/ministry_chats_section.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/panes/adaptive_push.h"
#include "app/core/theme/halvoren_colors.h"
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
#include "app/features/chat/application/list/chat_list_shown_rows.h"
#include "app/features/ministries/application/ministry_chats_provider.h"
#include "app/features/ministries/application/ministry_managers.h"
#include "app/features/ministries/presentation/chats/ministry_chat_opener.h"
#include "app/features/ministries/presentation/chats/ministry_chat_row.h"
#include "app/features/ministries/presentation/chats/ministry_chats_texts.h"
#include "app/features/ministries/presentation/widgets/ministry_section_header.h"
#include "app/l10n/ministries_chats_strings.h"

#include "foundation/async/spawn.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kMinistryChatsArea = u"[MinistryChats]"_s;

struct SheetRow {
  QString key;
  QString label;
  QString answer;
  bool destructive = false;
};

// A modal sheet of text rows; completes with the chosen row's answer, none when it was closed otherwise.
QCoro::Task<std::optional<QString>> chooseFromSheet(QWidget* context, QString title, QList<SheetRow> rows) {
  SheetContentBuilder content = [rows](QWidget* sheet) -> QWidget* {
    auto* column = new QWidget(sheet);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(16, 8, 16, 16);
    for (const SheetRow& row : rows) {
      auto* button = new KitTextButton(column);
      button->setObjectName(row.key);
      button->setText(row.label);
      button->setStyle(TextStyles::bodyMedium,
                       row.destructive
                           ? KitLabel::ColorOf([](const QWidget* w) { return colors(w).error; })
                           : KitLabel::ColorOf([](const QWidget* w) { return colors(w).accent; }));
      const QString answer = row.answer;
      button->setOnTap([button, answer] { closeHalvorenSheet(button, answer); });
      layout->addWidget(button);
    }
    return column;
  };
  auto sheet = showHalvorenSheet<QString>(context, std::move(content), std::move(title));
  co_return co_await sheet;
}

// "Cancel" answers no, `confirmLabel` yes; closing the dialog any other way counts as no.
QCoro::Task<bool> confirmDestructive(QWidget* context, QString title, QString text, QString confirmLabel,
                                     QString confirmKey) {
  auto confirmed = std::make_shared<bool>(false);
  HalvorenDialogOptions options;
  options.destructivePrimary = true;
  options.secondaryLabel = MinistriesChatsStrings::of(context).ministryChatsCancel();
  options.primaryKey = std::move(confirmKey);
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

QList<MinistryChatLink> visibleMinistryChatLinks(const QList<MinistryChatLink>& links) {
  QList<MinistryChatLink> visible;
  for (const MinistryChatLink& link : links) {
    if (!link.archivedAt) visible.append(link);
  }
  return visible;
}

std::optional<qint64> ministryChatsHeaderCount(const QList<MinistryChatLink>& visible) {
  const qint64 count = std::count_if(visible.cbegin(), visible.cend(),
                                     [](const MinistryChatLink& l) { return l.chatId.has_value(); });
  if (count == 0) return std::nullopt;
  return count;
}

bool ministryChatLinkOpens(const MinistryChatLink& link) {
  return link.chatId.has_value() && link.viewerIsParticipant != false;
}

struct MinistryChatsSection::Parts {
  std::optional<QList<MinistryChatLink>> links;
  QHash<qint64, ChatListItem> chatsById;
};

MinistryChatsSection::MinistryChatsSection(foundation::ProviderContainer& container, Ministry ministry,
                                           QWidget* parent)
    : QWidget(parent),
      scope_(container, this),
      parts_(std::make_unique<Parts>()),
      ministry_(std::move(ministry)) {
  setObjectName(u"ministry-chats-section"_s);
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
  QPointer<MinistryChatsSection> self(this);
  scope_.watch(ministryChatsProvider(ministry_.id),
               [self](const foundation::AsyncValue<QList<MinistryChatLink>>& value) {
                 if (!self) return;
                 const QList<MinistryChatLink>* links = value.valueOrNull();
                 self->parts_->links = links ? std::optional<QList<MinistryChatLink>>(*links) : std::nullopt;
                 self->render();
               });
  scope_.watch(chatListShownRowsProvider, [self](const QList<ChatListItem>& rows) {
    if (!self) return;
    self->parts_->chatsById.clear();
    for (const ChatListItem& row : rows) self->parts_->chatsById.insert(row.id, row);
    self->render();
  });
  render();
}

MinistryChatsSection::~MinistryChatsSection() { lifetime_.end(); }

void MinistryChatsSection::render() {
  if (content_) {
    // Later: the change may come while one of the old rows is still handling its tap.
    content_->hide();
    content_->setParent(nullptr);
    content_->deleteLater();
    content_ = nullptr;
  }
  if (!parts_->links) {
    // Nothing while the chats load or when they failed: the page shows no empty section.
    setVisible(false);
    return;
  }
  setVisible(true);
  const MinistriesChatsStrings s = MinistriesChatsStrings::of(this);
  const bool canEdit = ministry_.canEdit();
  const QList<MinistryChatLink> visible = visibleMinistryChatLinks(*parts_->links);
  QPointer<MinistryChatsSection> self(this);

  content_ = new QWidget(this);
  auto* column = new QVBoxLayout(content_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* header = new MinistrySectionHeader(s.ministryChatsSectionTitle(), ministryChatsHeaderCount(visible),
                                           std::nullopt, {}, content_);
  header->setObjectName(u"ministry-chats-header"_s);
  column->addWidget(header);

  if (!visible.isEmpty()) {
    QList<QWidget*> rows;
    for (const MinistryChatLink& link : visible) {
      std::optional<ChatListItem> chat;
      if (link.chatId) {
        auto found = parts_->chatsById.constFind(*link.chatId);
        if (found != parts_->chatsById.cend()) chat = found.value();
      }
      auto* row = new MinistryChatRow(link, chat, !rows.isEmpty(), content_);
      if (ministryChatLinkOpens(link)) {
        row->setOnTap([self, link] {
          if (self) foundation::spawn(self->openChat(link), kMinistryChatsArea);
        });
      }
      if (canEdit) {
        row->setOnLongPress([self, link] {
          if (self) foundation::spawn(self->showChatActions(link), kMinistryChatsArea);
        });
      }
      rows.append(row);
    }
    auto* card = new HalvorenFormCard(rows, content_);
    card->setObjectName(u"ministry-chats-card"_s);
    // The rows draw their own dividers.
    card->setDividerColor(QColor(Qt::transparent));
    auto* holder = new QWidget(content_);
    auto* holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(16, 0, 16, 0);
    holderLayout->addWidget(card);
    column->addWidget(holder);
  }

  if (canEdit) {
    auto* create = new SecondaryButton(s.ministryChatsCreateButton(), content_);
    create->setObjectName(u"ministry-create-chat"_s);
    create->setOnPressed([self] {
      if (self) foundation::spawn(self->showCreateMenu(), kMinistryChatsArea);
    });
    auto* holder = new QWidget(content_);
    auto* holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(16, 12, 16, 0);
    holderLayout->addWidget(create);
    column->addWidget(holder);
  }
  layout_->addWidget(content_);
}

QCoro::Task<> MinistryChatsSection::openChat(MinistryChatLink link) {
  if (!link.chatId) co_return;
  auto alive = lifetime_.token();
  foundation::ProviderContainer* container = &scope_.container();
  const qint64 ministryId = ministry_.id;
  MinistryChatOpenRequest request{.chatId = *link.chatId, .title = link.title, .avatarSeedId = *link.chatId};
  if (auto found = parts_->chatsById.constFind(*link.chatId); found != parts_->chatsById.cend()) {
    request.avatarUrl = found.value().avatarUrl();
  }
  const MinistryChatOpener open = container->read(ministryChatOpenerProvider);
  if (open) {
    auto opening = open(this, std::move(request));
    co_await opening;
  }
  // Back from the chat: participation and titles may have changed there.
  if (alive) container->read(ministryChatActionsProvider)->refresh(ministryId);
}

QCoro::Task<> MinistryChatsSection::showCreateMenu() {
  auto alive = lifetime_.token();
  const MinistriesChatsStrings s = MinistriesChatsStrings::of(this);
  foundation::ProviderContainer* container = &scope_.container();
  const MinistryPtr ministry = std::make_shared<const Ministry>(ministry_);
  QList<SheetRow> rows;
  rows.append({u"ministry-chat-menu-new"_s, s.ministryChatsMenuNew(), u"new"_s});
  rows.append({u"ministry-chat-menu-bind"_s, s.ministryChatsMenuBind(), u"bind"_s});
  auto sheet = chooseFromSheet(this, s.ministryChatsCreateButton(), std::move(rows));
  const std::optional<QString> answer = co_await sheet;
  if (!alive || !answer) co_return;
  const QString location = *answer == u"new"_s ? AppRoutes::ministryChatCreatePath(ministry->id)
                                               : AppRoutes::ministryChatBindPath(ministry->id);
  auto pushed = adaptivePush(*container, this, location, std::any(ministry));
  co_await pushed;
}

QCoro::Task<> MinistryChatsSection::showChatActions(MinistryChatLink link) {
  auto alive = lifetime_.token();
  const MinistriesChatsStrings s = MinistriesChatsStrings::of(this);
  QList<SheetRow> rows;
  if (!link.isDefault && link.chatId) {
    rows.append({u"ministry-chat-action-set-default"_s, s.ministryChatsActionSetDefault(), u"default"_s});
  }
  rows.append({u"ministry-chat-action-unbind"_s, s.ministryChatsActionUnbind(), u"unbind"_s});
  rows.append({u"ministry-chat-action-delete"_s, s.ministryChatsActionDelete(), u"delete"_s, true});
  auto sheet = chooseFromSheet(this, link.title, std::move(rows));
  const std::optional<QString> answer = co_await sheet;
  if (!alive || !answer) co_return;
  const ChatAction action = *answer == u"default"_s  ? ChatAction::setDefault
                            : *answer == u"unbind"_s ? ChatAction::unbind
                                                     : ChatAction::remove;
  co_await runChatAction(std::move(link), action);
}

QCoro::Task<> MinistryChatsSection::runChatAction(MinistryChatLink link, ChatAction action) {
  auto alive = lifetime_.token();
  const MinistriesChatsStrings s = MinistriesChatsStrings::of(this);
  QPointer<AppOverlay> overlay(AppOverlay::of(this));
  std::shared_ptr<MinistryChatActions> actions = scope_.read(ministryChatActionsProvider);
  const qint64 ministryId = ministry_.id;
  const qint64 linkId = link.id;
  std::optional<MinistriesException> refused;
  switch (action) {
    case ChatAction::setDefault:
      refused = co_await actions->setDefaultChat(ministryId, linkId);
      if (!alive) co_return;
      if (!refused) {
        showAppToastVia(overlay, s.ministryChatsSetDefaultDone(), {.kind = FeedbackKind::success});
      }
      break;
    case ChatAction::unbind: {
      auto asked = confirmDestructive(this, s.ministryChatsUnbindTitle(), s.ministryChatsUnbindText(),
                                      s.ministryChatsActionUnbind(), u"ministry-chat-unbind-confirm"_s);
      const bool yes = co_await asked;
      if (!alive || !yes) co_return;
      refused = co_await actions->unbindChat(ministryId, linkId);
      break;
    }
    case ChatAction::remove: {
      auto asked = confirmDestructive(this, s.ministryChatsDeleteTitle(), s.ministryChatsDeleteText(),
                                      s.ministryChatsActionDelete(), u"ministry-chat-delete-confirm"_s);
      const bool yes = co_await asked;
      if (!alive || !yes) co_return;
      refused = co_await actions->deleteChat(ministryId, linkId);
      break;
    }
  }
  if (!alive || !refused) co_return;
  showAppToastVia(overlay, ministryChatsFailureText(s, *refused), {.kind = FeedbackKind::error});
}

}  // namespace halvoren
