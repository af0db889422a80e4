// halvoren-test-backend --port N --seed demo [--without-home-gates]
//
// Runs the local test backend until killed: the REST server on 127.0.0.1:N (0 picks a free port) and the
// realtime server on a free port, serving the committed test certificate. --without-home-gates leaves out
// the seed's waiting announcement and today's key event, for tests that start on the home screen. Tests (and
// scripts/run, through a pipe) steer it through its standard input, one command a line, each answered on
// standard output:
//
//   offline            → "ok offline"      (unreachable as if stopped; every record is kept)
//   online             → "ok online"       (listening again on the same ports), or "failed online"
//   inspect tasks      → "inspect <JSON>"  (see TestBackend::inspect), or "inspect none"
//   inspect messages 1
//   key-event 12 on    → "ok key-event" (or "failed key-event" for no such event); "off" makes it ordinary
//   delay GET /api/v1/chats 2000 → "ok delay": the route's next answer comes that many milliseconds late
//   song-set-reorder refuse | accept → "ok song-set-reorder": song set reorders are refused, or no longer
//   announce Title | Body → "ok announce <id>": an announcement every user must acknowledge (the title may
//                      be left out: "announce Body")
//   release 3.5.0      → "ok release 3.5.0": the release manifest announces that version (a newer one than
//                      the client's makes it offer its update); "release current" goes back to the client's
//                      own version, "release none" leaves the channel out; "failed release" for no version
//   release-digest wrong | right → "ok release-digest": the manifest gives a SHA-256 digest that does not
//                      match the release file it serves (a client's self-update must refuse it), or the
//                      file's own again
//   form-field 26 remove request       → "ok form-field" (or "failed form-field" for no such form or field):
//   form-field 26 add phone phone Phone   the organizer removes a field of the form, or adds an optional one
//                      (key, type, label); members see it on their next read of the form
//   form-banner 26 on | off → "ok form-banner": the form shows the demo banner, or none
//   form-note 26 Text  → "ok form-note": the form's description, which also makes its card in the members'
//                      list a newer one (a two-pane window reads the open form again)
//   chat-file 1 102 text/plain Service notes.txt → "ok chat-file <message id>": that member sends the chat a
//                      small file of that type and name now (as a message the other members receive)
//   chat-document 1 102 video/webm Rehearsal.webm → "ok chat-document <message id>": as chat-file, sent as a
//                      document whatever its type (a video type sends the demo rehearsal video, an audio type
//                      a 10 s tone, any other a line of text), as a member's "send as a file" does
//   chat-message 1 103 @maria thanks → "ok chat-message <message id>": that member sends the chat that text now
//   user-name 102 Maria Ivanova → "ok user-name": that user's display name becomes the rest of the line (kept
//                      as written, blanks and all), told to everyone who shares a church or a chat with them
//   church-guests riverside off | on → "ok church-guests" (or "failed church-guests" for no such church): the
//                      church refuses visitors' joins as guests (403 WORKSPACE.NOT_PUBLIC), or takes them again
//   help               → "ok help <the commands>"

#include "foundation/async/clock.h"
#include "foundation/async/microtask_queue.h"
#include "tests/support/backend/chat_demo_video.h"
#include "tests/support/backend/forms_routes.h"
#include "tests/support/backend/release_manifest_routes.h"
#include "tests/support/backend/songs_audio_routes.h"
#include "tests/support/test_backend.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QCoreApplication>
#include <QtCore/QSocketNotifier>

#include <unistd.h>
#include <cstdio>

namespace {

void answer(const QByteArray& line) {
  std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

void run(halvoren::testing::TestBackend& backend, const QString& command) {
  if (command == QStringLiteral("offline")) {
    backend.setReachable(false);
    answer("ok offline");
  } else if (command == QStringLiteral("online")) {
    answer(backend.setReachable(true) ? "ok online" : "failed online");
  } else if (command.startsWith(QStringLiteral("inspect "))) {
    const auto records = backend.inspect(command.mid(8));
    answer(records ? "inspect " + QByteArray::fromStdString(records->dump()) : QByteArray("inspect none"));
  } else if (command.startsWith(QStringLiteral("key-event "))) {
    const QStringList words = command.split(u' ', Qt::SkipEmptyParts);
    bool isNumber = false;
    const qint64 eventId = words.value(1).toLongLong(&isNumber);
    const bool valid = words.size() == 3 && isNumber &&
                       (words[2] == QStringLiteral("on") || words[2] == QStringLiteral("off"));
    answer(valid && backend.setKeyEvent(eventId, words[2] == QStringLiteral("on")) ? "ok key-event"
                                                                                   : "failed key-event");
  } else if (command.startsWith(QStringLiteral("delay "))) {
    const QStringList words = command.split(u' ', Qt::SkipEmptyParts);
    bool isNumber = false;
    const int ms = words.value(3).toInt(&isNumber);
    if (words.size() == 4 && isNumber && ms > 0 && words[2].startsWith(u'/')) {
      backend.setFault(words[1], words[2],
                       halvoren::testing::BackendFault{.delay = std::chrono::milliseconds(ms), .times = 1});
      answer("ok delay");
    } else {
      answer("failed delay");
    }
  } else if (command.startsWith(QStringLiteral("refuse "))) {
    // refuse <METHOD> <path> <status> <CODE> <message, may have blanks>: the route's next answer only.
    const QStringList words = command.split(u' ', Qt::SkipEmptyParts);
    bool isNumber = false;
    const int status = words.value(3).toInt(&isNumber);
    if (words.size() >= 6 && isNumber && status >= 400 && status < 600 && words[2].startsWith(u'/')) {
      backend.setFault(
          words[1], words[2],
          halvoren::testing::BackendFault{
              .status = status, .code = words[4], .message = words.mid(5).join(u' '), .times = 1});
      answer("ok refuse");
    } else {
      answer("failed refuse");
    }
  } else if (command == QStringLiteral("song-set-reorder refuse") ||
             command == QStringLiteral("song-set-reorder accept")) {
    backend.setSongSetReorderRefused(command.endsWith(QStringLiteral("refuse")));
    answer("ok song-set-reorder");
  } else if (command.startsWith(QStringLiteral("announce "))) {
    const QString rest = command.mid(9).trimmed();
    const qsizetype bar = rest.indexOf(u'|');
    const QString title = bar < 0 ? QString() : rest.left(bar).trimmed();
    const QString body = bar < 0 ? rest : rest.mid(bar + 1).trimmed();
    if (body.isEmpty()) {
      answer("failed announce");
    } else {
      answer("ok announce " + QByteArray::number(backend.publishAnnouncement(title, body)));
    }
  } else if (command.startsWith(QStringLiteral("release "))) {
    const QString version = command.mid(8).trimmed();
    halvoren::testing::ReleaseManifestRoutes& releases = backend.releases();
    if (version == QStringLiteral("none")) {
      releases.withdraw();
      answer("ok release none");
    } else if (releases.announce(version == QStringLiteral("current")
                                     ? halvoren::testing::ReleaseManifestRoutes::builtVersion()
                                     : version)) {
      answer("ok release " + releases.announced()->toUtf8());
    } else {
      answer("failed release");
    }
  } else if (command == QStringLiteral("release-digest wrong") ||
             command == QStringLiteral("release-digest right")) {
    backend.releases().setWrongDigest(command.endsWith(QStringLiteral("wrong")));
    answer("ok release-digest");
  } else if (command == QStringLiteral("release-file script") ||
             command == QStringLiteral("release-file appimage") ||
             command == QStringLiteral("release-file exits") ||
             command == QStringLiteral("release-file hangs")) {
    using Shape = halvoren::testing::ReleaseManifestRoutes::Shape;
    backend.releases().setShape(command.endsWith(QStringLiteral("script"))  ? Shape::script
                                : command.endsWith(QStringLiteral("exits")) ? Shape::endsAtOnce
                                : command.endsWith(QStringLiteral("hangs")) ? Shape::hangs
                                                                            : Shape::comesUp);
    answer("ok release-file");
  } else if (command.startsWith(QStringLiteral("form-field "))) {
    const QStringList words = command.split(u' ', Qt::SkipEmptyParts);
    bool isNumber = false;
    const qint64 formId = words.value(1).toLongLong(&isNumber);
    halvoren::testing::FormsRoutes& forms = backend.forms();
    bool done = false;
    if (isNumber && words.size() == 4 && words[2] == QStringLiteral("remove")) {
      done = forms.removeField(formId, words[3]);
    } else if (isNumber && words.size() >= 6 && words[2] == QStringLiteral("add")) {
      done = forms.addField(formId, words[3], words[4], words.mid(5).join(u' '));
    }
    answer(done ? "ok form-field" : "failed form-field");
  } else if (command.startsWith(QStringLiteral("form-banner "))) {
    const QStringList words = command.split(u' ', Qt::SkipEmptyParts);
    bool isNumber = false;
    const qint64 formId = words.value(1).toLongLong(&isNumber);
    const bool valid = words.size() == 3 && isNumber &&
                       (words[2] == QStringLiteral("on") || words[2] == QStringLiteral("off"));
    answer(valid && backend.forms().setBanner(formId, words[2] == QStringLiteral("on"))
               ? "ok form-banner"
               : "failed form-banner");
  } else if (command.startsWith(QStringLiteral("form-note "))) {
    const QStringList words = command.split(u' ', Qt::SkipEmptyParts);
    bool isNumber = false;
    const qint64 formId = words.value(1).toLongLong(&isNumber);
    const bool valid = words.size() >= 3 && isNumber;
    answer(valid && backend.forms().setDescription(formId, words.mid(2).join(u' ')) ? "ok form-note"
                                                                                    : "failed form-note");
  } else if (command.startsWith(QStringLiteral("chat-file "))) {
    // chat-file <chatId> <senderId> <contentType> <file name, may have blanks>: a small text file sent now.
    const QStringList words = command.split(u' ', Qt::SkipEmptyParts);
    const QString name = words.mid(4).join(u' ');
    const std::optional<qint64> id =
        words.size() < 5 ? std::nullopt
                         : backend.postChatFile(words[1].toLongLong(), words[2].toLongLong(), name,
                                                words[3].toLatin1(), QByteArrayLiteral("Order of service\n"));
    answer(id ? "ok chat-file " + QByteArray::number(*id) : QByteArray("failed chat-file"));
  } else if (command.startsWith(QStringLiteral("chat-document "))) {
    // chat-document <chatId> <senderId> <contentType> <file name, may have blanks>: sent as a file message.
    const QStringList words = command.split(u' ', Qt::SkipEmptyParts);
    const QByteArray type = words.value(3).toLatin1();
    const QByteArray bytes = type.startsWith("video/")   ? halvoren::testing::demoVideo().webm
                             : type.startsWith("audio/") ? halvoren::testing::SongsAudioRoutes::toneWav(10000)
                                                         : QByteArrayLiteral("Order of service\n");
    const std::optional<qint64> id =
        words.size() < 5 ? std::nullopt
                         : backend.postChatDocument(words[1].toLongLong(), words[2].toLongLong(),
                                                    words.mid(4).join(u' '), type, bytes);
    answer(id ? "ok chat-document " + QByteArray::number(*id) : QByteArray("failed chat-document"));
  } else if (command.startsWith(QStringLiteral("chat-message "))) {
    // chat-message <chatId> <senderId> <text, may have blanks>
    const QStringList words = command.split(u' ', Qt::SkipEmptyParts);
    const std::optional<qint64> id =
        words.size() < 4
            ? std::nullopt
            : backend.postChatMessage(words[1].toLongLong(), words[2].toLongLong(), words.mid(3).join(u' '));
    answer(id ? "ok chat-message " + QByteArray::number(*id) : QByteArray("failed chat-message"));
  } else if (command.startsWith(QStringLiteral("user-name "))) {
    // user-name <userId> <name, may have blanks>: the name after the id exactly as written.
    const QString rest = command.mid(10);
    const qsizetype blank = rest.indexOf(u' ');
    bool isNumber = false;
    const qint64 userId = rest.left(blank).toLongLong(&isNumber);
    answer(blank > 0 && isNumber && backend.renameUser(userId, rest.mid(blank + 1)) ? "ok user-name"
                                                                                    : "failed user-name");
  } else if (command.startsWith(QStringLiteral("church-guests "))) {
    const QStringList words = command.split(u' ', Qt::SkipEmptyParts);
    const bool valid =
        words.size() == 3 && (words[2] == QStringLiteral("on") || words[2] == QStringLiteral("off"));
    answer(valid && backend.setChurchTakesGuests(words[1], words[2] == QStringLiteral("on"))
               ? "ok church-guests"
               : "failed church-guests");
  } else if (command == QStringLiteral("help")) {
    answer(
        "ok help offline | online | inspect <what> | key-event <id> on|off | delay <METHOD> <path> <ms> | "
        "refuse <METHOD> <path> <status> <CODE> <message> | "
        "song-set-reorder refuse|accept | announce [Title |] Body | release <version>|current|none | "
        "release-digest wrong|right | release-file script|exits|hangs|appimage | "
        "form-field <id> remove <key> | form-field <id> add <key> <type> <label> | form-banner <id> on|off | "
        "form-note <id> <text> | chat-file <chat> <sender> <type> <name> | "
        "chat-document <chat> <sender> <type> <name> | chat-message <chat> <sender> "
        "<text> | "
        "user-name <user> <name> | church-guests <slug> on|off");
  } else if (!command.isEmpty()) {
    answer("unknown command");
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  halvoren::foundation::MicrotaskQueue microtasks;
  QCoreApplication::setApplicationName(QStringLiteral("halvoren-test-backend"));

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("The local test backend for Halvoren."));
  parser.addHelpOption();
  const QCommandLineOption portOption(QStringLiteral("port"),
                                      QStringLiteral("REST port on 127.0.0.1 (0: a free one)."),
                                      QStringLiteral("N"), QStringLiteral("0"));
  const QCommandLineOption seedOption(QStringLiteral("seed"), QStringLiteral("Data set to load (demo)."),
                                      QStringLiteral("name"), QStringLiteral("demo"));
  const QCommandLineOption withoutGatesOption(
      QStringLiteral("without-home-gates"),
      QStringLiteral("Leave out the waiting announcement and today's key event of the seed."));
  parser.addOption(portOption);
  parser.addOption(seedOption);
  parser.addOption(withoutGatesOption);
  parser.process(app);

  bool isNumber = false;
  const uint port = parser.value(portOption).toUInt(&isNumber);
  if (!isNumber || port > 65535) {
    std::fprintf(stderr, "invalid --port: %s\n", qPrintable(parser.value(portOption)));
    return 2;
  }

  halvoren::foundation::SystemClock clock;
  halvoren::testing::TestBackend backend(clock);
  if (!backend.seed(parser.value(seedOption))) {
    std::fprintf(stderr, "unknown --seed: %s\n", qPrintable(parser.value(seedOption)));
    return 2;
  }
  if (parser.isSet(withoutGatesOption)) backend.clearHomeGates();
  if (!backend.start(static_cast<quint16>(port))) {
    std::fprintf(stderr, "cannot listen on 127.0.0.1:%u\n", port);
    return 1;
  }
  // Commands on standard input; nothing more is read once it ends (a backend started with no input).
  QByteArray pending;
  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, &input, [&] {
    char buffer[4096];
    const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (count <= 0) {
      input.setEnabled(false);
      return;
    }
    pending.append(buffer, count);
    for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
      run(backend, QString::fromUtf8(pending.left(end)).trimmed());
      pending.remove(0, end + 1);
    }
  });

  std::printf("listening on %s\n", qPrintable(backend.baseUrl()));
  std::printf("realtime on %s\n", qPrintable(backend.realtime().url()));
  std::fflush(stdout);
  return QCoreApplication::exec();
}
