#include "tests/e2e/backend_process.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QRegularExpression>

namespace {

// The id an "ok chat-file <id>", "ok chat-document <id>" or "ok chat-message <id>" answer ends with; none without an answer.
std::optional<qint64> postedId(const std::optional<QByteArray>& line) {
  if (!line) return std::nullopt;
  bool isNumber = false;
  const qint64 id = line->trimmed().split(' ').last().toLongLong(&isNumber);
  if (!isNumber) return std::nullopt;
  return id;
}

}  // namespace

BackendProcess::~BackendProcess() {
  if (process_.state() == QProcess::NotRunning) return;
  process_.terminate();
  if (!process_.waitForFinished(3000)) {
    process_.kill();
    process_.waitForFinished(3000);
  }
}

const QByteArray& BackendProcess::output() {
  output_ += process_.readAll();
  return output_;
}

bool BackendProcess::start(HomeGates gates) {
  process_.setProcessChannelMode(QProcess::MergedChannels);
  QStringList arguments{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--seed"),
                        QStringLiteral("demo")};
  if (gates == HomeGates::leftOut) arguments.append(QStringLiteral("--without-home-gates"));
  process_.start(QStringLiteral(HALVOREN_BACKEND_PATH), arguments);
  if (!process_.waitForStarted(10000)) return false;
  QDeadlineTimer ready(20000);
  while (!ready.hasExpired() && process_.state() == QProcess::Running) {
    process_.waitForReadyRead(100);
    const QString text = QString::fromUtf8(output());
    const auto rest = QRegularExpression(QStringLiteral("listening on (\\S+)")).match(text);
    const auto realtime = QRegularExpression(QStringLiteral("realtime on (\\S+)")).match(text);
    if (rest.hasMatch() && realtime.hasMatch()) {
      restUrl_ = rest.captured(1);
      realtimeUrl_ = realtime.captured(1);
      codesFrom_ = output_.size();
      return true;
    }
  }
  return false;
}

std::optional<QString> BackendProcess::waitForCode(const QString& phone, int limitMs) {
  const QRegularExpression pattern(QStringLiteral("code for ") + QRegularExpression::escape(phone) +
                                   QStringLiteral(" : (\\d+)"));
  QDeadlineTimer deadline(limitMs);
  while (true) {
    const QString text = QString::fromUtf8(output().mid(codesFrom_));
    QString code;
    for (auto it = pattern.globalMatch(text); it.hasNext();) code = it.next().captured(1);
    if (!code.isEmpty()) {
      codesFrom_ = output_.size();
      return code;
    }
    if (deadline.hasExpired() || process_.state() != QProcess::Running) return std::nullopt;
    process_.waitForReadyRead(100);
  }
}

std::optional<QByteArray> BackendProcess::ask(const QString& command, const QByteArray& prefix, int limitMs) {
  const qsizetype from = output().size();
  process_.write((command + QLatin1Char('\n')).toUtf8());
  QDeadlineTimer deadline(limitMs);
  while (true) {
    // Only whole lines: a long answer may arrive in pieces.
    const QByteArray text = output().mid(from);
    const QList<QByteArray> lines = text.left(text.lastIndexOf('\n') + 1).split('\n');
    for (const QByteArray& line : lines) {
      if (line.startsWith(prefix)) return line;
    }
    if (deadline.hasExpired() || process_.state() != QProcess::Running) return std::nullopt;
    process_.waitForReadyRead(100);
  }
}

bool BackendProcess::setReachable(bool reachable, int limitMs) {
  return ask(reachable ? QStringLiteral("online") : QStringLiteral("offline"),
             reachable ? QByteArrayLiteral("ok online") : QByteArrayLiteral("ok offline"), limitMs)
      .has_value();
}

bool BackendProcess::setSongSetReordersRefused(bool refuse, int limitMs) {
  return ask(refuse ? QStringLiteral("song-set-reorder refuse") : QStringLiteral("song-set-reorder accept"),
             QByteArrayLiteral("ok song-set-reorder"), limitMs)
      .has_value();
}

bool BackendProcess::announceRelease(const QString& version, int limitMs) {
  return ask(QStringLiteral("release ") + version, QByteArrayLiteral("ok release"), limitMs).has_value();
}

bool BackendProcess::serveScriptRelease(bool script, int limitMs) {
  return ask(QStringLiteral("release-file ") +
                 (script ? QStringLiteral("script") : QStringLiteral("appimage")),
             QByteArrayLiteral("ok release-file"), limitMs)
      .has_value();
}

bool BackendProcess::serveReleaseThatEndsAtOnce(int limitMs) {
  return ask(QStringLiteral("release-file exits"), QByteArrayLiteral("ok release-file"), limitMs).has_value();
}

std::optional<qint64> BackendProcess::sendChatFile(qint64 chatId, qint64 senderId, const QString& contentType,
                                                   const QString& fileName, int limitMs) {
  return postedId(
      ask(QStringLiteral("chat-file %1 %2 %3 %4").arg(chatId).arg(senderId).arg(contentType, fileName),
          QByteArrayLiteral("ok chat-file "), limitMs));
}

std::optional<qint64> BackendProcess::sendChatDocument(qint64 chatId, qint64 senderId,
                                                       const QString& contentType, const QString& fileName,
                                                       int limitMs) {
  return postedId(
      ask(QStringLiteral("chat-document %1 %2 %3 %4").arg(chatId).arg(senderId).arg(contentType, fileName),
          QByteArrayLiteral("ok chat-document "), limitMs));
}

std::optional<qint64> BackendProcess::sendChatMessage(qint64 chatId, qint64 senderId, const QString& text,
                                                      int limitMs) {
  return postedId(ask(QStringLiteral("chat-message %1 %2 %3").arg(chatId).arg(senderId).arg(text),
                      QByteArrayLiteral("ok chat-message "), limitMs));
}

std::optional<qint64> BackendProcess::publishAnnouncement(const QString& title, const QString& body,
                                                          int limitMs) {
  return postedId(
      ask(QStringLiteral("announce %1 | %2").arg(title, body), QByteArrayLiteral("ok announce "), limitMs));
}

bool BackendProcess::delayNextAnswer(const QString& method, const QString& path, int delayMs, int limitMs) {
  return ask(QStringLiteral("delay %1 %2 %3").arg(method, path).arg(delayMs), QByteArrayLiteral("ok delay"),
             limitMs)
      .has_value();
}

bool BackendProcess::refuseNextAnswer(const QString& method, const QString& path, int status,
                                      const QString& code, const QString& message, int limitMs) {
  return ask(QStringLiteral("refuse %1 %2 %3 %4 %5").arg(method, path).arg(status).arg(code, message),
             QByteArrayLiteral("ok refuse"), limitMs)
      .has_value();
}

std::optional<int> BackendProcess::requestCount(const QString& method, const QString& path, int limitMs) {
  const std::optional<QByteArray> count =
      inspect(QStringLiteral("requests %1 %2").arg(method, path), limitMs);
  if (!count) return std::nullopt;
  bool isNumber = false;
  const int value = count->toInt(&isNumber);
  return isNumber ? std::optional<int>(value) : std::nullopt;
}

std::optional<QByteArray> BackendProcess::inspect(const QString& what, int limitMs) {
  const auto line = ask(QStringLiteral("inspect ") + what, QByteArrayLiteral("inspect "), limitMs);
  if (!line || line->trimmed() == "inspect none") return std::nullopt;
  return line->mid(8).trimmed();
}
