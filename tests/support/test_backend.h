// TestBackend: the local test backend — REST routes under /api/v1 served from in-memory state with the common
// envelope, plus the realtime server whose tokens it issues through its REST token operations.
//
// Test equipment: it answers what the client's end-to-end tests need (sign-in with a one-time code, tokens,
// the workspace switch, the first screens' lists, realtime tokens, the health probe) and the chat family
// (chats, messages, polls, reactions, pins, participants, invites, folders, media and links, message
// search; the route families and their shared store are in backend/), tasks (tasks, checklists,
// participants, projects with boards, the sync pages with tombstones; backend/task_*) and uploads (presigned
// slots, the content host under /content/uploads that takes the bytes, confirmation, after which the chat
// media routes serve them). Every chat change is published on "chat:<id>" and on "user:<id>" of each member
// concerned, so two signed-in clients see each other; every task change is announced as {"event":"task.sync"}
// on "user:<id>" of everyone who saw the task before or sees it now.
//
//   foundation::SystemClock clock;
//   TestBackend backend(clock);
//   backend.seed(u"demo"_s);
//   ASSERT_TRUE(backend.start());
//   base.baseUrl = backend.baseUrl();                   // http://127.0.0.1:<port>
//   backend.setFault(u"POST"_s, u"/api/v1/auth/otp/send"_s, BackendFault{.status = 503});
//   backend.setFault(u"GET"_s, u"/api/v1/workspaces"_s, BackendFault{.delay = 5s});   // on `clock`
//   backend.setFault(u"POST"_s, u"/api/v1/chats/1/messages"_s,
//                    BackendFault{.status = 500, .afterChange = true});   // kept, then answered 500
//   backend.requests();                                 // every request received, faults included
//
// Access tokens are unsigned JWTs carrying "sub" (the user id) and "activeWorkspace"; their expiry is read on
// the injected clock. Authenticated routes answer 401 "AUTH.UNAUTHORIZED" to a missing, unknown or expired
// access token, which the client repairs with a refresh; a refresh token is spent by its first use, and
// presenting it again is answered 401 "AUTH.TOKEN_REUSE". UI thread only.
#pragma once

#include "foundation/async/duration.h"
#include "tests/support/backend_http_server.h"
#include "tests/support/realtime_test_server.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren::testing {

// A scripted failure of one route. With a status, the route answers it with the envelope error
// {code, message}, or with `body` when one is given (sent as it stands, for bodies that are no envelope);
// a delay holds the reply (the route's own or the scripted one) on the backend's clock;
// dropConnection cuts the socket instead of answering; malformedBody answers a body that is not JSON.
// afterChange lets the route run first, so that its change is kept (and published) as a server does that
// fails on its way back, and the scripted status or cut connection takes the place of its answer: a change
// sent again with the same Idempotency-Key then gets the kept one.
struct BackendFault {
  int status = 0;
  QString code = QStringLiteral("SERVER.UNAVAILABLE");
  QString message = QStringLiteral("Scripted failure");
  std::optional<QByteArray> body;
  foundation::Duration delay{0};
  bool dropConnection = false;
  bool malformedBody = false;
  bool afterChange = false;
  // How many requests it applies to before the route answers normally again; -1 for every one.
  int times = -1;
  bool operator==(const BackendFault&) const = default;
};

class ContactsRoutes;
class FamilyRoutes;
class ContactsScanRoutes;
class SettingsAccountRoutes;
class GroupsStore;
class MinistriesStore;
class ReleaseManifestRoutes;
class FormsRoutes;
class CalendarStore;
class EventsStore;
class IdeasRoutes;
class GivingCommitmentRoutes;
class QuestionsRoutes;

class TestBackend {
 public:
  // The demo seed: the user who signs in with this phone, and the workspaces.
  static constexpr qint64 demoUserId = 101;
  static constexpr qint64 demoWorkspaceId = 1;
  static constexpr qint64 demoGuestWorkspaceId = 2;
  static QString demoPhone() { return QStringLiteral("+79990000001"); }
  // The demo user's chat partner, who signs in the same way.
  static constexpr qint64 demoSecondUserId = 102;
  static QString demoSecondPhone() { return QStringLiteral("+79990000002"); }
  // Chats of the demo seed (backend/data/demo_chats.json): the personal chat of the two demo users; the
  // group "Worship team" with a long history (demoGroupHistory generated messages, then a few written ones
  // with a poll and a pin); the channel "Grace Church News"; a personal chat of two others (the demo user
  // is no member); a channel open to the workspace that the demo user has not joined.
  static constexpr qint64 demoPersonalChatId = 1;
  static constexpr qint64 demoGroupChatId = 2;
  static constexpr qint64 demoChannelId = 3;
  static constexpr qint64 demoOthersChatId = 4;
  static constexpr qint64 demoOpenChannelId = 5;
  static constexpr int demoGroupHistory = 3000;

  explicit TestBackend(foundation::Clock& clock);
  ~TestBackend();
  TestBackend(const TestBackend&) = delete;
  TestBackend& operator=(const TestBackend&) = delete;

  // Loads a named data set; false for an unknown name or unreadable data files. Only "demo" exists: it has an
  // announcement waiting for everyone and a key event running today, which take a member from the home
  // screen to the announcement and to the event's page.
  bool seed(const QString& name);
  // Leaves out of the seed what stands between a sign-in and the home screen, for tests that start there:
  // the announcements waiting and the key events running today (they become ordinary events).
  void clearHomeGates();

  // Starts the REST server (`port` 0 picks a free one) and the realtime server on a free port.
  bool start(quint16 port = 0);
  // Serves in process instead, without a socket: `origin` stands for the server in the links its records
  // give (as the listening address does after start()), and answer() takes each request as the REST server
  // would, leaving the reply's delay and cut connection to the caller. For tests that put the backend behind
  // a scripted transport on a fake clock.
  void serveInProcess(const QString& origin);
  BackendReply answer(const BackendRequest& request);
  quint16 port() const;
  QString baseUrl() const;
  RealtimeTestServer& realtime();

  // While false the backend cannot be reached, as if it were stopped: both servers stop listening and cut
  // their connections, keeping every record; true listens again on the same ports. False when it cannot.
  bool setReachable(bool reachable);
  // Records as JSON, for tests that look at what reached the backend: "tasks" (every task with its
  // checklist, by id), "messages <chatId>" (that chat's messages as its owner sees them, oldest first,
  // deleted ones left out), "memberships <userId>" (the workspaces a user belongs to, with status and
  // role), "contacts <userId>" (that user's address book as the wire lists it), "contact-intros" (every
  // introduction with its status) and "groups" (every small group with its district, schedule, reminder,
  // people, chat links and meetings), "ministries" (every ministry with its parent, people, pins and chat
  // links) and "join-requests" (every join request taken: sender, group, the chat
  // with the leaders and the message), "calendars" (every calendar, every event with its series' starts over
  // the next year, and every feed link), "calendar-occurrences <userId> <workspaceId> <from> <to>" (the
  // merged occurrences that user sees in that window, ISO instants), "ideas" (the board's cards with their
  // voters and every submission), "questions" (every question with its answers, asker, chat and message),
  // "events" (every event with its sessions' seats taken and every session sign-up with its user) and "songs"
  // (each workspace's song catalogue: settings, change number, songs with their arrangements), "song-sets"
  // (every song set with its workspace, author, visibility and entries), "requests <METHOD> <path>" (how
  // many requests came to that route, its query aside, as a number), "user-by-phone <phone>" (that user's id
  // and username: how a test finds a user who signed up), "unread <chatId> <userId>" (how many of the
  // chat's messages that member has not read, and the newest one their read mark reaches).
  // None for anything else.
  std::optional<foundation::Json> inspect(const QString& what) const;
  // The address books, for tests that change them behind the client's back.
  ContactsRoutes& contacts();
  FamilyRoutes& families();
  // The scan tokens: mint one for a user as their QR card would.
  ContactsScanRoutes& contactsScan();
  // The account settings: devices, deletion and restore, the subscription banner, ratings.
  SettingsAccountRoutes& settingsAccount();
  // The small groups: their records, the modules switched off, the chats still being made.
  GroupsStore& groups();
  // The ministries: their tree, people and chats, the workspaces whose module is off.
  MinistriesStore& ministries();
  CalendarStore& calendars();
  // The events, their programmes and the session sign-ups.
  EventsStore& events();
  // Makes an event a key event (or not); false when there is no such event.
  bool setKeyEvent(qint64 eventId, bool isKeyEvent);
  // While on, every reorder of song set entries is refused (409 SONG_SET.ORDER_CONFLICT).
  void setSongSetReorderRefused(bool refused);
  // Whether the church `slug` lets visitors join it as guests (the seed's two churches do); a church that does
  // not refuses every join with 403 WORKSPACE.NOT_PUBLIC. False when there is no such church.
  bool setChurchTakesGuests(const QString& slug, bool takesGuests);
  // The release manifest of the content paths: the version it announces.
  ReleaseManifestRoutes& releases();
  // The forms, for the commands that change one while members fill it in.
  FormsRoutes& forms();
  // The idea board and every user's submissions.
  IdeasRoutes& ideas();
  // The questions to the churches' ministers, their answers and each church's questions chat.
  QuestionsRoutes& questions();
  // The commitment campaigns with each participant's answers ("commitments" in inspect).
  GivingCommitmentRoutes& commitments();

  // The most tasks a page of GET /tasks/sync holds, whatever size the client asks for (500 unless set).
  void setTaskSyncPageCap(qint64 cap);

  // Faults by method and path (without query). A new fault replaces the route's previous one.
  void setFault(const QString& method, const QString& path, BackendFault fault);
  // An announcement every user must acknowledge, told to the clients on "platform-events"; returns its id.
  qint64 publishAnnouncement(const QString& title, const QString& body);
  // A file that `senderId` sends to the chat now, as a chat member receives it; the message's id, or none
  // when there is no such chat or the sender is no member of it.
  std::optional<qint64> postChatFile(qint64 chatId, qint64 senderId, const QString& fileName,
                                     const QByteArray& contentType, const QByteArray& bytes);
  // As postChatFile, sent as a document whatever its type, as a member's "send as a file" does: an audio or a
  // video file comes as a file message, not as a voice or video message.
  std::optional<qint64> postChatDocument(qint64 chatId, qint64 senderId, const QString& fileName,
                                         const QByteArray& contentType, const QByteArray& bytes);
  // A text message that `senderId` sends to the chat now; the message's id, or none as for postChatFile.
  std::optional<qint64> postChatMessage(qint64 chatId, qint64 senderId, const QString& text);
  // The user's display name becomes `name` (as the first name, with no last name), told to everyone who
  // hears of the user's profile changes; false when there is no such user or the name is blank.
  bool renameUser(qint64 userId, const QString& name);
  void clearFaults();

  // Every request received, in order of arrival.
  QList<BackendRequest> requests() const;
  // The last one-time code "sent" to `phone`, still unused.
  std::optional<QString> sentCode(const QString& phone) const;

  // The access/refresh lifetimes announced with every token pair, in seconds.
  static constexpr int accessTokenSeconds = 900;
  static constexpr int refreshTokenSeconds = 30 * 24 * 3600;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace halvoren::testing
