#include "tests/support/backend/events_public_routes.h"

#include "tests/support/backend/events_picture_routes.h"

namespace halvoren::testing {

using namespace Qt::StringLiterals;
using foundation::Json;

namespace {

std::optional<std::string> titleById(const Json& list, std::optional<qint64> id, const char* field) {
  if (!id) return std::nullopt;
  for (const Json& item : list) {
    if (item.value("id", qint64(0)) == *id && item.contains(field) && item[field].is_string())
      return item[field].get<std::string>();
  }
  return std::nullopt;
}

}  // namespace

std::optional<BackendReply> EventsPublicRoutes::publicRoute(const BackendRequest& request,
                                                            qint64 callerUserId) {
  const BackendCall call(request, 0, 0);
  const auto a = call.match("GET", "public/workspaces/*/events/*");
  if (!a) return std::nullopt;
  const QString slug = a->text(0);
  const QString eventSlug = a->text(1);
  std::optional<qint64> workspaceId;
  for (const BackendWorkspace& w : state_.workspaces) {
    if (w.slug == slug) workspaceId = w.id;
  }
  const BackendEvent* event = nullptr;
  for (const auto& [id, e] : store_.events) {
    if (workspaceId && e.workspaceId == *workspaceId && e.slug == eventSlug && e.status == u"PUBLISHED"_s)
      event = &e;
  }
  if (!event) return state_.fail(404, u"EVENTS.NOT_FOUND"_s, u"Event not found"_s);
  Json speakers = Json::array();
  for (const Json& s : event->speakers) {
    Json speaker = {{"id", s.value("id", qint64(0))}, {"name", s.value("name", std::string())}};
    if (s.contains("bio")) speaker["bio"] = s["bio"];
    if (const auto photo = jsonText(s, "photoKey"))
      speaker["photoUrl"] = wireText(EventsPictureRoutes::publicUrl(*photo));
    speakers.push_back(speaker);
  }
  Json sessions = Json::array();
  for (const BackendEventSession& s : event->sessions) {
    Json session = {{"id", s.id},
                    {"title", s.title.toStdString()},
                    {"startsAt", wireTime(s.startsAt)},
                    {"endsAt", wireTime(s.endsAt)},
                    {"type", s.type.toStdString()},
                    {"speakerIds", Json::array()}};
    for (qint64 id : s.speakerIds) session["speakerIds"].push_back(id);
    if (s.parentSessionId) session["parentSessionId"] = *s.parentSessionId;
    if (auto track = titleById(event->tracks, s.trackId, "title")) session["trackTitle"] = *track;
    if (auto hall = titleById(event->locations, s.locationId, "name")) session["locationName"] = *hall;
    sessions.push_back(session);
  }
  Json reply = {{"id", event->id},
                {"slug", event->slug.toStdString()},
                {"title", event->title.toStdString()},
                {"startsAt", wireTime(event->startsAt)},
                {"endsAt", wireTime(event->endsAt)},
                {"timezone", event->timezone.toStdString()},
                {"speakers", speakers},
                {"sessions", sessions},
                {"registration", forms_.eventRegistration(event->id, callerUserId)}};
  if (event->logoKey) reply["logoUrl"] = wireText(EventsPictureRoutes::publicUrl(*event->logoKey));
  if (event->bannerKey) reply["bannerUrl"] = wireText(EventsPictureRoutes::publicUrl(*event->bannerKey));
  if (event->description) reply["description"] = event->description->toStdString();
  if (event->venue) reply["venue"] = event->venue->toStdString();
  return state_.ok(reply);
}

}  // namespace halvoren::testing
