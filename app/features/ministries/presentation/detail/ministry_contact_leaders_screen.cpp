#include "app/features/ministries/presentation/detail/ministry_contact_leaders_screen.h"

#include "app/core/teams/people/team_contact_sending.h"
#include "app/features/ministries/application/directory/ministry_leader_contact_controller.h"
#include "app/features/ministries/presentation/chats/ministry_chat_opener.h"
#include "app/features/ministries/presentation/detail/ministry_detail_rules.h"
#include "app/l10n/ministries_detail_strings.h"

#include "foundation/di/provider_container.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QCoro::Task<qint64> sendToMinistryLeaders(foundation::ProviderContainer* container, qint64 ministryId,
                                          QString message) {
  auto controller = container->read(ministryLeaderContactControllerProvider.notifier());
  const api::MinistryContactLeaderResponse reply =
      co_await controller->submit(std::move(message), ministryId);
  co_return reply.chatId;
}

TeamContactLeadersPort ministryContactLeadersPort(qint64 ministryId,
                                                  std::shared_ptr<const api::MinistryDirectoryCard> card) {
  return TeamContactLeadersPort{
      .screenKey = u"ministry-contact-leaders-screen"_s,
      .keyPrefix = u"ministries-directory-contact"_s,
      .area = u"[MinistryContactLeaders]"_s,
      .texts =
          [](const QWidget* w) {
            const MinistriesDetailStrings s = MinistriesDetailStrings::of(w);
            return TeamContactLeadersTexts{.title = s.ministriesDetailContactLeaders(),
                                           .messageLabel = s.ministriesDetailContactMessageLabel(),
                                           .messageHint = s.ministriesDetailContactMessageHint(),
                                           .minLength = s.ministriesDetailContactMinLength(),
                                           .send = s.ministriesDetailContactSend()};
          },
      .recipient = [card](const QWidget* w) -> std::optional<TeamContactRecipient> {
        if (!card) return std::nullopt;
        std::optional<QString> leadersLine;
        if (const QStringList names = ministryContactLeaderNames(*card); !names.isEmpty())
          leadersLine = MinistriesDetailStrings::of(w).ministriesDetailContactLeadersLine(names);
        return TeamContactRecipient{card->name, leadersLine};
      },
      .gapAfterRecipient = true,
      .watchSending = watchTeamContactSending(ministryLeaderContactControllerProvider),
      .send =
          [ministryId](foundation::ProviderContainer* container, QString message) {
            return sendToMinistryLeaders(container, ministryId, std::move(message));
          },
      .failureText =
          [](const QWidget* w, const std::exception_ptr& failure) {
            return ministryContactFailureText(MinistriesDetailStrings::of(w), failure);
          },
      .chatOpener = &ministryChatOpenerProvider};
}

}  // namespace

MinistryContactLeadersScreen::MinistryContactLeadersScreen(
    foundation::ProviderContainer& container, qint64 ministryId,
    std::shared_ptr<const api::MinistryDirectoryCard> card, QWidget* parent)
    : TeamContactLeadersScreen(container, ministryContactLeadersPort(ministryId, std::move(card)), parent) {}

}  // namespace halvoren
