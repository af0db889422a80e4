#include "bench/busy_chat_backend.h"

#include "tests/support/test_backend.h"

#include "foundation/async/clock.h"

#include <QtCore/QEventLoop>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QTcpSocket>

#include <pthread.h>
#include <time.h>

#include <functional>

namespace halvoren::bench {

using namespace Qt::StringLiterals;
using testing::TestBackend;

namespace {

constexpr int kMostSends = 4000;

using Answer = std::function<void(int status, const QByteArray& body)>;

// One exchange with the backend over a socket of its own; `answer` gets the status and body (status 0 when
// the exchange failed). On the calling thread, whose event loop must run.
void exchange(QObject* context, quint16 port, const QByteArray& method, const QByteArray& path,
              const QByteArray& body, const QString& token, Answer answer) {
  auto* socket = new QTcpSocket(context);
  QByteArray head =
      method + ' ' + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port) +
      "\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size()) +
      "\r\nConnection: close\r\n";
  if (!token.isEmpty()) head += "Authorization: Bearer " + token.toLatin1() + "\r\n";
  const QByteArray request = head + "\r\n" + body;
  auto received = std::make_shared<QByteArray>();
  auto done = std::make_shared<bool>(false);
  QObject::connect(socket, &QTcpSocket::connected, socket, [socket, request] { socket->write(request); });
  QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, received, done, answer] {
    received->append(socket->readAll());
    const qsizetype end = received->indexOf("\r\n\r\n");
    if (end < 0 || *done) return;
    qsizetype length = 0;
    for (const QByteArray& line : received->left(end).split('\n')) {
      if (line.toLower().startsWith("content-length:")) length = line.mid(15).trimmed().toLongLong();
    }
    if (received->size() < end + 4 + length) return;
    *done = true;
    answer(received->mid(9, 3).toInt(), received->mid(end + 4, length));
    socket->disconnectFromHost();
    socket->deleteLater();
  });
  QObject::connect(socket, &QTcpSocket::errorOccurred, socket, [socket, done, answer] {
    if (!*done) {
      *done = true;
      answer(0, {});
    }
    socket->deleteLater();
  });
  socket->connectToHost(QHostAddress::LocalHost, port);
}

QByteArray jsonBytes(const QJsonObject& object) {
  return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

}  // namespace

struct BusyChatBackend::Worker {
  QThread thread;
  QObject* context = nullptr;
  std::unique_ptr<foundation::SystemClock> clock;
  std::unique_ptr<TestBackend> backend;
  clockid_t cpuClock{};
  QTimer* sender = nullptr;

  // Runs `work` on the backend's thread and waits for it.
  void run(const std::function<void()>& work) {
    QMetaObject::invokeMethod(context, work, Qt::BlockingQueuedConnection);
  }
  // One exchange, waited for on the backend's thread (from there only).
  std::pair<int, QByteArray> exchangeNow(const QByteArray& method, const QByteArray& path,
                                         const QByteArray& body, const QString& token) {
    std::pair<int, QByteArray> result{0, {}};
    QEventLoop loop;
    exchange(context, backend->port(), method, path, body, token, [&](int status, const QByteArray& answer) {
      result = {status, answer};
      loop.quit();
    });
    QTimer::singleShot(10'000, &loop, &QEventLoop::quit);
    loop.exec();
    return result;
  }
};

BusyChatBackend::BusyChatBackend() : worker_(std::make_unique<Worker>()), sentAt_(kMostSends) {
  worker_->thread.setObjectName(u"busy-chat-backend"_s);
  worker_->thread.start();
  worker_->context = new QObject;
  worker_->context->moveToThread(&worker_->thread);
  worker_->run([this] {
    pthread_getcpuclockid(pthread_self(), &worker_->cpuClock);
    worker_->clock = std::make_unique<foundation::SystemClock>();
    worker_->backend = std::make_unique<TestBackend>(*worker_->clock);
    ok_ = worker_->backend->seed(u"demo"_s);
    worker_->backend->clearHomeGates();
    ok_ = ok_ && worker_->backend->start();
    restUrl_ = worker_->backend->baseUrl();
    realtimeUrl_ = worker_->backend->realtime().url();
    worker_->sender = new QTimer(worker_->context);
    worker_->sender->setTimerType(Qt::PreciseTimer);
    worker_->sender->setSingleShot(true);
  });
}

BusyChatBackend::~BusyChatBackend() {
  worker_->run([this] {
    delete worker_->sender;
    worker_->backend.reset();
    delete worker_->context;
  });
  worker_->thread.quit();
  worker_->thread.wait();
}

std::optional<BusyChatBackend::Session> BusyChatBackend::signIn(const QString& phone) {
  std::optional<Session> session;
  worker_->run([&] {
    const auto sent =
        worker_->exchangeNow("POST", "/api/v1/auth/otp/send", jsonBytes({{u"phone"_s, phone}}), {});
    const std::optional<QString> code = worker_->backend->sentCode(phone);
    if (sent.first != 200 || !code) return;
    const QJsonObject device{{u"deviceId"_s, u"bench-"_s + phone},
                             {u"deviceName"_s, u"Bench desktop"_s},
                             {u"platform"_s, u"DESKTOP"_s}};
    const auto verified = worker_->exchangeNow(
        "POST", "/api/v1/auth/otp/verify",
        jsonBytes({{u"phone"_s, phone}, {u"code"_s, *code}, {u"deviceInfo"_s, device}}), {});
    const QJsonObject tokens =
        QJsonDocument::fromJson(verified.second).object()[u"data"_s].toObject()[u"tokens"_s].toObject();
    const QString access = tokens[u"accessToken"_s].toString();
    if (verified.first != 200 || access.isEmpty()) return;
    const QJsonObject claims =
        QJsonDocument::fromJson(
            QByteArray::fromBase64(access.split(u'.').value(1).toLatin1(), QByteArray::Base64UrlEncoding))
            .object();
    const QJsonValue sub = claims[u"sub"_s];
    session = Session{sub.isString() ? sub.toString().toLongLong() : qint64(sub.toDouble()), access,
                      tokens[u"refreshToken"_s].toString()};
  });
  return session;
}

QString BusyChatBackend::liveText(int n) {
  const QString tag = u" #live-"_s + QString::number(n);
  switch (n % 5) {
    case 0:
      return u"Репетиция хора в четверг в 19:00"_s + tag;
    case 1:
      return u"Who brings the music stands?"_s + tag;
    case 2:
      return u"Thank you all for Sunday — the new arrangement of the second hymn went really well, and the "
             u"children's choir joined us at the end. Let's keep the same order next week."_s +
             tag;
    case 3:
      return u"Да, я возьму пюпитры и удлинитель"_s + tag;
    default:
      return u"👍"_s + tag;
  }
}

std::optional<int> BusyChatBackend::liveNumber(const QString& text) {
  const qsizetype at = text.lastIndexOf(u"#live-"_s);
  if (at < 0) return std::nullopt;
  bool ok = false;
  const int n = text.mid(at + 6).toInt(&ok);
  return ok ? std::optional<int>(n) : std::nullopt;
}

void BusyChatBackend::startSending(const Session& sender, qint64 chatId, int first, int count,
                                   int perSecond) {
  sent_ = 0;
  accepted_ = 0;
  count = std::min(count, kMostSends);
  worker_->run([this, sender, chatId, first, count, perSecond] {
    const auto started = SteadyClock::now();
    const auto interval = std::chrono::microseconds(1'000'000 / perSecond);
    const QByteArray path = "/api/v1/chats/" + QByteArray::number(chatId) + "/messages";
    QTimer* timer = worker_->sender;
    timer->disconnect();
    // Each message goes out when its time comes (not a timer's count of beats, which a slow turn would drop).
    QObject::connect(timer, &QTimer::timeout, worker_->context, [=, this] {
      while (sent_ < count && SteadyClock::now() >= started + sent_.load() * interval) {
        const int i = sent_.load();
        sentAt_[size_t(i)] = SteadyClock::now().time_since_epoch().count();
        sent_ = i + 1;
        exchange(worker_->context, worker_->backend->port(), "POST", path,
                 jsonBytes({{u"content"_s, liveText(first + i)}}), sender.accessToken,
                 [this](int status, const QByteArray&) { accepted_ += status == 200 || status == 201; });
      }
      if (sent_ < count) {
        const auto due = started + sent_.load() * interval;
        timer->start(std::chrono::ceil<std::chrono::milliseconds>(
            std::max(due - SteadyClock::now(), SteadyClock::duration::zero())));
      }
    });
    timer->start(0);
  });
}

BusyChatBackend::SteadyClock::time_point BusyChatBackend::sentAt(int i) const {
  return SteadyClock::time_point(SteadyClock::duration(sentAt_[size_t(i)].load()));
}

double BusyChatBackend::cpuMs() const {
  timespec used{};
  clock_gettime(worker_->cpuClock, &used);
  return double(used.tv_sec) * 1e3 + double(used.tv_nsec) / 1e6;
}

}  // namespace halvoren::bench
