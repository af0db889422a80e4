#include "app/features/ministries/presentation/chats/ministry_chats_section.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/teams/chats/team_chats_inputs.h"
#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/theme_lookup.h"
#include "app/features/chat/application/list/chat_list_shown_rows.h"
#include "app/features/ministries/application/ministry_chats_provider.h"
#include "app/features/ministries/application/ministry_managers.h"
#include "app/features/ministries/presentation/chats/ministry_chat_opener.h"
#include "app/features/ministries/presentation/chats/ministry_chat_row.h"
#include "app/features/ministries/presentation/chats/ministry_chats_texts.h"
#include "app/features/ministries/presentation/widgets/ministry_section_header.h"
#include "app/l10n/chat_messages_strings.h"
#include "app/l10n/ministries_chats_strings.h"

#include "foundation/di/provider_container.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QCoro::Task<std::optional<QString>> runOnMinistryChat(foundation::ProviderContainer& container,
                                                      const QWidget* section, qint64 ministryId,
                                                      TeamChatAction action, qint64 linkId) {
  const MinistriesChatsStrings s = MinistriesChatsStrings::of(section);
  std::shared_ptr<MinistryChatActions> actions = container.read(ministryChatActionsProvider);
  auto running = action == TeamChatAction::setDefault ? actions->setDefaultChat(ministryId, linkId)
                 : action == TeamChatAction::unbind   ? actions->unbindChat(ministryId, linkId)
                                                      : actions->deleteChat(ministryId, linkId);
  const std::optional<MinistriesException> refused = co_await running;
  if (refused) co_return ministryChatsFailureText(s, *refused);
  co_return std::nullopt;
}

TeamChatsSectionTexts ministryChatsTexts(const QWidget* section) {
  const MinistriesChatsStrings s = MinistriesChatsStrings::of(section);
  TeamChatsSectionTexts texts;
  texts.title = s.ministryChatsSectionTitle();
  texts.createButton = s.ministryChatsCreateButton();
  texts.menuNew = s.ministryChatsMenuNew();
  texts.menuBind = s.ministryChatsMenuBind();
  texts.actionSetDefault = s.ministryChatsActionSetDefault();
  texts.actionUnbind = s.ministryChatsActionUnbind();
  texts.actionDelete = s.ministryChatsActionDelete();
  texts.setDefaultDone = s.ministryChatsSetDefaultDone();
  texts.unbindTitle = s.ministryChatsUnbindTitle();
  texts.unbindText = s.ministryChatsUnbindText();
  texts.deleteTitle = s.ministryChatsDeleteTitle();
  texts.deleteText = s.ministryChatsDeleteText();
  texts.cancel = s.ministryChatsCancel();
  texts.mainChip = s.ministryChatsMainChip();
  return texts;
}

using MinistryChatsInputs = TeamChatsInputs<MinistryChatLink, ChatListItem>;

std::optional<QList<TeamChatEntry>> ministryChatEntries(const MinistryChatsInputs& inputs,
                                                        const QWidget* section) {
  if (!inputs.links) return std::nullopt;
  const MinistriesChatsStrings texts = MinistriesChatsStrings::of(section);
  const ChatMessagesStrings messageTexts = ChatMessagesStrings::of(section);
  const auto subtitleOf = [&](const MinistryChatLink& link, const std::optional<ChatListItem>& chat) {
    return ministryChatRowSubtitle(texts, messageTexts, link, chat);
  };
  return teamChatEntriesOf(*inputs.links, inputs.chats, subtitleOf);
}

TeamChatsSectionPort ministryChatsPort(const Ministry& ministry) {
  auto inputs = std::make_shared<MinistryChatsInputs>();
  const qint64 ministryId = ministry.id;
  TeamChatsSectionPort port;
  port.keyPrefix = u"ministry"_s;
  port.area = u"[MinistryChats]"_s;
  port.canEdit = ministry.canEdit();
  port.rowLook = TeamChatRowLook{.keyPrefix = u"ministry-chat-row"_s,
                                 .avatarRadius = kMinistryChatAvatarRadius,
                                 .dimTitle = true,
                                 .singleLines = true,
                                 .dividerAbove = true};
  port.keyedConfirmations = true;
  port.destructiveInk = [](const QWidget* w) { return colors(w).error; };
  port.texts = ministryChatsTexts;
  port.makeHeader = [](QString title, std::optional<qint64> count, QWidget* parent) -> QWidget* {
    return new MinistrySectionHeader(std::move(title), count, std::nullopt, {}, parent);
  };
  port.watch = [inputs, ministryId](foundation::ConsumerScope& scope, std::function<void()> changed) {
    watchTeamChatsInputs(scope, inputs, ministryChatsProvider(ministryId), chatListShownRowsProvider,
                         std::move(changed));
  };
  port.entries = [inputs](const QWidget* section) { return ministryChatEntries(*inputs, section); };
  port.opener = [](foundation::ProviderContainer& c) { return c.read(ministryChatOpenerProvider); };
  port.refreshAfterChat = [ministryId](foundation::ProviderContainer& c) {
    c.read(ministryChatActionsProvider)->refresh(ministryId);
  };
  port.act = [ministryId](foundation::ProviderContainer& c, const QWidget* section, TeamChatAction action,
                          qint64 linkId) {
    return runOnMinistryChat(c, section, ministryId, action, linkId);
  };
  port.createLocation = AppRoutes::ministryChatCreatePath(ministryId);
  port.bindLocation = AppRoutes::ministryChatBindPath(ministryId);
  port.screenExtra = std::any(std::make_shared<const Ministry>(ministry));
  return port;
}

}  // namespace

MinistryChatsSection::MinistryChatsSection(foundation::ProviderContainer& container, Ministry ministry,
                                           QWidget* parent)
    : TeamChatsSection(container, ministryChatsPort(ministry), parent) {}

QCoro::Task<> MinistryChatsSection::showChatActions(MinistryChatLink link) {
  return TeamChatsSection::showChatActions(teamChatEntryOf(link));
}

QCoro::Task<> MinistryChatsSection::runChatAction(MinistryChatLink link, ChatAction action) {
  return TeamChatsSection::runChatAction(teamChatEntryOf(link), action);
}

}  // namespace halvoren
