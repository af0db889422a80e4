// The rules behind a ministry's page, its public page and its people screens, kept apart from the widgets so
// that they are tested as tables:
// - ministryChildren: the ministries of the list whose parent is the ministry, by name;
// - ministryParentIn: the ministry's parent when the list holds it;
// - ministryRosterLeaders: the roster's leaders in roster order;
// - showsResponsiblesBlock / showsLeadersBlock: whether the people blocks stand on the page;
// - ministryPublicLeaders / ministryPublicAllowsContact: the leaders a directory card names and whether a
//   non-member may write to them;
// - ministryMemberSubtitle, ministryShownName: how a person reads in the rows;
// - the failure texts of the people screens and of the message to the leaders;
// - ministryLeaderOptions / ministryCandidatePeople / ministryResponsibleOptions: the people the pickers offer.
//
//   const QList<Ministry> children = ministryChildren(list, ministry.id);
//   if (ministryPublicAllowsContact(card)) showContactButton();
//
// Pure; any thread.
#pragma once

#include "app/features/ministries/domain/ministries_exception.h"
#include "app/features/ministries/domain/ministry.h"
#include "app/features/ministries/domain/ministry_people.h"

#include "app/core/people/picker_person.h"
#include "halvoren_api/model/ministries_models.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <exception>
#include <optional>

namespace halvoren {

namespace api {
struct WorkspaceMemberResponse;
}

class MinistriesDetailStrings;

QList<Ministry> ministryChildren(const QList<Ministry>& ministries, qint64 ministryId);
std::optional<Ministry> ministryParentIn(const QList<Ministry>& ministries, const Ministry& ministry);
QList<MinistryMember> ministryRosterLeaders(const QList<MinistryMember>& roster);

// The responsible ministers' block: there is one, or the viewer administers the workspace's ministries.
bool showsResponsiblesBlock(const Ministry& ministry, qsizetype responsibles);
// The leaders' block: there is a leader, or the viewer may edit the ministry.
bool showsLeadersBlock(const Ministry& ministry, qsizetype leaders);

// The card's leaders that have a first name, in the card's order.
QList<api::MinistryDirectoryLeader> ministryPublicLeaders(const api::MinistryDirectoryCard& card);
// A viewer outside the ministry (neither member nor leader) may write when a leader has a first name.
bool ministryPublicAllowsContact(const api::MinistryDirectoryCard& card);
// {"Anna", "Boris"}: the first names of the card's leaders that have one, in order; empty without any (a line
// shows them through the catalogue's "names" argument, each a run of its own).
QStringList ministryContactLeaderNames(const api::MinistryDirectoryCard& card);

// The display name, or "Member" when it is empty.
QString ministryShownName(const MinistriesDetailStrings& s, const QString& displayName);
// "Ministry leader", else "Guest from another church", else "Member".
QString ministryMemberSubtitle(const MinistriesDetailStrings& s, const MinistryMember& member);

QString ministryRemoveFailureText(const MinistriesDetailStrings& s, const MinistriesException& failure);
QString ministryAddFailureText(const MinistriesDetailStrings& s, const MinistriesException& failure);
QString ministryLeaderFailureText(const MinistriesDetailStrings& s, const MinistriesException& failure);
// The text of a failed message to the leaders: by the directory's reason, else the server's message, else
// the generic "Couldn't send the message".
QString ministryContactFailureText(const MinistriesDetailStrings& s, const std::exception_ptr& failure);

// The add-members options: the candidates without anybody already in the roster (none is left out while the
// roster is unknown).
QList<PickerPerson> ministryCandidatePeople(const QList<MinistryMemberCandidate>& candidates,
                                            const std::optional<QList<MinistryMember>>& roster);
// The leaders screen's options for `query`: roster members first (no guests, matching the query), then the
// candidates the roster does not hold; every person once.
QList<PickerPerson> ministryLeaderOptions(const MinistriesDetailStrings& s,
                                          const QList<MinistryMember>& roster,
                                          const QList<MinistryMemberCandidate>& candidates,
                                          const QString& query);
// The responsibles screen's options: the workspace members found, without guests, each with "@username".
QList<PickerPerson> ministryResponsibleOptions(const QList<api::WorkspaceMemberResponse>& found);
// The leaders screen's selection: the roster's leaders, each with "Ministry leader".
QList<PickerPerson> ministryLeaderSelection(const MinistriesDetailStrings& s,
                                            const QList<MinistryMember>& roster);
// The responsibles screen's selection, each with "Responsible minister".
QList<PickerPerson> ministryResponsibleSelection(const MinistriesDetailStrings& s,
                                                 const QList<MinistryResponsible>& responsibles);

// The first and last name joined by a blank, blank parts left out (possibly empty).
QString ministryJoinedName(const std::optional<QString>& firstName, const std::optional<QString>& lastName);

}  // namespace halvoren
