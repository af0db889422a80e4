#include "app/features/ministries/presentation/chats/create_ministry_chat_screen.h"

#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/teams/chats/team_chat_candidates.h"
#include "app/features/ministries/application/ministry_managers.h"
#include "app/features/ministries/application/ministry_providers.h"
#include "app/features/ministries/presentation/chats/ministry_chats_texts.h"
#include "app/features/ministries/presentation/widgets/ministry_section_header.h"
#include "app/l10n/ministries_chats_strings.h"

#include "foundation/di/provider_container.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QCoro::Task<std::optional<QString>> makeMinistryChat(foundation::ProviderContainer& container,
                                                     const QWidget* screen, qint64 ministryId,
                                                     bool includeSelf, QList<qint64> participants,
                                                     QString title) {
  const MinistriesChatsStrings s = MinistriesChatsStrings::of(screen);
  std::shared_ptr<MinistryChatActions> actions = container.read(ministryChatActionsProvider);
  auto creating = actions->createChat(ministryId, includeSelf, std::move(participants), std::move(title));
  const MinistryCreateChatOutcome made = co_await creating;
  if (made.failure) co_return ministryChatsCreateFailureText(s, *made.failure);
  // A reply without the link it made counts as not made.
  if (!made.link) co_return s.ministryChatsNetworkError();
  co_return std::nullopt;
}

void watchMinistryCandidates(foundation::ConsumerScope& scope, const QWidget* screen, qint64 ministryId,
                             std::function<void(std::optional<QList<PickerPerson>>)> shown) {
  scope.watch(
      ministryRosterProvider(ministryId),
      [screen, shown](const foundation::AsyncValue<QList<MinistryMember>>& roster) {
        if (const QList<MinistryMember>* members = roster.valueOrNull()) {
          const MinistriesChatsStrings s = MinistriesChatsStrings::of(screen);
          shown(ministryChatCandidates(*members, s.ministryChatsLeaderSubtitle(),
                                       s.ministryChatsMemberSubtitle(), s.ministryChatsMemberSubtitle()));
        } else {
          shown(std::nullopt);
        }
      });
}

TeamChatCreateTexts ministryCreateTexts(const QWidget* screen) {
  const MinistriesChatsStrings s = MinistriesChatsStrings::of(screen);
  TeamChatCreateTexts texts;
  texts.title = s.ministryChatsCreateTitle();
  texts.createButton = s.ministryChatsCreateButton();
  texts.nameLabel = s.ministryChatsNameLabel();
  texts.joinChat = s.ministryChatsJoinChat();
  texts.participants = s.ministryChatsParticipants();
  texts.searchHint = s.ministryChatsSearchHint();
  texts.noPeople = s.ministryChatsNoPeople();
  texts.nameRequired = s.ministryChatsNameRequired();
  return texts;
}

}  // namespace

QList<PickerPerson> ministryChatCandidates(const QList<MinistryMember>& roster, const QString& leaderSubtitle,
                                           const QString& memberSubtitle, const QString& unnamed) {
  return teamChatCandidates(roster, leaderSubtitle, memberSubtitle, unnamed);
}

CreateMinistryChatScreen::CreateMinistryChatScreen(foundation::ProviderContainer& container,
                                                   MinistryPtr ministry, QWidget* parent)
    : TeamChatCreateScreen(
          container,
          TeamChatCreatePort{
              .keyPrefix = u"ministry"_s,
              .area = u"[MinistryChatCreate]"_s,
              .compactSwitch = true,
              .texts = ministryCreateTexts,
              .makeHeader = [](QString title, QWidget* parent) -> QWidget* {
                return new MinistrySectionHeader(std::move(title), std::nullopt, std::nullopt, {}, parent);
              },
              .setHeaderCount =
                  [](QWidget* header, std::optional<qint64> count) {
                    static_cast<MinistrySectionHeader*>(header)->setCount(count);
                  },
              .watchCandidates =
                  [id = ministry->id](foundation::ConsumerScope& scope, const QWidget* screen,
                                      std::function<void(std::optional<QList<PickerPerson>>)> shown) {
                    watchMinistryCandidates(scope, screen, id, std::move(shown));
                  },
              .create =
                  [id = ministry->id](foundation::ProviderContainer& c, const QWidget* screen,
                                      bool includeSelf, QList<qint64> participants, QString title) {
                    return makeMinistryChat(c, screen, id, includeSelf, std::move(participants),
                                            std::move(title));
                  },
              .leave = [](foundation::ProviderContainer& c,
                          QWidget* screen) { return BackNavigation::popOrHome(c, screen); }},
          parent) {}

}  // namespace halvoren
