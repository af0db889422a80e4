#include "app/features/ministries/presentation/detail/ministry_detail_rules.h"

#include "app/features/ministries/application/ministry_tree.h"
#include "app/features/ministries/domain/ministries_directory_exception.h"
#include "app/l10n/ministries_detail_strings.h"

#include "halvoren_api/model/workspaces_models.h"

#include <QtCore/QSet>

#include <algorithm>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

bool isGuestStatus(const QString& status) { return status == u"GUEST"_s || status == u"EXTERNAL_GUEST"_s; }

QString messageOr(const MinistriesDetailStrings& s, const std::optional<QString>& message) {
  if (message && !message->trimmed().isEmpty()) return *message;
  return s.ministriesDetailConnectionFailed();
}

}  // namespace

QList<Ministry> ministryChildren(const QList<Ministry>& ministries, qint64 ministryId) {
  QList<Ministry> children;
  for (const Ministry& m : ministries) {
    if (m.parentId == ministryId) children.append(m);
  }
  std::stable_sort(children.begin(), children.end(),
                   [](const Ministry& a, const Ministry& b) { return compareMinistriesByName(a, b) < 0; });
  return children;
}

std::optional<Ministry> ministryParentIn(const QList<Ministry>& ministries, const Ministry& ministry) {
  if (!ministry.parentId) return std::nullopt;
  for (const Ministry& m : ministries) {
    if (m.id == *ministry.parentId) return m;
  }
  return std::nullopt;
}

QList<MinistryMember> ministryRosterLeaders(const QList<MinistryMember>& roster) {
  QList<MinistryMember> leaders;
  for (const MinistryMember& m : roster) {
    if (m.isLeader) leaders.append(m);
  }
  return leaders;
}

bool showsResponsiblesBlock(const Ministry& ministry, qsizetype responsibles) {
  return responsibles > 0 || ministry.viewerRole == MinistryViewerRole::admin;
}

bool showsLeadersBlock(const Ministry& ministry, qsizetype leaders) {
  return leaders > 0 || ministry.canEdit();
}

QList<api::MinistryDirectoryLeader> ministryPublicLeaders(const api::MinistryDirectoryCard& card) {
  QList<api::MinistryDirectoryLeader> named;
  for (const api::MinistryDirectoryLeader& leader : card.leaders) {
    if (!leader.firstName.isEmpty()) named.append(leader);
  }
  return named;
}

bool ministryPublicAllowsContact(const api::MinistryDirectoryCard& card) {
  return !card.viewerIsMember && !card.viewerIsLeader && !ministryPublicLeaders(card).isEmpty();
}

QStringList ministryContactLeaderNames(const api::MinistryDirectoryCard& card) {
  QStringList names;
  for (const api::MinistryDirectoryLeader& leader : ministryPublicLeaders(card))
    names.append(leader.firstName);
  return names;
}

QString ministryShownName(const MinistriesDetailStrings& s, const QString& displayName) {
  return displayName.isEmpty() ? s.ministriesDetailMember() : displayName;
}

QString ministryMemberSubtitle(const MinistriesDetailStrings& s, const MinistryMember& member) {
  if (member.isLeader) return s.ministriesDetailLeader();
  if (member.isExternalGuest) return s.ministriesDetailGuest();
  return s.ministriesDetailMember();
}

QString ministryRemoveFailureText(const MinistriesDetailStrings& s, const MinistriesException& failure) {
  switch (failure.reason()) {
    case MinistriesErrorReason::memberIsLeader:
      return s.ministriesDetailRemoveLeader();
    case MinistriesErrorReason::lastOwner:
      return s.ministriesDetailRemoveLastOwner();
    default:
      return messageOr(s, failure.message());
  }
}

QString ministryAddFailureText(const MinistriesDetailStrings& s, const MinistriesException& failure) {
  switch (failure.reason()) {
    case MinistriesErrorReason::noChat:
      return s.ministriesDetailAddNoChat();
    case MinistriesErrorReason::participantNotEligible:
      return s.ministriesDetailAddNotEligible();
    default:
      return messageOr(s, failure.message());
  }
}

QString ministryLeaderFailureText(const MinistriesDetailStrings& s, const MinistriesException& failure) {
  if (failure.reason() == MinistriesErrorReason::lastLeader) return s.ministriesDetailLastLeader();
  return messageOr(s, failure.message());
}

QString ministryContactFailureText(const MinistriesDetailStrings& s, const std::exception_ptr& failure) {
  try {
    if (failure) std::rethrow_exception(failure);
  } catch (const MinistriesDirectoryException& e) {
    switch (e.reason()) {
      case MinistriesDirectoryErrorReason::noWorkspace:
        return s.ministriesDetailContactNoWorkspace();
      case MinistriesDirectoryErrorReason::moduleDisabled:
        return s.ministriesDetailContactModuleDisabled();
      case MinistriesDirectoryErrorReason::notInDirectory:
        return s.ministriesDetailContactNotInDirectory();
      case MinistriesDirectoryErrorReason::noLeader:
        return s.ministriesDetailContactNoLeader();
      case MinistriesDirectoryErrorReason::selfLeader:
        return s.ministriesDetailContactSelfLeader();
      case MinistriesDirectoryErrorReason::messageTooShort:
        return s.ministriesDetailContactTooShort();
      case MinistriesDirectoryErrorReason::unknown:
        break;
    }
    if (e.message() && !e.message()->trimmed().isEmpty()) return *e.message();
  } catch (...) {
  }
  return s.ministriesDetailContactFailed();
}

QString ministryJoinedName(const std::optional<QString>& firstName, const std::optional<QString>& lastName) {
  QStringList parts;
  for (const std::optional<QString>& part : {firstName, lastName}) {
    if (part && !part->trimmed().isEmpty()) parts.append(*part);
  }
  return parts.join(u' ');
}

QList<PickerPerson> ministryCandidatePeople(const QList<MinistryMemberCandidate>& candidates,
                                            const std::optional<QList<MinistryMember>>& roster) {
  QSet<qint64> inside;
  if (roster) {
    for (const MinistryMember& m : *roster) inside.insert(m.userId);
  }
  QList<PickerPerson> people;
  for (const MinistryMemberCandidate& c : candidates) {
    if (inside.contains(c.userId)) continue;
    people.append(PickerPerson{.id = c.userId,
                               .name = ministryJoinedName(c.firstName, c.lastName),
                               .subtitle = c.displayTitle,
                               .avatarUrl = c.avatarUrl});
  }
  return people;
}

QList<PickerPerson> ministryLeaderOptions(const MinistriesDetailStrings& s,
                                          const QList<MinistryMember>& roster,
                                          const QList<MinistryMemberCandidate>& candidates,
                                          const QString& query) {
  const QString q = query.trimmed().toLower();
  QSet<qint64> taken;
  QList<PickerPerson> options;
  for (const MinistryMember& m : roster) {
    if (!m.membershipStatus || isGuestStatus(*m.membershipStatus)) continue;
    if (!q.isEmpty() && !m.displayName().toLower().contains(q)) continue;
    if (taken.contains(m.userId)) continue;
    taken.insert(m.userId);
    options.append(
        PickerPerson{.id = m.userId,
                     .name = ministryShownName(s, m.displayName()),
                     .subtitle = m.isLeader ? s.ministriesDetailLeader() : s.ministriesDetailMember(),
                     .avatarUrl = m.avatarUrl});
  }
  for (const MinistryMemberCandidate& c : candidates) {
    if (isGuestStatus(c.membershipStatus) || taken.contains(c.userId)) continue;
    taken.insert(c.userId);
    const QString name = ministryJoinedName(c.firstName, c.lastName);
    const QString title = c.displayTitle.value_or(QString());
    options.append(PickerPerson{.id = c.userId,
                                .name = name.isEmpty() ? s.ministriesDetailMember() : name,
                                .subtitle = title.isEmpty() ? s.ministriesDetailMember() : title,
                                .avatarUrl = c.avatarUrl});
  }
  return options;
}

QList<PickerPerson> ministryLeaderSelection(const MinistriesDetailStrings& s,
                                            const QList<MinistryMember>& roster) {
  QList<PickerPerson> selected;
  for (const MinistryMember& m : ministryRosterLeaders(roster)) {
    selected.append(PickerPerson{.id = m.userId,
                                 .name = ministryShownName(s, m.displayName()),
                                 .subtitle = s.ministriesDetailLeader(),
                                 .avatarUrl = m.avatarUrl});
  }
  return selected;
}

QList<PickerPerson> ministryResponsibleSelection(const MinistriesDetailStrings& s,
                                                 const QList<MinistryResponsible>& responsibles) {
  QList<PickerPerson> selected;
  for (const MinistryResponsible& r : responsibles) {
    selected.append(PickerPerson{.id = r.userId,
                                 .name = ministryShownName(s, r.displayName()),
                                 .subtitle = s.ministriesDetailResponsible(),
                                 .avatarUrl = r.avatarUrl});
  }
  return selected;
}

QList<PickerPerson> ministryResponsibleOptions(const QList<api::WorkspaceMemberResponse>& found) {
  QList<PickerPerson> options;
  for (const api::WorkspaceMemberResponse& m : found) {
    if (isGuestStatus(m.status)) continue;
    std::optional<QString> second;
    if (m.username && !m.username->isEmpty()) second = u"@"_s + *m.username;
    options.append(PickerPerson{.id = m.userId,
                                .name = ministryJoinedName(m.firstName, m.lastName),
                                .subtitle = second,
                                .avatarUrl = m.avatarUrl});
  }
  return options;
}

}  // namespace halvoren
