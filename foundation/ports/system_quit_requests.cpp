#include "foundation/ports/system_quit_requests.h"

#include "foundation/async/debug_print.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSocketNotifier>

#include <atomic>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace halvoren::foundation {

namespace {

std::atomic<SystemQuitRequests*> instance{nullptr};

#ifdef _WIN32

HANDLE finished = nullptr;
DWORD finishLimitMs = 10000;

BOOL WINAPI onConsoleEvent(DWORD type) {
  SystemQuitRequests* self = instance.load();
  if (self == nullptr) return FALSE;
  QMetaObject::invokeMethod(
      self, [self] { self->deliver(); }, Qt::QueuedConnection);
  if (type == CTRL_CLOSE_EVENT || type == CTRL_LOGOFF_EVENT || type == CTRL_SHUTDOWN_EVENT) {
    // The process ends when this returns: the quit's drain runs first.
    ::WaitForSingleObject(finished, finishLimitMs);
  }
  return TRUE;
}

#else

constexpr int kSignals[] = {SIGTERM, SIGINT};
int pipeEnds[2] = {-1, -1};
struct sigaction previous[2];
bool installed[2] = {false, false};

extern "C" void onQuitSignal(int number) {
  const int saved = errno;
  const unsigned char byte = static_cast<unsigned char>(number);
  // Non-blocking: a full pipe already holds a request.
  [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &byte, 1);
  errno = saved;
}

bool openPipe() {
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pipeEnds) != 0) return false;
  for (const int end : pipeEnds) ::fcntl(end, F_SETFL, ::fcntl(end, F_GETFL) | O_NONBLOCK);
  return true;
}

void closePipe() {
  for (int& end : pipeEnds) {
    if (end >= 0) ::close(end);
    end = -1;
  }
}

#endif

}  // namespace

SystemQuitRequests::SystemQuitRequests(std::function<void()> onQuitRequest,
                                       std::chrono::milliseconds finishLimit, QObject* parent)
    : QObject(parent), onQuitRequest_(std::move(onQuitRequest)), finishLimit_(finishLimit) {
  SystemQuitRequests* none = nullptr;
  if (!instance.compare_exchange_strong(none, this)) {
    debugPrint(QStringLiteral("[quit] the system's quit requests are heard already"));
    return;
  }
#ifdef _WIN32
  finished = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  finishLimitMs = static_cast<DWORD>(finishLimit_.count());
  listening_ = finished != nullptr && ::SetConsoleCtrlHandler(&onConsoleEvent, TRUE) != 0;
#else
  if (!openPipe()) {
    debugPrint(QStringLiteral("[quit] no socket pair for the quit signals: they end the client at once"));
    instance.store(nullptr);
    return;
  }
  notifier_ = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [this] { deliver(); });
  for (int i = 0; i < 2; ++i) {
    struct sigaction action {};
    action.sa_handler = &onQuitSignal;
    sigemptyset(&action.sa_mask);
    // Once: the next signal of the kind has its default effect.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    if (::sigaction(kSignals[i], &action, &previous[i]) != 0) continue;
    installed[i] = true;
    if (previous[i].sa_handler == SIG_IGN) {
      ::sigaction(kSignals[i], &previous[i], nullptr);
      installed[i] = false;
    }
  }
  listening_ = true;
#endif
}

SystemQuitRequests::~SystemQuitRequests() {
  if (instance.load() != this) return;
#ifdef _WIN32
  ::SetConsoleCtrlHandler(&onConsoleEvent, FALSE);
  if (finished != nullptr) {
    ::SetEvent(finished);
    ::CloseHandle(finished);
    finished = nullptr;
  }
#else
  for (int i = 0; i < 2; ++i) {
    if (installed[i]) ::sigaction(kSignals[i], &previous[i], nullptr);
    installed[i] = false;
  }
  delete notifier_;
  notifier_ = nullptr;
  closePipe();
#endif
  instance.store(nullptr);
}

void SystemQuitRequests::quitFinished() {
#ifdef _WIN32
  if (instance.load() == this && finished != nullptr) ::SetEvent(finished);
#endif
}

void SystemQuitRequests::deliver() {
#ifndef _WIN32
  unsigned char bytes[16];
  bool any = false;
  while (::read(pipeEnds[0], bytes, sizeof bytes) > 0) any = true;
  if (!any) return;
#endif
  debugPrint(QStringLiteral("[quit] the system asked the client to end: quitting as after a close"));
  if (onQuitRequest_) onQuitRequest_();
}

}  // namespace halvoren::foundation
