#include "app/core/navigation/route_table/route_arguments.h"

#include <limits>

using namespace Qt::StringLiterals;

namespace halvoren {

using foundation::RouteState;

qint64 RouteArguments::pathId(const RouteState& state, const QString& name) {
  return state.intPathParameter(name).value_or(0);
}

std::optional<qint64> RouteArguments::optionalPathId(const RouteState& state, const QString& name) {
  return state.intPathParameter(name);
}

std::optional<QString> RouteArguments::textExtra(const RouteState& state) {
  if (const auto* text = state.extraAs<QString>()) return *text;
  return std::nullopt;
}

qint64 RouteArguments::songSetId(const RouteState& state) {
  return state.intQueryParameter(u"id"_s).value_or(0);
}

SongSetViewerStart RouteArguments::songSetViewerStart(const RouteState& state) {
  const qint64 index = state.intQueryParameter(u"index"_s).value_or(0);
  return SongSetViewerStart{songSetId(state), index < 0 ? 0 : index};
}

QString RouteArguments::songsEditSlug(const RouteState& state) {
  return state.queryParameter(u"slug"_s).value_or(QString());
}

std::optional<foundation::DateTime> RouteArguments::eventOccurrence(const RouteState& state) {
  const auto ms = state.intQueryParameter(u"occurrence"_s);
  // Microseconds must fit 64 bits; a value beyond that is no instant the app ever wrote.
  constexpr qint64 kLimit = std::numeric_limits<qint64>::max() / 1000;
  if (!ms || *ms > kLimit || *ms < -kLimit) return std::nullopt;
  return foundation::DateTime::fromMillisecondsSinceEpoch(*ms, /*isUtc=*/true).toLocal();
}

bool RouteArguments::onboardingRegistered(const RouteState& state) {
  return state.queryParameter(u"registered"_s) == u"1"_s;
}

bool RouteArguments::churchJoinRequested(const RouteState& state) {
  return state.queryParameter(u"join"_s) == u"1"_s;
}

ScanQrFlags RouteArguments::scanQrFlags(const RouteState& state) {
  return ScanQrFlags{state.queryParameter(u"return"_s) == u"username"_s,
                     state.queryParameter(u"mode"_s) == u"link"_s};
}

std::optional<qint64> RouteArguments::questionTopicId(const RouteState& state) {
  return state.intQueryParameter(u"topic"_s);
}

std::optional<QString> RouteArguments::chatFolderId(const RouteState& state) {
  return state.queryParameter(u"id"_s);
}

StorageFilesFilter RouteArguments::storageFilesFilter(const RouteState& state) {
  StorageFilesFilter filter;
  filter.kind = state.queryParameter(u"kind"_s);
  filter.olderThanDays = state.intQueryParameter(u"olderThanDays"_s);
  filter.minSizeBytes = state.intQueryParameter(u"minSizeBytes"_s);
  filter.preselect = state.queryParameter(u"preselect"_s) == u"1"_s;
  return filter;
}

QString RouteArguments::slug(const RouteState& state) {
  return state.pathParameter(u"slug"_s).value_or(QString());
}

}  // namespace halvoren
