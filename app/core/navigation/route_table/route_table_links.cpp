// Rows of the QR and link locations, a church's public pages (the one row with child rows), settings and
// storage, forms and ideas.
#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/app_transition_page.h"
#include "app/core/navigation/route_table/app_route_table.h"
#include "app/core/navigation/route_table/route_arguments.h"
#include "app/core/navigation/route_table/route_rows.h"

using namespace Qt::StringLiterals;

namespace halvoren {

using foundation::Route;
using foundation::RouteState;
using namespace RouteExtraTypes;

namespace {

QString churchOf(const RouteState& s) { return AppRoutes::churchVitrinePath(RouteArguments::slug(s)); }

bool hasNumeric(const RouteState& s, const QString& name) { return s.intPathParameter(name).has_value(); }

// The child rows of "/c/:slug"; a fallback keeps the church of the current location. The builders are looked
// up parents first, so the registry keys come out in table order.
std::vector<Route> churchChildren(RouteRows& r) {
  const QString c = u"/c/:slug/"_s;
  auto questionsScreen = r.builderFor(c + u"questions"_s);
  auto askScreen = r.builderFor(c + u"questions/ask"_s);
  auto questionScreen = r.builderFor(c + u"questions/:questionId"_s);
  auto mediaScreen = r.builderFor(c + u"questions/:questionId/media"_s);
  auto fileScreen = r.builderFor(c + u"questions/:questionId/file"_s);
  auto formScreen = r.builderFor(c + u"forms/:formId"_s);
  auto eventScreen = r.builderFor(c + u"event/:eventSlug"_s);
  auto setScreen = r.builderFor(c + u"sets/:setId"_s);
  auto covenantScreen = r.builderFor(c + u"covenant"_s);

  // The viewer and the file preview of a question fall back to the question itself.
  const auto questionOf = [](const RouteState& s) {
    return AppRoutes::churchQuestionDetailPath(RouteArguments::slug(s),
                                               RouteArguments::pathId(s, u"questionId"_s));
  };
  const auto extraIs = [&r](const char* type) {
    return [test = r.extraTest(type)](const RouteState& s) { return test(s.extra); };
  };
  std::vector<Route> question;
  question.push_back(Route::withPage(u"media"_s, AppTransitionPage::viewerFade(), std::move(mediaScreen),
                                     RouteRows::when(extraIs(kMediaViewerArgs), questionOf)));
  question.push_back(Route::screen(u"file"_s, std::move(fileScreen),
                                   RouteRows::when(extraIs(kFilePreviewArgs), questionOf)));

  std::vector<Route> questions;
  questions.push_back(Route::screen(u"ask"_s, std::move(askScreen)));
  questions.push_back(Route::screen(
      u":questionId"_s, std::move(questionScreen),
      RouteRows::when(
          [](const RouteState& s) { return hasNumeric(s, u"questionId"_s); },
          [](const RouteState& s) { return AppRoutes::churchQuestionsPath(RouteArguments::slug(s)); }),
      std::move(question)));

  std::vector<Route> children;
  children.push_back(Route::screen(u"questions"_s, std::move(questionsScreen), {}, std::move(questions)));
  children.push_back(Route::screen(
      u"forms/:formId"_s, std::move(formScreen),
      RouteRows::when([](const RouteState& s) { return hasNumeric(s, u"formId"_s); }, churchOf)));
  children.push_back(
      Route::screen(u"event/:eventSlug"_s, std::move(eventScreen),
                    RouteRows::when(
                        [](const RouteState& s) {
                          return !s.pathParameter(u"eventSlug"_s).value_or(QString()).trimmed().isEmpty();
                        },
                        churchOf)));
  children.push_back(Route::screen(
      u"sets/:setId"_s, std::move(setScreen),
      RouteRows::when([](const RouteState& s) { return RouteArguments::pathId(s, u"setId"_s) >= 1; },
                      churchOf)));
  children.push_back(Route::screen(u"covenant"_s, std::move(covenantScreen)));
  return children;
}

}  // namespace

void addLinkAndSettingsRows(RouteRows& r, std::vector<Route>& t) {
  const QString home = u"/home"_s;
  const QString storage = u"/settings/storage"_s;
  const auto extra = [&r](const char* type, const QString& fallback) {
    return r.extraOfType(RouteRows::types({type}), fallback);
  };

  t.push_back(r.screen(u"/settings/qr"_s));
  t.push_back(r.screen(u"/contacts/scan"_s));
  t.push_back(r.screen(u"/contacts/scan-join/:token"_s));
  t.push_back(r.screen(u"/u/:username"_s));
  t.push_back(r.screen(u"/h/:handle"_s));
  t.push_back(r.screen(u"/i/:token"_s));
  t.push_back(r.screen(u"/invite/:token"_s));
  auto vitrine = r.builderFor(u"/c/:slug"_s);
  t.push_back(Route::screen(u"/c/:slug"_s, std::move(vitrine), {}, churchChildren(r)));
  t.push_back(r.screen(u"/c/:slug/join"_s));
  t.push_back(r.screen(u"/c/:slug/visit"_s));
  t.push_back(r.screen(u"/c/:slug/groups"_s));
  t.push_back(r.screen(u"/c/:slug/groups/:groupId"_s,
                       RouteRows::when([](const RouteState& s) { return hasNumeric(s, u"groupId"_s); },
                                       [](const RouteState& s) {
                                         return AppRoutes::guestGroupsPath(RouteArguments::slug(s));
                                       })));
  // No guard (the app builds this location only with a numeric id); a location without one shows the error
  // page rather than a join request for group 0.
  t.push_back(
      RouteRows::custom(u"/c/:slug/groups/:groupId/join"_s,
                        RouteRows::onlyIf(r.builderFor(u"/c/:slug/groups/:groupId/join"_s),
                                          [](const RouteState& s) { return hasNumeric(s, u"groupId"_s); })));
  t.push_back(r.screen(
      u"/c/:slug/course"_s,
      RouteRows::when([test = r.extraTest(kCourseDetailArgs)](const RouteState& s) { return test(s.extra); },
                      churchOf)));
  for (const auto& path : {u"/settings/profile"_s, u"/settings/edit"_s, u"/settings/language"_s,
                           u"/settings/appearance"_s, u"/settings/devices"_s, u"/settings/chat-folders"_s,
                           u"/settings/chat-folders/edit"_s, storage, u"/settings/storage/autoload"_s}) {
    t.push_back(r.screen(path));
  }
  // No guard either; a workspace id that is not a number shows the error page.
  t.push_back(RouteRows::custom(
      u"/settings/storage/files/:workspaceId"_s,
      RouteRows::onlyIf(r.builderFor(u"/settings/storage/files/:workspaceId"_s),
                        [](const RouteState& s) { return hasNumeric(s, u"workspaceId"_s); })));
  t.push_back(r.page(u"/settings/storage/files/:workspaceId/view"_s, AppTransitionPage::viewerFade(),
                     extra(kMediaViewerArgs, storage)));
  t.push_back(r.screen(u"/settings/storage/files/:workspaceId/preview"_s, extra(kFilePreviewArgs, storage)));
  for (const auto& path :
       {u"/settings/privacy"_s, u"/settings/security"_s, u"/settings/security/password"_s,
        u"/settings/blocked-users"_s, u"/settings/process-notifications"_s, u"/settings/subscription"_s,
        u"/settings/updates"_s, u"/settings/username"_s, u"/settings/bio"_s, u"/settings/family"_s,
        u"/settings/family/child"_s, u"/settings/delete-account"_s}) {
    t.push_back(r.screen(path));
  }
  t.push_back(r.screen(u"/forms/fill/:formId"_s, RouteRows::numericPath({u"formId"_s}, home)));
  t.push_back(r.screen(u"/idea"_s));
  t.push_back(r.screen(u"/idea/submit"_s));
  t.push_back(r.screen(u"/idea/board/:itemId"_s,
                       r.extraOrNumericPath(QString::fromLatin1(kBoardItem), u"itemId"_s, home)));
  t.push_back(
      r.screen(u"/idea/:ideaId"_s, r.extraOrNumericPath(QString::fromLatin1(kIdea), u"ideaId"_s, home)));
}

}  // namespace halvoren
