#include "tests/support/test_backend.h"

#include "foundation/async/clock.h"
#include "foundation/json/json.h"
#include "tests/support/backend/announcement_routes.h"
#include "tests/support/backend/avatar_picture_routes.h"
#include "tests/support/backend/backend_call.h"
#include "tests/support/backend/backend_state.h"
#include "tests/support/backend/calendar_demo_seed.h"
#include "tests/support/backend/calendar_routes.h"
#include "tests/support/backend/calendar_store.h"
#include "tests/support/backend/chat_content_routes.h"
#include "tests/support/backend/chat_demo_seed.h"
#include "tests/support/backend/chat_folder_routes.h"
#include "tests/support/backend/chat_member_routes.h"
#include "tests/support/backend/chat_routes.h"
#include "tests/support/backend/chat_store.h"
#include "tests/support/backend/church_showcase_routes.h"
#include "tests/support/backend/contacts_detail_routes.h"
#include "tests/support/backend/contacts_forms_routes.h"
#include "tests/support/backend/contacts_intro_routes.h"
#include "tests/support/backend/contacts_picker_routes.h"
#include "tests/support/backend/contacts_routes.h"
#include "tests/support/backend/contacts_scan_routes.h"
#include "tests/support/backend/demo_pictures.h"
#include "tests/support/backend/events_checkin_routes.h"
#include "tests/support/backend/events_demo_seed.h"
#include "tests/support/backend/events_feeds_routes.h"
#include "tests/support/backend/events_materials_routes.h"
#include "tests/support/backend/events_picture_routes.h"
#include "tests/support/backend/events_public_routes.h"
#include "tests/support/backend/events_routes.h"
#include "tests/support/backend/events_store.h"
#include "tests/support/backend/forms_routes.h"
#include "tests/support/backend/giving_commitment_routes.h"
#include "tests/support/backend/giving_donation_routes.h"
#include "tests/support/backend/global_search_sections.h"
#include "tests/support/backend/groups_demo_seed.h"
#include "tests/support/backend/groups_directory_routes.h"
#include "tests/support/backend/groups_guest_routes.h"
#include "tests/support/backend/groups_meeting_schedule.h"
#include "tests/support/backend/groups_routes.h"
#include "tests/support/backend/groups_store.h"
#include "tests/support/backend/ideas_demo_seed.h"
#include "tests/support/backend/ideas_routes.h"
#include "tests/support/backend/invite_routes.h"
#include "tests/support/backend/join_routes.h"
#include "tests/support/backend/joining_demo_seed.h"
#include "tests/support/backend/map_tile_routes.h"
#include "tests/support/backend/message_routes.h"
#include "tests/support/backend/ministries_demo_seed.h"
#include "tests/support/backend/ministries_routes.h"
#include "tests/support/backend/ministries_store.h"
#include "tests/support/backend/pin_routes.h"
#include "tests/support/backend/presence_routes.h"
#include "tests/support/backend/questions_routes.h"
#include "tests/support/backend/registration_routes.h"
#include "tests/support/backend/release_manifest_routes.h"
#include "tests/support/backend/settings_account_routes.h"
#include "tests/support/backend/settings_password_routes.h"
#include "tests/support/backend/settings_privacy_routes.h"
#include "tests/support/backend/settings_profile_routes.h"
#include "tests/support/backend/song_sets_routes.h"
#include "tests/support/backend/song_sets_store.h"
#include "tests/support/backend/songs_audio_routes.h"
#include "tests/support/backend/songs_routes.h"
#include "tests/support/backend/songs_store.h"
#include "tests/support/backend/storage_routes.h"
#include "tests/support/backend/task_demo_seed.h"
#include "tests/support/backend/task_duty_runner.h"
#include "tests/support/backend/task_project_routes.h"
#include "tests/support/backend/task_routes.h"
#include "tests/support/backend/task_store.h"
#include "tests/support/backend/task_sync_routes.h"
#include "tests/support/backend/task_template_routes.h"
#include "tests/support/backend/upload_routes.h"
#include "tests/support/backend/user_block_routes.h"
#include "tests/support/backend/workspace_member_routes.h"

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QRandomGenerator>
#include <QtCore/QSet>
#include <QtCore/QTimeZone>
#include <QtCore/QUrlQuery>

#include <cstdio>
#include <map>

namespace halvoren::testing {

using foundation::Json;

namespace {

// What an access or refresh token stands for.
struct Grant {
  qint64 userId = 0;
  qint64 workspaceId = 0;
  foundation::DateTime expiresAt;
  QString pairedToken;  // the refresh token of an access token and the other way round
};

// A realtime token and what it allows.
struct RealtimeGrant {
  QString channel;  // empty for a connection token
  foundation::DateTime expiresAt;
  qint64 userId = 0;
};

constexpr int realtimeTokenSeconds = 3600;

QByteArray base64Url(const QByteArray& bytes) {
  return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

Json text(const QString& value) { return foundation::toJson(value); }

}  // namespace

struct TestBackend::State {
  foundation::Clock& clock;
  BackendHttpServer http;
  RealtimeTestServer realtime;
  QList<BackendRequest> requests;
  std::map<std::pair<QString, QString>, BackendFault> faults;

  BackendState core;
  ChatStore chats;
  ChatRoutes chatRoutes{chats};
  MessageRoutes messageRoutes{chats};
  ChatMemberRoutes memberRoutes{chats};
  PinRoutes pinRoutes{chats};
  UserBlockRoutes blockRoutes{core};
  SettingsPrivacyRoutes settingsPrivacyRoutes{core};
  SettingsPasswordRoutes passwordRoutes{core};
  ContactsRoutes contactsRoutes{core};
  ContactsPickerRoutes contactsPickerRoutes{core};
  ContactIntroRoutes contactIntroRoutes{core, chats};
  FamilyRoutes familyRoutes{core};
  ContactsDetailRoutes contactsDetailRoutes{core};
  WorkspaceMemberRoutes workspaceMemberRoutes{core};
  ChatContentRoutes contentRoutes{chats};
  ChatFolderRoutes folderRoutes{chats};
  UploadRoutes uploadRoutes{chats};
  AvatarPictureRoutes avatarRoutes{chats};
  TaskStore tasks;
  TaskSyncRoutes taskSyncRoutes{tasks};
  TaskProjectRoutes taskProjectRoutes{tasks};
  TaskRoutes taskRoutes{tasks};
  TaskDutyRunner dutyRunner{tasks};
  TaskTemplateRoutes taskTemplateRoutes{tasks, dutyRunner};
  JoinRoutes joinRoutes{core};
  InviteRoutes inviteRoutes{core, joinRoutes};
  ContactsScanRoutes scanRoutes{core, chats, joinRoutes};
  AnnouncementRoutes announcementRoutes{core};
  ChurchShowcaseRoutes showcaseRoutes{core};
  GivingDonationRoutes donationRoutes{core};
  MapTileRoutes tileRoutes;
  ReleaseManifestRoutes releaseRoutes{core};
  GroupsStore groups{core, chats, workspaceMemberRoutes};
  GroupsRoutes groupRoutes{groups};
  GroupsDirectoryRoutes groupDirectoryRoutes{groups};
  GroupsGuestRoutes groupGuestRoutes{groups, joinRoutes};
  GroupsMeetingSchedule meetingSchedule{groups};
  MinistriesStore ministries{core, chats, workspaceMemberRoutes};
  MinistriesRoutes ministryRoutes{ministries};
  CalendarStore calendars{core, workspaceMemberRoutes};
  CalendarRoutes calendarRoutes{calendars};
  EventsStore events{core};
  EventsRoutes eventsRoutes{events};
  EventsCheckInRoutes eventsCheckInRoutes{events};
  EventsMaterialsRoutes eventsMaterialsRoutes{events};
  EventsFeedsRoutes eventsFeedsRoutes{events};
  EventsPictureRoutes eventsPictureRoutes{events};
  SongsStore songs{core};
  SongsRoutes songRoutes{songs};
  SongSetsStore songSets{core, songs};
  SongSetsRoutes songSetRoutes{songSets};
  SongsAudioRoutes songAudioRoutes{songs};
  IdeasRoutes ideaRoutes{chats, uploadRoutes};
  QuestionsRoutes questionRoutes{chats, showcaseRoutes, uploadRoutes, joinRoutes};
  GivingCommitmentRoutes commitmentRoutes{core};
  FormsRoutes formRoutes{core, showcaseRoutes, joinRoutes, familyRoutes, uploadRoutes};
  EventsPublicRoutes eventsPublicRoutes{events, formRoutes};
  StorageRoutes storageRoutes{core};
  PresenceRoutes presenceRoutes{core, [this](qint64 userId, qint64 viewer) {
                                  const Json& privacy = settingsPrivacyRoutes.privacyOf(userId);
                                  const std::string visibility = privacy.value("presenceVisibility", "");
                                  if (visibility == "ALL") return true;
                                  return visibility == "CONTACTS" && contactsRoutes.holds(userId, viewer);
                                }};
  SettingsProfileRoutes profileRoutes{core, [this](qint64 userId) {
                                        QList<qint64> peers;
                                        for (const auto& [id, chat] : chats.chats) {
                                          if (!ChatStore::member(chat, userId)) continue;
                                          for (const BackendChatMember& m : chat.members)
                                            peers.append(m.userId);
                                        }
                                        return peers;
                                      }};
  SettingsAccountRoutes accountRoutes{core, [this](qint64 user, qint64 ws) { return issuePair(user, ws); }};
  RegistrationRoutes registrationRoutes{core, [this](qint64 user, qint64 ws) { return issuePair(user, ws); }};
  QHash<QString, QString> codes;  // phone → the code last sent
  QHash<QString, Grant> accessTokens;
  QHash<QString, Grant> refreshTokens;
  QSet<QString> spentRefreshTokens;
  QHash<QString, RealtimeGrant> realtimeTokens;
  // Kept so that the servers listen again where they were after a spell of being unreachable.
  quint16 restPort = 0;
  quint16 realtimePort = 0;
  // The pings the realtime server announces (every 25 s, as Centrifugo does): a client that misses them for
  // the interval and its grace takes the connection for lost and opens it again.
  foundation::Timer pings;

  explicit State(foundation::Clock& c)
      : clock(c),
        http(c, [this](const BackendRequest& request) { return handle(request); }),
        core(c, realtime),
        chats(core),
        tasks(core) {
    core.lastSeenAt = [this](qint64 userId, qint64 viewer) {
      return presenceRoutes.lastSeenAt(userId, viewer);
    };
    contentRoutes.addSearchSection("events", [this](const BackendCall& call, const QString& query) {
      return eventsRoutes.eventsSearchHits(query, call.userId());
    });
    contentRoutes.addSearchSection(
        "ideas", [this](const BackendCall&, const QString& query) { return ideaRoutes.searchHits(query); });
    contentRoutes.addSearchSection("groups", [this](const BackendCall& call, const QString& query) {
      return groupSearchHits(groups, call, query);
    });
    contentRoutes.addSearchSection("ministries", [this](const BackendCall& call, const QString& query) {
      return ministrySearchHits(ministries, call, query);
    });
    contentRoutes.addSearchSection("songs", [this](const BackendCall& call, const QString& query) {
      return songSearchHits(songs, call, query);
    });
    contentRoutes.addSearchSection("forms", [this](const BackendCall& call, const QString& query) {
      return formRoutes.searchHits(call, query);
    });
    pings = c.periodic(std::chrono::seconds(25), [this] { realtime.sendPing(); });
  }

  BackendReply ok(const Json& data) { return core.ok(data); }

  BackendReply fail(int status, const QString& code, const QString& message) {
    return core.fail(status, code, message);
  }

  // --- Dispatch ------------------------------------------------------------------------------------------

  BackendReply handle(const BackendRequest& request) {
    requests.append(request);
    std::optional<BackendFault> fault;
    if (auto it = faults.find({request.method, request.path}); it != faults.end()) {
      fault = it->second;
      if (it->second.times > 0 && --it->second.times == 0) faults.erase(it);
    }
    BackendReply reply;
    if (!fault || fault->afterChange || (fault->status == 0 && !fault->dropConnection))
      reply = route(request);
    if (fault && fault->status != 0) {
      reply = fail(fault->status, fault->code, fault->message);
      if (fault->body) reply.body = *fault->body;
    }
    if (fault) {
      if (fault->malformedBody) reply.body = "{\"success\": tru";
      reply.dropConnection = fault->dropConnection;
      reply.delay = fault->delay;
    }
    return reply;
  }

  BackendReply route(const BackendRequest& request) {
    const QString& m = request.method;
    const QString& p = request.path;
    if (m == u"GET" && p == u"/api/v1/health") return ok(Json{{"status", "UP"}});
    if (m == u"POST" && p == u"/api/v1/auth/otp/send") return sendOtp(request);
    if (m == u"POST" && p == u"/api/v1/auth/otp/verify") return verifyOtp(request);
    if (m == u"POST" && p == u"/api/v1/auth/refresh") return refresh(request);
    if (auto reply = registrationRoutes.publicRoute(request)) return *reply;
    if (auto reply = donationRoutes.publicRoute(request)) return *reply;
    if (auto reply = memberRoutes.publicRoute(request)) return *reply;
    if (auto reply = uploadRoutes.contentRoute(request)) return *reply;
    if (auto reply = storageRoutes.contentRoute(request)) return *reply;
    if (auto reply = joinRoutes.publicRoute(request)) return *reply;
    if (auto reply = groupDirectoryRoutes.publicRoute(request, callerOf(request))) return *reply;
    if (auto reply = groupGuestRoutes.publicRoute(request, callerOf(request))) return *reply;
    if (auto reply = formRoutes.publicRoute(request, callerOf(request))) return *reply;
    if (auto reply = showcaseRoutes.publicRoute(request)) return *reply;
    if (auto reply = ideaRoutes.publicRoute(request)) return *reply;
    if (auto reply = accountRoutes.publicRoute(request)) return *reply;
    if (auto reply = inviteRoutes.publicRoute(request, callerOf(request))) return *reply;
    if (auto reply = contactsDetailRoutes.publicRoute(request)) return *reply;
    if (auto reply = tileRoutes.publicRoute(request)) return *reply;
    if (auto reply = releaseRoutes.publicRoute(request)) return *reply;
    if (auto reply = calendarRoutes.publicRoute(request)) return *reply;
    if (auto reply = eventsPublicRoutes.publicRoute(request, callerOf(request))) return *reply;
    if (auto reply = eventsPictureRoutes.publicRoute(request)) return *reply;
    if (!p.startsWith(u"/api/v1/"))
      return fail(404, QStringLiteral("ROUTE.NOT_FOUND"), QStringLiteral("No such route"));

    // Everything else needs a live access token.
    const std::optional<QString> token = bearer(request);
    if (!token)
      return fail(401, QStringLiteral("AUTH.UNAUTHORIZED"), QStringLiteral("Authentication required"));
    const Grant grant = accessTokens.value(*token);

    if (m == u"POST" && p == u"/api/v1/auth/logout") return logout(*token);
    if (m == u"POST" && p == u"/api/v1/auth/workspace/switch") return switchWorkspace(*token, grant, request);
    if (m == u"GET" && p == u"/api/v1/workspaces") return listWorkspaces(grant);
    if (m == u"GET" && (p == u"/api/v1/users/me" || p == u"/api/v1/user/profile")) return profile(grant);
    if (m == u"POST" && p == u"/api/v1/auth/centrifugo/connection-token")
      return realtimeToken(grant, QString());
    if (m == u"POST" && p == u"/api/v1/auth/centrifugo/subscription-token") {
      const std::optional<Json> body = jsonBody(request);
      const QString channel = body ? stringField(*body, "channel") : QString();
      if (channel.isEmpty())
        return fail(400, QStringLiteral("REQUEST.INVALID"), QStringLiteral("channel is required"));
      return realtimeToken(grant, channel);
    }
    const BackendCall call(request, grant.userId, grant.workspaceId);
    if (auto reply = donationRoutes.route(call)) return *reply;
    if (auto reply = chatRoutes.route(call)) return *reply;
    if (auto reply = messageRoutes.route(call)) return *reply;
    if (auto reply = memberRoutes.route(call)) return *reply;
    if (auto reply = pinRoutes.route(call)) return *reply;
    if (auto reply = blockRoutes.route(call)) return *reply;
    if (auto reply = settingsPrivacyRoutes.route(call)) return *reply;
    if (auto reply = presenceRoutes.route(call)) return *reply;
    if (auto reply = passwordRoutes.route(call)) return *reply;
    if (auto reply = contactsRoutes.route(call)) return *reply;
    if (auto reply = contactsPickerRoutes.route(call)) return *reply;
    if (auto reply = contactIntroRoutes.route(call)) return *reply;
    if (auto reply = familyRoutes.route(call)) return *reply;
    if (auto reply = scanRoutes.route(call)) return *reply;
    if (auto reply = workspaceMemberRoutes.route(call)) return *reply;
    if (auto reply = contentRoutes.route(call)) return *reply;
    if (auto reply = folderRoutes.route(call)) return *reply;
    if (auto reply = uploadRoutes.route(call)) return *reply;
    if (auto reply = avatarRoutes.route(call)) return *reply;
    if (auto reply = profileRoutes.route(call)) return *reply;
    if (auto reply = taskSyncRoutes.route(call)) return *reply;
    if (auto reply = taskProjectRoutes.route(call)) return *reply;
    if (auto reply = taskTemplateRoutes.route(call)) return *reply;
    if (auto reply = taskRoutes.route(call)) return *reply;
    if (auto reply = inviteRoutes.route(call)) return *reply;
    if (auto reply = joinRoutes.route(call)) return *reply;
    if (auto reply = announcementRoutes.route(call)) return *reply;
    if (auto reply = accountRoutes.route(call)) return *reply;
    if (auto reply = groupDirectoryRoutes.route(call)) return *reply;
    if (auto reply = groupRoutes.route(call)) return *reply;
    if (auto reply = ministryRoutes.route(call)) return *reply;
    if (auto reply = calendarRoutes.route(call)) return *reply;
    if (auto reply = eventsRoutes.route(call)) return *reply;
    if (auto reply = eventsCheckInRoutes.route(call)) return *reply;
    if (auto reply = eventsPictureRoutes.route(call)) return *reply;
    if (auto reply = eventsMaterialsRoutes.route(call)) return *reply;
    if (auto reply = eventsFeedsRoutes.route(call)) return *reply;
    if (auto reply = songRoutes.route(call)) return *reply;
    if (auto reply = songSetRoutes.route(call)) return *reply;
    if (auto reply = songAudioRoutes.route(call)) return *reply;
    if (auto reply = ideaRoutes.route(call)) return *reply;
    if (auto reply = questionRoutes.route(call)) return *reply;
    if (auto reply = formRoutes.route(call)) return *reply;
    if (auto reply = commitmentRoutes.route(call)) return *reply;
    if (auto reply = storageRoutes.route(call)) return *reply;
    return fail(404, QStringLiteral("ROUTE.NOT_FOUND"), QStringLiteral("No such route"));
  }

  static std::optional<Json> jsonBody(const BackendRequest& request) {
    try {
      Json body = foundation::parseJson(request.body);
      if (body.is_object()) return body;
    } catch (const std::exception&) {
    }
    return std::nullopt;
  }

  static QString stringField(const Json& body, const char* name) {
    const auto it = body.find(name);
    return it != body.end() && it->is_string() ? foundation::jsonString(*it) : QString();
  }

  // The bearer token when it is one this backend issued and it has not expired.
  std::optional<QString> bearer(const BackendRequest& request) const {
    const QByteArray header = request.header("Authorization").value_or(QByteArray());
    if (!header.startsWith("Bearer ")) return std::nullopt;
    const QString token = QString::fromLatin1(header.mid(7).trimmed());
    const auto it = accessTokens.constFind(token);
    if (it == accessTokens.constEnd() || !clock.now().isBefore(it->expiresAt)) return std::nullopt;
    return token;
  }

  // The signed-in user a public request comes from, or 0.
  qint64 callerOf(const BackendRequest& request) const {
    const std::optional<QString> token = bearer(request);
    return token ? accessTokens.value(*token).userId : 0;
  }

  // --- Sign-in and tokens --------------------------------------------------------------------------------

  BackendReply sendOtp(const BackendRequest& request) {
    const std::optional<Json> body = jsonBody(request);
    const QString phone = body ? stringField(*body, "phone") : QString();
    if (phone.isEmpty())
      return fail(400, QStringLiteral("REQUEST.INVALID"), QStringLiteral("phone is required"));
    const QString code =
        QStringLiteral("%1").arg(QRandomGenerator::global()->bounded(1000000), 6, 10, QLatin1Char('0'));
    codes.insert(phone, code);
    std::fprintf(stderr, "[test-backend] code for %s : %s\n", qPrintable(phone), qPrintable(code));
    std::fflush(stderr);
    return ok(Json{{"method", "SMS"}});
  }

  BackendReply verifyOtp(const BackendRequest& request) {
    const std::optional<Json> body = jsonBody(request);
    const QString phone = body ? stringField(*body, "phone") : QString();
    const QString code = body ? stringField(*body, "code") : QString();
    const auto sent = codes.constFind(phone);
    if (sent == codes.constEnd() || code.isEmpty() || *sent != code) {
      return fail(400, QStringLiteral("AUTH.INVALID_OTP"), QStringLiteral("Invalid code"));
    }
    codes.erase(sent);
    const BackendUser* user = core.userByPhone(phone);
    if (!user) {
      // An unknown number goes on to registration: the profile set-up comes back with this token.
      return ok(
          Json{{"registrationToken", registrationRoutes.begin(phone).toStdString()}, {"expiresIn", 600}});
    }
    Json data = Json::object();
    data["tokens"] = issuePair(user->id, defaultWorkspace(user->id));
    data["username"] = text(user->username);
    return ok(data);
  }

  BackendReply refresh(const BackendRequest& request) {
    const std::optional<Json> body = jsonBody(request);
    const QString token = body ? stringField(*body, "refreshToken") : QString();
    if (spentRefreshTokens.contains(token)) {
      return fail(401, QStringLiteral("AUTH.TOKEN_REUSE"), QStringLiteral("Refresh token already used"));
    }
    const auto it = refreshTokens.constFind(token);
    if (it == refreshTokens.constEnd() || !clock.now().isBefore(it->expiresAt)) {
      return fail(401, QStringLiteral("AUTH.INVALID_REFRESH_TOKEN"), QStringLiteral("Invalid refresh token"));
    }
    const Grant grant = *it;
    revoke(grant.pairedToken, token);
    spentRefreshTokens.insert(token);
    return ok(issuePair(grant.userId, grant.workspaceId));
  }

  BackendReply logout(const QString& accessToken) {
    revoke(accessToken, accessTokens.value(accessToken).pairedToken);
    return ok(Json::object());
  }

  BackendReply switchWorkspace(const QString& accessToken, const Grant& grant,
                               const BackendRequest& request) {
    const std::optional<Json> body = jsonBody(request);
    const auto id = body ? body->find("workspaceId") : Json::const_iterator();
    if (!body || id == body->end() || !id->is_number_integer()) {
      return fail(400, QStringLiteral("REQUEST.INVALID"), QStringLiteral("workspaceId is required"));
    }
    const qint64 workspaceId = id->get<qint64>();
    if (!core.membership(grant.userId, workspaceId)) {
      return fail(404, QStringLiteral("WORKSPACE.NOT_FOUND"), QStringLiteral("Workspace not found"));
    }
    revoke(accessToken, grant.pairedToken);
    return ok(issuePair(grant.userId, workspaceId));
  }

  Json issuePair(qint64 userId, qint64 workspaceId) {
    const foundation::DateTime now = clock.now();
    const QString access = jwt(userId, workspaceId, "access", now + std::chrono::seconds(accessTokenSeconds));
    const QString refresh =
        jwt(userId, workspaceId, "refresh", now + std::chrono::seconds(refreshTokenSeconds));
    accessTokens.insert(access,
                        Grant{userId, workspaceId, now + std::chrono::seconds(accessTokenSeconds), refresh});
    refreshTokens.insert(refresh,
                         Grant{userId, workspaceId, now + std::chrono::seconds(refreshTokenSeconds), access});
    Json tokens = Json::object();
    tokens["accessToken"] = text(access);
    tokens["refreshToken"] = text(refresh);
    tokens["accessExpiresIn"] = accessTokenSeconds;
    tokens["refreshExpiresIn"] = refreshTokenSeconds;
    return tokens;
  }

  void revoke(const QString& accessToken, const QString& refreshToken) {
    accessTokens.remove(accessToken);
    refreshTokens.remove(refreshToken);
  }

  // An unsigned JWT: the client reads its claims and never checks a signature.
  QString jwt(qint64 userId, qint64 workspaceId, const char* type, const foundation::DateTime& expiresAt) {
    Json payload = Json::object();
    payload["sub"] = std::to_string(userId);
    payload["activeWorkspace"] = workspaceId;
    payload["typ"] = type;
    payload["exp"] = expiresAt.toQDateTime().toSecsSinceEpoch();
    payload["jti"] = core.nextSerial();
    const QByteArray header = base64Url(R"({"alg":"none","typ":"JWT"})");
    return QString::fromLatin1(header + '.' + base64Url(foundation::dumpJson(payload)) + '.');
  }

  BackendReply realtimeToken(const Grant& grant, const QString& channel) {
    // Like a real server: a user channel only for its own user, a chat channel only for the chat's members.
    if (channel.startsWith(u"user:") && channel.mid(5) != QString::number(grant.userId)) {
      return fail(403, QStringLiteral("REALTIME.CHANNEL_FORBIDDEN"), QStringLiteral("Not your channel"));
    }
    if (channel.startsWith(u"chat:")) {
      BackendReply refusal;
      if (!chats.chatForMember(channel.mid(5).toLongLong(), grant.userId, refusal)) return refusal;
    }
    const foundation::DateTime expiresAt = clock.now() + std::chrono::seconds(realtimeTokenSeconds);
    const QString kind = channel.isEmpty() ? QStringLiteral("conn") : QStringLiteral("sub");
    const QString token = QStringLiteral("rt-%1-%2-%3").arg(kind).arg(grant.userId).arg(core.nextSerial());
    realtimeTokens.insert(token, RealtimeGrant{channel, expiresAt, grant.userId});
    Json data = Json::object();
    data["token"] = text(token);
    data["expiresAt"] = text(expiresAt.toIso8601String());
    return ok(data);
  }

  std::optional<RealtimeRefusal> checkConnect(const QString& token) const {
    const auto it = realtimeTokens.constFind(token);
    if (it == realtimeTokens.constEnd() || !it->channel.isEmpty()) {
      return RealtimeRefusal{101, QStringLiteral("unauthorized")};
    }
    if (!clock.now().isBefore(it->expiresAt)) return RealtimeRefusal{109, QStringLiteral("token expired")};
    return std::nullopt;
  }

  // Channels the client joins without a token are open; a token given must be one issued for the channel.
  std::optional<RealtimeRefusal> checkSubscribe(const QString& channel, const QString& token) const {
    if (token.isEmpty()) return std::nullopt;
    const auto it = realtimeTokens.constFind(token);
    if (it == realtimeTokens.constEnd() || it->channel != channel) {
      return RealtimeRefusal{103, QStringLiteral("permission denied")};
    }
    if (!clock.now().isBefore(it->expiresAt)) return RealtimeRefusal{109, QStringLiteral("token expired")};
    return std::nullopt;
  }

  // --- Lists and profile ---------------------------------------------------------------------------------

  // The first workspace where the user is more than a guest, else the first of any kind (0 for none).
  qint64 defaultWorkspace(qint64 userId) const {
    qint64 any = 0;
    for (const BackendMembership& m : core.memberships) {
      if (m.userId != userId) continue;
      if (m.status != u"GUEST" && m.status != u"EXTERNAL_GUEST") return m.workspaceId;
      if (any == 0) any = m.workspaceId;
    }
    return any;
  }

  BackendReply listWorkspaces(const Grant& grant) {
    Json items = Json::array();
    for (const BackendMembership& m : core.memberships) {
      if (m.userId != grant.userId) continue;
      for (const BackendWorkspace& w : core.workspaces) {
        if (w.id != m.workspaceId) continue;
        Json item = Json::object();
        item["id"] = w.id;
        item["name"] = text(w.name);
        item["slug"] = text(w.slug);
        item["type"] = "CHURCH";
        item["role"] = text(m.role);
        item["memberCount"] = w.memberCount;
        if (!w.avatarUrl.isEmpty()) item["avatarUrl"] = text(w.avatarUrl);
        item["membershipStatus"] = text(m.status);
        items.push_back(item);
      }
    }
    return ok(items);
  }

  BackendReply profile(const Grant& grant) {
    const BackendUser* user = core.userById(grant.userId);
    if (!user) return fail(404, QStringLiteral("USER.NOT_FOUND"), QStringLiteral("User not found"));
    return ok(backendProfileJson(*user));
  }

  bool seedDemo() {
    core.users.append(BackendUser{demoUserId, demoPhone(), QStringLiteral("demo"), QStringLiteral("Demo"),
                                  QStringLiteral("User")});
    core.workspaces.append(BackendWorkspace{demoWorkspaceId, QStringLiteral("Grace Church"),
                                            QStringLiteral("grace-church"), 42});
    core.workspaces.append(BackendWorkspace{demoGuestWorkspaceId, QStringLiteral("Riverside Fellowship"),
                                            QStringLiteral("riverside"), 17});
    core.memberships.append(
        BackendMembership{demoUserId, demoWorkspaceId, QStringLiteral("MEMBER"), QStringLiteral("Member")});
    core.memberships.append(BackendMembership{demoUserId, demoGuestWorkspaceId, QStringLiteral("GUEST"),
                                              QStringLiteral("Guest")});
    return ChatDemoSeed(core, chats).load() && TaskDemoSeed(core, tasks, dutyRunner).load() &&
           loadMemberDemoSeed(core, workspaceMemberRoutes) &&
           loadJoiningDemoSeed(joinRoutes, inviteRoutes, announcementRoutes, showcaseRoutes) &&
           loadContactsDemoSeed(contactsRoutes) && loadContactIntroDemoSeed(contactIntroRoutes, core) &&
           loadFamilyDemoSeed(familyRoutes) && loadGroupsDemoSeed(groups, workspaceMemberRoutes, tasks) &&
           loadMinistriesDemoSeed(ministries, workspaceMemberRoutes) && loadCalendarDemoSeed(calendars) &&
           loadEventsDemoSeed(events) && loadEventsCheckInDemoSeed(eventsCheckInRoutes) &&
           loadIdeasDemoSeed(ideaRoutes) && loadQuestionsDemoSeed(questionRoutes) &&
           loadSongsDemoSeed(songs) && loadSongSetsDemoSeed(songSets) &&
           loadFormsDemoSeed(formRoutes, joinRoutes) && linkFormsToEvents() &&
           loadCommitmentsDemoSeed(commitmentRoutes) && loadGivingDemoSeed(donationRoutes) &&
           loadStorageDemoSeed(storageRoutes) && seedDemoPictures() && startMeetingSchedule();
  }

  // Every demo person has a face and every church its logo, drawn by the backend.
  bool seedDemoPictures() {
    for (BackendUser& user : core.users) {
      if (user.avatarUrl.isEmpty()) user.avatarUrl = DemoPictures::faceKeyOf(user.id);
    }
    for (BackendWorkspace& workspace : core.workspaces) {
      if (workspace.avatarUrl.isEmpty())
        workspace.avatarUrl = QStringLiteral("ws/%1/logo.png").arg(workspace.id);
      avatarRoutes.addKey(workspace.avatarUrl);
    }
    return true;
  }

  bool linkFormsToEvents() {
    formRoutes.linkEvents(events);
    return true;
  }

  bool startMeetingSchedule() {
    meetingSchedule.start();
    return true;
  }
};

TestBackend::TestBackend(foundation::Clock& clock) : state_(std::make_unique<State>(clock)) {
  State* state = state_.get();
  state_->realtime.setConnectCheck([state](const QString& token) { return state->checkConnect(token); });
  state_->realtime.setSubscribeCheck([state](const QString& channel, const QString& token) {
    return state->checkSubscribe(channel, token);
  });
  // Presence follows the connections that completed their connect, whoever's token they carried.
  state_->realtime.setConnectionWatch([state](const QString& token, bool open) {
    const auto it = state->realtimeTokens.constFind(token);
    if (it == state->realtimeTokens.constEnd()) return;
    if (open) {
      state->presenceRoutes.connectionOpened(it->userId);
    } else {
      state->presenceRoutes.connectionEnded(it->userId);
    }
  });
  // A new photo reaches the others as a profile change does.
  state_->uploadRoutes.setOnAvatarChanged(
      [state](const BackendUser& user) { state->profileRoutes.publishChange(user); });
}

TestBackend::~TestBackend() = default;

bool TestBackend::seed(const QString& name) {
  if (name != u"demo") return false;
  return state_->seedDemo();
}

void TestBackend::clearHomeGates() {
  state_->announcementRoutes.clear();
  const foundation::DateTime now = state_->clock.now();
  for (auto& [id, event] : state_->events.events) {
    const QTimeZone zone(event.timezone.toUtf8());
    const QDate today = QDateTime::fromMSecsSinceEpoch(now.microsecondsSinceEpoch() / 1000,
                                                       zone.isValid() ? zone : QTimeZone::utc())
                            .date();
    if (event.startsOn <= today && today <= event.endsOn) event.isKeyEvent = false;
  }
}

ContactsRoutes& TestBackend::contacts() { return state_->contactsRoutes; }

FamilyRoutes& TestBackend::families() { return state_->familyRoutes; }
ContactsScanRoutes& TestBackend::contactsScan() { return state_->scanRoutes; }
SettingsAccountRoutes& TestBackend::settingsAccount() { return state_->accountRoutes; }
GroupsStore& TestBackend::groups() { return state_->groups; }
MinistriesStore& TestBackend::ministries() { return state_->ministries; }
CalendarStore& TestBackend::calendars() { return state_->calendars; }
EventsStore& TestBackend::events() { return state_->events; }

void TestBackend::setSongSetReorderRefused(bool refused) { state_->songSets.refuseReorder = refused; }

bool TestBackend::setChurchTakesGuests(const QString& slug, bool takesGuests) {
  return state_->joinRoutes.setTakesGuests(slug, takesGuests);
}

ReleaseManifestRoutes& TestBackend::releases() { return state_->releaseRoutes; }

FormsRoutes& TestBackend::forms() { return state_->formRoutes; }

bool TestBackend::setKeyEvent(qint64 eventId, bool isKeyEvent) {
  const auto it = state_->events.events.find(eventId);
  if (it == state_->events.events.end()) return false;
  it->second.isKeyEvent = isKeyEvent;
  return true;
}
IdeasRoutes& TestBackend::ideas() { return state_->ideaRoutes; }
QuestionsRoutes& TestBackend::questions() { return state_->questionRoutes; }
GivingCommitmentRoutes& TestBackend::commitments() { return state_->commitmentRoutes; }

bool TestBackend::start(quint16 port) {
  if (!state_->http.listen(port) || !state_->realtime.start(0)) return false;
  state_->restPort = state_->http.port();
  state_->realtimePort = state_->realtime.port();
  state_->core.baseUrl = baseUrl();
  return true;
}

void TestBackend::serveInProcess(const QString& origin) { state_->core.baseUrl = origin; }

BackendReply TestBackend::answer(const BackendRequest& request) { return state_->handle(request); }

bool TestBackend::setReachable(bool reachable) {
  if (!reachable) {
    state_->http.close();
    state_->realtime.stop();
    return true;
  }
  return state_->http.listen(state_->restPort) && state_->realtime.start(state_->realtimePort);
}

std::optional<Json> TestBackend::inspect(const QString& what) const {
  const QStringList words = what.split(u' ', Qt::SkipEmptyParts);
  if (words.size() == 3 && words[0] == QStringLiteral("requests")) {
    qint64 count = 0;
    for (const BackendRequest& request : state_->requests) {
      if (request.method == words[1] && request.path == words[2]) ++count;
    }
    return Json(count);
  }
  if (words.size() == 2 && words[0] == QStringLiteral("user-by-phone")) {
    const BackendUser* user = state_->core.userByPhone(words[1]);
    if (!user) return std::nullopt;
    return Json{{"id", user->id}, {"username", user->username.toStdString()}};
  }
  if (words == QStringList{QStringLiteral("tasks")}) {
    Json tasks = Json::array();
    for (const auto& [id, task] : state_->tasks.tasks()) tasks.push_back(state_->tasks.taskJson(task));
    return tasks;
  }
  if (words == QStringList{QStringLiteral("contact-intros")}) return state_->contactIntroRoutes.inspect();
  if (words == QStringList{QStringLiteral("groups")}) return state_->groups.inspect();
  if (words == QStringList{QStringLiteral("ministries")}) return state_->ministries.inspect();
  if (words == QStringList{QStringLiteral("calendars")}) return state_->calendars.inspect();
  if (words == QStringList{QStringLiteral("events")}) return state_->events.inspect();
  if (words == QStringList{QStringLiteral("events-checkin")}) return state_->eventsCheckInRoutes.inspect();
  if (words == QStringList{QStringLiteral("songs")}) return state_->songs.inspect();
  if (words == QStringList{QStringLiteral("song-sets")}) return state_->songSets.inspect();
  // "calendar-occurrences <userId> <workspaceId> <from> <to>": the merged view that user's client would get.
  if (words.size() == 5 && words[0] == QStringLiteral("calendar-occurrences")) {
    const std::optional<foundation::DateTime> from = foundation::DateTime::tryParse(words[3]);
    const std::optional<foundation::DateTime> to = foundation::DateTime::tryParse(words[4]);
    if (!from || !to) return std::nullopt;
    return state_->calendars.occurrencesJson(words[1].toLongLong(), words[2].toLongLong(), *from, *to, false);
  }
  if (words == QStringList{QStringLiteral("ideas")}) return state_->ideaRoutes.inspect();
  if (words == QStringList{QStringLiteral("storage")}) return state_->storageRoutes.inspect();
  if (words == QStringList{QStringLiteral("forms")}) return state_->formRoutes.inspect();
  if (words == QStringList{QStringLiteral("donation-qr")}) return state_->donationRoutes.inspect();
  if (words == QStringList{QStringLiteral("questions")}) return state_->questionRoutes.inspect();
  if (words == QStringList{QStringLiteral("commitments")}) return state_->commitmentRoutes.inspect();
  if (words == QStringList{QStringLiteral("join-requests")}) return state_->groupGuestRoutes.inspect();
  if (words.size() == 2 && words[0] == QStringLiteral("user")) {
    const BackendUser* user = state_->core.userById(words[1].toLongLong());
    if (!user) return std::nullopt;
    return backendProfileJson(*user);
  }
  if (words.size() == 2 && words[0] == QStringLiteral("contacts"))
    return state_->contactsRoutes.inspect(words[1].toLongLong());
  if (words.size() == 2 && words[0] == QStringLiteral("memberships")) {
    Json memberships = Json::array();
    for (const BackendMembership& m : state_->core.memberships) {
      if (QString::number(m.userId) != words[1]) continue;
      memberships.push_back(
          Json{{"workspaceId", m.workspaceId}, {"status", text(m.status)}, {"role", text(m.role)}});
    }
    return memberships;
  }
  if (words.size() == 3 && words[0] == QStringLiteral("unread")) {
    const BackendChat* chat = state_->chats.find(words[1].toLongLong());
    const BackendChatMember* reader = chat ? ChatStore::member(*chat, words[2].toLongLong()) : nullptr;
    if (!reader) return std::nullopt;
    return Json{{"unread", state_->chats.unreadCount(*chat, reader->userId)},
                {"lastReadMessageId", reader->lastReadMessageId}};
  }
  bool isNumber = false;
  const qint64 chatId =
      words.size() == 2 && words[0] == QStringLiteral("messages") ? words[1].toLongLong(&isNumber) : 0;
  if (!isNumber) return std::nullopt;
  const BackendChat* chat = state_->chats.find(chatId);
  if (chat == nullptr) return Json::array();
  const qint64 viewer = chat->members.isEmpty() ? 0 : chat->members.first().userId;
  Json messages = Json::array();
  for (const BackendMessage& message : chat->messages) {
    if (!message.deletedAt) messages.push_back(state_->chats.messageJson(*chat, message, viewer));
  }
  return messages;
}

quint16 TestBackend::port() const { return state_->restPort; }

QString TestBackend::baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(port()); }

RealtimeTestServer& TestBackend::realtime() { return state_->realtime; }

void TestBackend::setFault(const QString& method, const QString& path, BackendFault fault) {
  state_->faults[{method, path}] = std::move(fault);
}

void TestBackend::clearFaults() { state_->faults.clear(); }

void TestBackend::setTaskSyncPageCap(qint64 cap) { state_->taskSyncRoutes.setPageCap(cap); }

qint64 TestBackend::publishAnnouncement(const QString& title, const QString& body) {
  return state_->announcementRoutes.publish(title, body);
}

namespace {

// A file message of one attachment, of the kind its type gives or as a document.
std::optional<qint64> postFileMessage(foundation::Clock& clock, ChatStore& chats, qint64 chatId,
                                      qint64 senderId, const QString& fileName, const QByteArray& contentType,
                                      const QByteArray& bytes, bool asDocument) {
  BackendChat* chat = chats.find(chatId);
  if (!chat || !ChatStore::member(*chat, senderId)) return std::nullopt;
  const qint64 mediaId = chats.nextRecordId++;
  chats.media.insert(mediaId, BackendMedia{.contentType = contentType,
                                           .bytes = bytes,
                                           .fileName = fileName,
                                           .kind = asDocument ? QStringLiteral("CHAT_FILE") : QString()});
  BackendMessage message;
  message.chatId = chatId;
  message.senderId = senderId;
  message.sentAt = clock.now();
  message.attachments.append(BackendAttachment{.mediaUploadId = mediaId, .kind = chats.mediaKind(mediaId)});
  chats.typeByAttachments(message);
  return chats.post(*chat, std::move(message)).id;
}

}  // namespace

std::optional<qint64> TestBackend::postChatFile(qint64 chatId, qint64 senderId, const QString& fileName,
                                                const QByteArray& contentType, const QByteArray& bytes) {
  return postFileMessage(state_->clock, state_->chats, chatId, senderId, fileName, contentType, bytes, false);
}

std::optional<qint64> TestBackend::postChatDocument(qint64 chatId, qint64 senderId, const QString& fileName,
                                                    const QByteArray& contentType, const QByteArray& bytes) {
  return postFileMessage(state_->clock, state_->chats, chatId, senderId, fileName, contentType, bytes, true);
}

std::optional<qint64> TestBackend::postChatMessage(qint64 chatId, qint64 senderId, const QString& text) {
  ChatStore& chats = state_->chats;
  BackendChat* chat = chats.find(chatId);
  if (!chat || !ChatStore::member(*chat, senderId) || text.trimmed().isEmpty()) return std::nullopt;
  BackendMessage message;
  message.chatId = chatId;
  message.senderId = senderId;
  message.content = text;
  message.sentAt = state_->clock.now();
  return chats.post(*chat, std::move(message)).id;
}

bool TestBackend::renameUser(qint64 userId, const QString& name) {
  if (name.trimmed().isEmpty()) return false;
  for (BackendUser& user : state_->core.users) {
    if (user.id != userId) continue;
    user.firstName = name;
    user.lastName.clear();
    state_->profileRoutes.publishChange(user);
    return true;
  }
  return false;
}

QList<BackendRequest> TestBackend::requests() const { return state_->requests; }

std::optional<QString> TestBackend::sentCode(const QString& phone) const {
  const auto it = state_->codes.constFind(phone);
  if (it == state_->codes.constEnd()) return std::nullopt;
  return *it;
}

}  // namespace halvoren::testing
