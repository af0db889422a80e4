// BackendProcess: the local test backend (halvoren-test-backend --port 0 --seed demo) as a process of the
// test, with the addresses it listens on and the sign-in codes it prints.
//
//   BackendProcess backend;
//   ASSERT_TRUE(backend.start()) << backend.output().constData();
//   env.insert(u"HALVOREN_API_BASE_URL"_s, backend.restUrl());
//   std::optional<QString> code = backend.waitForCode(u"+79990000001"_s, 20000);
//
// Stopped with the object. One thread; not copyable.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QProcess>
#include <QtCore/QString>

#include <optional>

class BackendProcess {
 public:
  BackendProcess() = default;
  ~BackendProcess();
  BackendProcess(const BackendProcess&) = delete;
  BackendProcess& operator=(const BackendProcess&) = delete;

  // What of the seed stands between a sign-in and the home screen: the announcement waiting for everyone
  // and today's key event. Left out unless a test asks for them, so that a sign-in lands on the home screen.
  enum class HomeGates { leftOut, seeded };

  // Starts it and waits until it says where it listens.
  bool start(HomeGates gates = HomeGates::leftOut);
  const QString& restUrl() const { return restUrl_; }
  const QString& realtimeUrl() const { return realtimeUrl_; }
  // The last code it printed for `phone` after this call began, once it has printed one within `limitMs`.
  std::optional<QString> waitForCode(const QString& phone, int limitMs);
  // Everything it printed so far.
  const QByteArray& output();
  // Makes it unreachable, as if stopped (keeping its records), or reachable again on the same ports.
  bool setReachable(bool reachable, int limitMs = 10000);
  // Turns its switch for song set reorders: refused with a conflict while `refuse`, accepted again after.
  bool setSongSetReordersRefused(bool refuse, int limitMs = 10000);
  // Has its release manifest announce `version` ("3.5.0"; "current": the client's own; "none": no release).
  bool announceRelease(const QString& version, int limitMs = 10000);
  // Has it serve a shell script as the release, with the script's own digest (true), or the AppImage-shaped
  // release again (false).
  bool serveScriptRelease(bool script, int limitMs = 10000);
  // Has it serve an AppImage-shaped release that ends at once when started, as a broken release would.
  bool serveReleaseThatEndsAtOnce(int limitMs = 10000);
  // Has the member `senderId` send the chat a small file of `contentType` named `fileName` now; the
  // message's id, none when the backend refused or did not answer.
  std::optional<qint64> sendChatFile(qint64 chatId, qint64 senderId, const QString& contentType,
                                     const QString& fileName, int limitMs = 10000);
  // As sendChatFile, sent as a document whatever its type (as "send as a file" does): a video type sends the
  // demo rehearsal video, an audio type a short tone, any other a line of text.
  std::optional<qint64> sendChatDocument(qint64 chatId, qint64 senderId, const QString& contentType,
                                         const QString& fileName, int limitMs = 10000);
  // Publishes an announcement every user must acknowledge (its title and body, neither with a "|"), told to
  // the clients at once; its id, none when the backend refused or did not answer.
  std::optional<qint64> publishAnnouncement(const QString& title, const QString& body, int limitMs = 10000);
  // Has the member `senderId` send the chat `text` now; the message's id, none when the backend refused or
  // did not answer.
  std::optional<qint64> sendChatMessage(qint64 chatId, qint64 senderId, const QString& text,
                                        int limitMs = 10000);
  // Holds the next answer of the route (method and path, as "GET", "/api/v1/chats") for `delayMs`.
  bool delayNextAnswer(const QString& method, const QString& path, int delayMs, int limitMs = 10000);
  // The route's next answer is a refusal: `status` with the server's error `code` and `message`.
  bool refuseNextAnswer(const QString& method, const QString& path, int status, const QString& code,
                        const QString& message, int limitMs = 10000);
  // How many requests the route (method and path, query aside) has had; none when it did not answer.
  std::optional<int> requestCount(const QString& method, const QString& path, int limitMs = 10000);
  // Its records of `what` ("tasks", "messages <chatId>") as JSON text; none when it did not answer.
  std::optional<QByteArray> inspect(const QString& what, int limitMs = 10000);

 private:
  // Writes `command` and waits for the first line after it that begins with `prefix`; returns that line.
  std::optional<QByteArray> ask(const QString& command, const QByteArray& prefix, int limitMs);

  QProcess process_;
  QByteArray output_;
  qsizetype codesFrom_ = 0;
  QString restUrl_;
  QString realtimeUrl_;
};
