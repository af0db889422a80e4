// What a card's page shows for its stage and its release: the stage of the three-step stepper, whether the
// stepper is shown, the vote button's words, and the release banner with its tone.
//
//   boardItemStage(u"planned"_s);                                       // 1: "In progress"
//   releaseBannerOf(card, u"1.2.0+7"_s, IdeasBoardStrings::of(this));  // "Available in version 1.3 — update the app"
//
// Pure; UI thread (reads the catalogue).
#pragma once

#include "app/features/ideas/domain/board_item.h"
#include "app/features/ideas/presentation/widgets/idea_status_words.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

class IdeasBoardStrings;
class IdeasStrings;

// 0 "Voting" (OPEN and any unknown stage), 1 "In progress" (PLANNED, DONE), 2 "Done" (RELEASED).
int boardItemStage(const QString& status);
// Every stage but DECLINED has the stepper.
bool showsStageStepper(const QString& status);

struct ReleaseBanner {
  QString text;
  IdeaStatusTone tone = IdeaStatusTone::warning;
  bool operator==(const ReleaseBanner&) const = default;
};

// DONE: coming in the next update (warning). RELEASED with a version: "update the app" when the running
// version is known and older, else "shipped in" (success). Anything else: none.
std::optional<ReleaseBanner> releaseBannerOf(const BoardItem& card,
                                             const std::optional<QString>& runningVersion,
                                             const IdeasBoardStrings& t);

// "Upvoted · 6", "Upvote · 5" while voting is open; the count in words ("21 votes") when it is closed.
QString voteButtonText(const BoardItem& card, const IdeasBoardStrings& t, const IdeasStrings& counts);

// "Bug", "Idea", or "Ideas" while no card is known.
QString boardItemTitle(const BoardItem* card, const IdeasBoardStrings& t);

}  // namespace halvoren
