// SystemQuitRequests: the system's requests that the client end, turned into a call on the UI thread, so that
// they end it the way its own quit does — with the quit's bounded drain of the writes still queued for the
// database and the credential store.
//
// Linux: SIGTERM (a desktop's log-out, a shutdown, `kill`) and SIGINT (a terminal's Ctrl+C). The handler only
// writes a byte to a socket pair, which is async-signal-safe; a socket notifier reads it on the UI thread.
// Each signal is handled once: the next one of the same kind ends the process at once, as a second Ctrl+C
// should. A signal the process was started with ignored (nohup, a background job) stays ignored.
// Windows: the console's Ctrl+C, Ctrl+Break, close, log-off and shutdown events (the runner attaches to the
// console of the prompt it was started from). The system ends the process as soon as the handler of a close,
// log-off or shutdown event returns, so that handler waits until quitFinished() (at most `finishLimit`).
// The end of a desktop session reaches the main window as a message instead (halvoren_app.h).
//
//   SystemQuitRequests requests([] { QCoreApplication::quit(); });
//   const int code = app.exec();
//   … the quit's drain …
//   requests.quitFinished();
//
// One object per process, made and destroyed on the UI thread; destroying it puts the system's handling back.
#pragma once

#include <QtCore/QObject>

#include <chrono>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace halvoren::foundation {

class SystemQuitRequests final : public QObject {
 public:
  explicit SystemQuitRequests(std::function<void()> onQuitRequest,
                              std::chrono::milliseconds finishLimit = std::chrono::seconds(10),
                              QObject* parent = nullptr);
  ~SystemQuitRequests() override;
  SystemQuitRequests(const SystemQuitRequests&) = delete;
  SystemQuitRequests& operator=(const SystemQuitRequests&) = delete;

  // Whether the requests are heard (false when another object already hears them, or the system refused).
  bool listening() const { return listening_; }
  // The quit's drain is over: a console event that waits for it may let the process end.
  void quitFinished();
  // What a request does, on the UI thread: the handlers only queue it here.
  void deliver();

 private:
  std::function<void()> onQuitRequest_;
  std::chrono::milliseconds finishLimit_;
  bool listening_ = false;
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace halvoren::foundation
