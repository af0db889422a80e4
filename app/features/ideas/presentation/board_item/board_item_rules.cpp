#include "app/features/ideas/presentation/board_item/board_item_rules.h"

#include "app/features/ideas/presentation/board_item/board_item_version.h"
#include "app/l10n/ideas_board_strings.h"
#include "app/l10n/ideas_strings.h"

namespace halvoren {

using namespace Qt::StringLiterals;

int boardItemStage(const QString& status) {
  const QString word = status.toUpper();
  if (word == u"PLANNED"_s || word == u"DONE"_s) return 1;
  if (word == u"RELEASED"_s) return 2;
  return 0;
}

bool showsStageStepper(const QString& status) { return status.toUpper() != u"DECLINED"_s; }

std::optional<ReleaseBanner> releaseBannerOf(const BoardItem& card,
                                             const std::optional<QString>& runningVersion,
                                             const IdeasBoardStrings& t) {
  if (card.status.toUpper() == u"DONE"_s)
    return ReleaseBanner{t.ideasBoardComingInUpdate(), IdeaStatusTone::warning};
  if (card.status.toUpper() != u"RELEASED"_s || !card.fixedInVersion) return std::nullopt;
  const QString& version = *card.fixedInVersion;
  if (runningVersion && isVersionOlder(*runningVersion, version))
    return ReleaseBanner{t.ideasBoardAvailableIn(version), IdeaStatusTone::success};
  return ReleaseBanner{t.ideasBoardShippedIn(version), IdeaStatusTone::success};
}

QString voteButtonText(const BoardItem& card, const IdeasBoardStrings& t, const IdeasStrings& counts) {
  if (!card.isVotingOpen()) return counts.ideaVotesFinal(card.voteCount);
  return card.votedByMe ? t.ideasBoardUpvoted(card.voteCount) : t.ideasBoardUpvote(card.voteCount);
}

QString boardItemTitle(const BoardItem* card, const IdeasBoardStrings& t) {
  if (!card) return t.ideasBoardHubTitle();
  return card->type == IdeaType::bug ? t.ideasBoardTypeBug() : t.ideasBoardTypeIdea();
}

}  // namespace halvoren
