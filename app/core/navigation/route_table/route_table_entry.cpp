// Rows of the entry, sign-in, onboarding, home, songs, tasks, calendar and events.
#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/route_guards.h"
#include "app/core/navigation/route_table/app_route_table.h"
#include "app/core/navigation/route_table/route_rows.h"

using namespace Qt::StringLiterals;

namespace halvoren {

using foundation::Route;
using namespace RouteExtraTypes;

namespace {

// The module redirects: a bare module path opens the home shell on that module.
const QList<std::pair<QString, QString>>& moduleRedirects() {
  static const QList<std::pair<QString, QString>> map = {{u"/calendar"_s, u"calendar"_s},
                                                         {u"/tasks"_s, u"tasks"_s}};
  return map;
}

}  // namespace

void addEntryAndModuleRows(RouteRows& r, std::vector<Route>& t) {
  const QString phone = u"/auth/phone"_s;
  const QString tasks = u"/tasks"_s;
  const QString calendar = u"/calendar"_s;
  const QString home = u"/home"_s;

  t.push_back(r.screen(u"/maintenance"_s));
  t.push_back(r.screen(u"/announcements"_s));
  t.push_back(r.screen(u"/splash"_s));
  t.push_back(r.screen(u"/market"_s));
  t.push_back(r.screen(phone));
  t.push_back(r.screen(u"/auth/otp"_s, r.extraOrText(RouteRows::types({kOtpScreenArgs}), phone)));
  t.push_back(r.screen(u"/auth/service-login"_s, r.extraOrText({}, phone)));
  t.push_back(
      r.screen(u"/auth/password-login"_s, r.extraOfType(RouteRows::types({kPasswordLoginArgs}), phone)));
  t.push_back(
      r.screen(u"/auth/password-reset/wait"_s, r.extraOfType(RouteRows::types({kResetWaitArgs}), phone)));
  t.push_back(r.screen(u"/auth/password-reset/confirm"_s,
                       r.extraOfType(RouteRows::types({kResetConfirmArgs}), phone)));
  t.push_back(r.screen(u"/auth/restore"_s, r.extraOrText({}, phone)));
  t.push_back(r.screen(u"/profile-setup"_s, r.extraOfType(RouteRows::types({kProfileSetupArgs}), phone)));
  t.push_back(r.screen(u"/onboarding/invitations"_s));
  t.push_back(r.screen(u"/onboarding/path"_s));
  t.push_back(r.screen(u"/registration/outcome"_s,
                       r.extraOfType(RouteRows::types({kRegistrationOutcomeArgs}), home)));
  t.push_back(r.screen(u"/onboarding/find-church"_s));
  t.push_back(r.screen(u"/onboarding/create-space-info"_s));
  t.push_back(r.screen(home));
  t.push_back(r.screen(u"/songs"_s));
  t.push_back(r.screen(u"/songs/detail"_s, r.extraOfType(RouteRows::types({kSong}), home)));
  t.push_back(
      r.screen(u"/songs/edit"_s, RouteRows::when(
                                     [](const foundation::RouteState& s) {
                                       return !s.queryParameter(u"slug"_s).value_or(QString()).isEmpty();
                                     },
                                     [](const foundation::RouteState&) { return u"/songs"_s; })));
  t.push_back(RouteRows::redirectTo(u"/song-sets"_s, AppRoutes::homeWithSongSets()));
  t.push_back(r.screen(u"/song-sets/detail"_s, RouteGuards::numericQuery(u"id"_s, u"/song-sets"_s)));
  t.push_back(r.screen(u"/song-sets/play"_s, RouteGuards::numericQuery(u"id"_s, u"/song-sets"_s)));
  for (const auto& [path, module] : moduleRedirects()) {
    t.push_back(RouteRows::redirectTo(path, AppRoutes::homeWithModule(module)));
  }
  t.push_back(r.screen(u"/tasks/my"_s));
  t.push_back(r.screen(u"/tasks/create"_s));
  t.push_back(r.screen(u"/tasks/:taskId/edit"_s, RouteRows::numericPath({u"taskId"_s}, tasks)));
  t.push_back(r.screen(u"/tasks/calendar"_s));
  t.push_back(r.screen(u"/calendar/sync"_s));
  t.push_back(r.screen(u"/calendar/events/create"_s));
  t.push_back(
      r.screen(u"/calendar/events/:eventId/edit"_s, RouteRows::numericPath({u"eventId"_s}, calendar)));
  t.push_back(r.screen(u"/calendar/events/:eventId"_s, RouteRows::numericPath({u"eventId"_s}, calendar)));
  t.push_back(r.screen(u"/events/:eventId"_s, RouteRows::numericPath({u"eventId"_s}, home)));
  t.push_back(r.screen(u"/events/:eventId/sessions/:sessionId"_s,
                       RouteRows::numericPath({u"eventId"_s, u"sessionId"_s}, home)));
  // A session's downloaded material in the file preview.
  t.push_back(r.screen(u"/events/:eventId/sessions/:sessionId/file"_s,
                       r.extraOfType(RouteRows::types({kFilePreviewArgs}), home)));
  t.push_back(r.screen(u"/events/:eventId/badge"_s, RouteRows::numericPath({u"eventId"_s}, home)));
  t.push_back(r.screen(u"/events/:eventId/checkin"_s, RouteRows::numericPath({u"eventId"_s}, home)));
  t.push_back(r.screen(u"/tasks/scope/ministry/:scopeId"_s, RouteRows::numericPath({u"scopeId"_s}, tasks)));
  t.push_back(r.screen(u"/tasks/scope/group/:scopeId"_s, RouteRows::numericPath({u"scopeId"_s}, tasks)));
  t.push_back(r.screen(u"/tasks/person/:personId"_s, RouteRows::numericPath({u"personId"_s}, tasks)));
  t.push_back(r.screen(u"/tasks/:taskId/subtasks"_s, RouteRows::numericPath({u"taskId"_s}, tasks)));
  t.push_back(r.screen(u"/tasks/:taskId/participants"_s, RouteRows::numericPath({u"taskId"_s}, tasks)));
  t.push_back(r.screen(u"/tasks/:taskId/activity"_s, RouteRows::numericPath({u"taskId"_s}, tasks)));
  t.push_back(r.screen(u"/tasks/projects"_s));
  t.push_back(r.screen(u"/tasks/projects/create"_s));
  t.push_back(
      r.screen(u"/tasks/projects/:projectId/stages"_s, RouteRows::numericPath({u"projectId"_s}, tasks)));
  t.push_back(r.screen(u"/tasks/projects/:projectId"_s, RouteRows::numericPath({u"projectId"_s}, tasks)));
  t.push_back(r.screen(u"/tasks/presets"_s));
  t.push_back(r.screen(u"/tasks/presets/create"_s));
  t.push_back(r.screen(u"/tasks/presets/:presetId/edit"_s,
                       RouteRows::numericPath({u"presetId"_s}, u"/tasks/presets"_s)));
  t.push_back(r.screen(u"/tasks/duty"_s));
  t.push_back(r.screen(u"/tasks/duty/create"_s));
  t.push_back(r.screen(u"/tasks/duty/:templateId/edit"_s, RouteRows::numericPath({u"templateId"_s}, tasks)));
  t.push_back(r.screen(u"/tasks/duty/:templateId"_s, RouteRows::numericPath({u"templateId"_s}, tasks)));
  t.push_back(r.screen(u"/tasks/:taskId"_s, RouteRows::numericPath({u"taskId"_s}, tasks)));
}

}  // namespace halvoren
