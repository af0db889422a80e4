// The sheet a pin of the groups map opens: the group's name as its title, "You are a member of this group"
// for the viewer's own, one line per known fact (distance, address, schedule, metro, leaders) and "Details",
// which closes the sheet and then runs the details action.
//
//   showGroupMapSheet(this, card, mine, [=] { open(card); });
//   groupMapSheetLines(card, GroupMapSheetTexts::of(this));   // what the lines say, in order
//
// Keys: "group-map-sheet-<id>" (the body), "group-map-sheet-details-<id>", "group-map-sheet-mine",
// "group-map-sheet-line-<kind>". UI thread only.
#pragma once

#include "app/l10n/groups_map_strings.h"
#include "app/l10n/groups_strings.h"

#include "halvoren_api/model/groups_models.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>

class QWidget;

namespace halvoren {

class AppLocalizations;

enum class GroupMapSheetLineKind { distance, address, schedule, metro, leaders };

struct GroupMapSheetLine {
  GroupMapSheetLineKind kind;
  QString text;

  bool operator==(const GroupMapSheetLine&) const = default;
};

// The texts the sheet reads: its own, and the schedule line the groups' screens share.
struct GroupMapSheetTexts {
  // Both from the whole catalogue, where a test picks the language.
  GroupMapSheetTexts(const AppLocalizations& catalogue);  // NOLINT(google-explicit-constructor)
  GroupMapSheetTexts(GroupsMapStrings map, GroupsStrings groups) : map(map), groups(groups) {}
  static GroupMapSheetTexts of(const QWidget* widget);

  GroupsMapStrings map;
  GroupsStrings groups;
};

QList<GroupMapSheetLine> groupMapSheetLines(const api::GroupPublicCard& card, const GroupMapSheetTexts& t);

// The sheet's body alone in the texts of `t` ("Details" runs onDetails as it is).
QWidget* buildGroupMapSheetBody(const api::GroupPublicCard& card, bool isMine,
                                std::function<void()> onDetails, const GroupMapSheetTexts& t,
                                QWidget* parent);

void showGroupMapSheet(QWidget* context, const api::GroupPublicCard& card, bool isMine,
                       std::function<void()> onDetails);

}  // namespace halvoren
