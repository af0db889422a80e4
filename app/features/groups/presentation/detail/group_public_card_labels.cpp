#include "app/features/groups/presentation/detail/group_public_card_labels.h"

#include "app/l10n/groups_map_strings.h"
#include "app/l10n/groups_strings.h"
#include "app/l10n/received_text.h"

#include <cmath>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

std::optional<QString> nonEmpty(const std::optional<QString>& text) {
  if (!text || text->isEmpty()) return std::nullopt;
  return text;
}

}  // namespace

std::optional<QString> groupPublicDistanceLabel(const api::GroupPublicCard& card, const GroupsMapStrings& t) {
  if (!card.distanceKm || !std::isfinite(*card.distanceKm)) return std::nullopt;
  // Always a point: the distance reads the same in every language.
  return GroupsMapStrings(t).groupsMapDistanceKm(QString::number(*card.distanceKm, 'f', 1));
}

std::optional<QString> groupScheduleLabel(std::optional<qint64> dayOfWeek,
                                          const std::optional<QString>& meetingTime,
                                          const GroupsStrings& strings) {
  if (!dayOfWeek) return std::nullopt;
  const QString day = strings.groupsWeekdayShort(QString::number(*dayOfWeek));
  if (day.isEmpty()) return std::nullopt;
  if (meetingTime && !meetingTime->isEmpty()) return day + u" · "_s + *meetingTime;
  return day;
}

std::optional<QString> groupPublicScheduleLabel(const api::GroupPublicCard& card, const GroupsStrings& t) {
  return groupScheduleLabel(card.dayOfWeek, card.meetingTime, GroupsStrings(t));
}

std::optional<QString> groupPublicMetroLabel(const api::GroupPublicCard& card) {
  if (auto station = nonEmpty(card.nearestStationName)) return station;
  return nonEmpty(card.nearestMetro);
}

std::optional<QString> groupPublicLeaderLine(const api::GroupPublicCard& card) {
  const QStringList names = groupPublicLeaderNames(card);
  if (names.isEmpty()) return std::nullopt;
  return receivedRuns(names, u", ");
}

std::optional<QString> groupPublicLeadersLabel(const api::GroupPublicCard& card, const GroupsMapStrings& t) {
  const QStringList names = groupPublicLeaderNames(card);
  if (names.isEmpty()) return std::nullopt;
  return GroupsMapStrings(t).groupsMapLeaders(names);
}

}  // namespace halvoren
