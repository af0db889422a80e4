// BusyChatBackend: the local test backend (its demo seed, the REST server and the Centrifugo-protocol realtime
// server) on a thread of its own, and another member who sends a chat text messages through its REST API
// at a steady rate, as that member's client would. Everything of the backend and of the sender runs on that
// thread (the sender speaks HTTP over plain sockets, so no network thread of Qt's works for it), so that the
// process's processor time less the thread's (cpuMs) is what the client under test spent.
//
//   BusyChatBackend backend;
//   std::optional<BusyChatBackend::Session> ann = backend.signIn(TestBackend::demoPhone());
//   backend.startSending(*boris, chatId, 300, 30);       // "… #live-0" … "… #live-299", 30 a second
//   backend.sentAt(12);                                  // when the 13th went out
//
// Made and used on the benchmark's main thread; every call but the counters waits for the backend's thread.
#pragma once

#include <QtCore/QString>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace halvoren::bench {

class BusyChatBackend {
 public:
  using SteadyClock = std::chrono::steady_clock;

  struct Session {
    qint64 userId = 0;
    QString accessToken;
    QString refreshToken;
  };

  BusyChatBackend();
  ~BusyChatBackend();
  BusyChatBackend(const BusyChatBackend&) = delete;
  BusyChatBackend& operator=(const BusyChatBackend&) = delete;

  // Whether both servers listen.
  bool ok() const { return ok_; }
  QString restUrl() const { return restUrl_; }
  QString realtimeUrl() const { return realtimeUrl_; }

  // Signs in through the REST sign-in with the one-time code the backend sent; none when it refused.
  std::optional<Session> signIn(const QString& phone);
  // The text of live message `n`: a few lengths in both languages, ending in "#live-<n>".
  static QString liveText(int n);
  // The `n` of a text made by liveText; none for any other text.
  static std::optional<int> liveNumber(const QString& text);

  // Sends `count` messages, liveText(first) onwards, to `chatId` as `sender`, each when its time comes
  // (`perSecond` a second from now); returns at once.
  void startSending(const Session& sender, qint64 chatId, int first, int count, int perSecond);
  // How many of the current run went out, how many the backend answered with success, and when the `i`-th
  // of the run went out.
  int sent() const { return sent_.load(); }
  int accepted() const { return accepted_.load(); }
  SteadyClock::time_point sentAt(int i) const;

  // The processor time the backend's thread has used, in milliseconds.
  double cpuMs() const;

 private:
  struct Worker;
  std::unique_ptr<Worker> worker_;
  bool ok_ = false;
  QString restUrl_;
  QString realtimeUrl_;
  std::vector<std::atomic<SteadyClock::rep>> sentAt_;
  std::atomic<int> sent_{0};
  std::atomic<int> accepted_{0};
};

}  // namespace halvoren::bench
