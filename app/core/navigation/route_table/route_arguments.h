// RouteArguments: what the rows of the app's route table hand to their screens, read from the navigation
// state — validated ids, clamped indexes, query flags and filters, typed extras. The screens' builders
// (registered in AppScreenRegistry) call these instead of parsing the location themselves, so every screen of
// a row reads its arguments the same way the row's guard checked them.
//
//   registry.add(u"/song-sets/play"_s, [](ProviderContainer& c, const RouteState& s) -> QWidget* {
//     const auto start = RouteArguments::songSetViewerStart(s);            // {id 4, index 0} for index=-3
//     return new SongSetViewerScreen(c, start.setId, start.startIndex, RouteArguments::extraOf<SongSet>(s));
//   });
//
// Pure functions of the state; never throw. Any thread.
#pragma once

#include "app/core/navigation/app_routes.h"
#include "foundation/router/route.h"
#include "foundation/time/date_time.h"

#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren {

// The set and first song of the song set viewer ("/song-sets/play?id=4&index=2").
struct SongSetViewerStart {
  qint64 setId = 0;
  qint64 startIndex = 0;
  bool operator==(const SongSetViewerStart&) const = default;
};

// The two flags of the QR scanner ("/contacts/scan?return=username&mode=link").
struct ScanQrFlags {
  bool returnUsername = false;
  bool linkMode = false;
  bool operator==(const ScanQrFlags&) const = default;
};

class RouteArguments {
 public:
  // A path parameter that the row's guard admitted as a whole number. Behind that guard it is never absent;
  // 0 otherwise.
  static qint64 pathId(const foundation::RouteState& state, const QString& name);
  // A path parameter as a whole number, or none (rows whose id has no guard).
  static std::optional<qint64> optionalPathId(const foundation::RouteState& state, const QString& name);

  // The typed extra of a struct type (carried as std::shared_ptr<const T>); null when absent or of another
  // type.
  template <typename T>
  static std::shared_ptr<const T> extraOf(const foundation::RouteState& state) {
    const auto* held = state.extraAs<std::shared_ptr<const T>>();
    return held ? *held : nullptr;
  }
  // A text extra (a phone number, a caption), or none.
  static std::optional<QString> textExtra(const foundation::RouteState& state);
  // The id of the extra when it is a T (a type with an `id` member), else the path parameter `name` as a
  // whole number (0 when that fails too, which the row's guard never lets through).
  template <typename T>
  static qint64 idFromExtraOrPath(const foundation::RouteState& state, const QString& name) {
    if (const auto item = extraOf<T>(state)) return item->id;
    return pathId(state, name);
  }

  // "/song-sets/detail" and "/song-sets/play": the set id of the query "id" (validated by the guard).
  static qint64 songSetId(const foundation::RouteState& state);
  // The set id and the start index: "index" absent, not a number or negative gives 0; no upper limit here.
  static SongSetViewerStart songSetViewerStart(const foundation::RouteState& state);
  // "/songs/edit": the query "slug" (never empty behind the guard).
  static QString songsEditSlug(const foundation::RouteState& state);
  // "/calendar/events/:eventId": the query "occurrence" read as milliseconds since the epoch (UTC), given in
  // local time; absent or not a number gives none.
  static std::optional<foundation::DateTime> eventOccurrence(const foundation::RouteState& state);
  // "/onboarding/path": true when "registered" equals "1".
  static bool onboardingRegistered(const foundation::RouteState& state);
  // "/c/:slug": true when "join" equals "1".
  static bool churchJoinRequested(const foundation::RouteState& state);
  // "/contacts/scan": "return" equals "username"; "mode" equals "link".
  static ScanQrFlags scanQrFlags(const foundation::RouteState& state);
  // "/c/:slug/questions" and its "ask" child: "topic" as a whole number, or none.
  static std::optional<qint64> questionTopicId(const foundation::RouteState& state);
  // "/settings/chat-folders/edit": the folder id text, or none for a new folder.
  static std::optional<QString> chatFolderId(const foundation::RouteState& state);
  // "/settings/storage/files/:workspaceId": the filter of the query; numbers that do not parse give none,
  // "preselect" is set only by "1".
  static StorageFilesFilter storageFilesFilter(const foundation::RouteState& state);
  // The path parameter "slug" as it came (decoded), empty when absent.
  static QString slug(const foundation::RouteState& state);
};

}  // namespace halvoren
