// Which blocks a church's page shows, in their order, for a showcase and the way in the page offers: the
// header always, the video, about, next service and courses when the church has them, "Tell your friends"
// always, "Ask the ministers" only without topics, one row per question topic, the donation row when the
// church publishes a donation block, the forms by event, "Small groups", the join block and the legal plate.
//
//   for (const ChurchVitrineSection& s : churchVitrineSections(showcase, VitrineJoinAffordance::none)) …
//
// Pure; any thread.
#pragma once

#include "app/features/church/domain/church_showcase.h"
#include "app/features/church/presentation/page/showcase_forms_groups.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

// How a visitor may join from the page: nothing (a member, or membership still unknown), as a guest, or by
// signing in first.
enum class VitrineJoinAffordance { none, joinAsGuest, signInToJoin };

struct ChurchVitrineSection {
  enum class Kind {
    header,
    video,
    about,
    visit,
    courses,
    share,
    askQuestion,
    questionTopic,
    donation,
    formsBlock,
    singleForm,
    smallGroups,
    join,
    legal,
  };
  Kind kind = Kind::header;
  // The topic of a questionTopic row.
  std::optional<ShowcaseQuestionTopic> topic;
  // The group of a formsBlock or singleForm.
  std::optional<ShowcaseFormsGroup> forms;
  bool operator==(const ChurchVitrineSection&) const = default;
};

QList<ChurchVitrineSection> churchVitrineSections(const ChurchShowcase& showcase,
                                                  VitrineJoinAffordance affordance);

}  // namespace halvoren
