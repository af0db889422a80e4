#include "runner/posix/first_frame_start.h"

#include "app/main/app_window.h"
#include "foundation/ports/user_channel.h"
#include "runner/posix/app_library.h"
#include "runner/posix/start_failure_view.h"

#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace halvoren::runner {
namespace {

using namespace std::chrono_literals;

// A window that is never exposed (another workspace, a hidden display) paints late or not at all; the client
// must not wait for it to load.
constexpr auto kFirstFrameWait = 500ms;

qint64 steadyNanos() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Resident memory in KiB, from the kernel's account of this process; 0 where there is none.
qint64 residentKib() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly | QIODevice::Text)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong();
  }
  return 0;
}

// Runs the event loop until the window has painted its first frame (noted in `shown`), until it is gone or
// for at most kFirstFrameWait.
void waitForFirstFrame(AppWindow* window, HalvorenShownWindow& shown) {
  QEventLoop loop;
  QPointer<QEventLoop> waiting(&loop);
  window->onFirstFrame([&shown, waiting] {
    shown.firstFrameNanos = steadyNanos();
    shown.firstFrameResidentKib = residentKib();
    if (waiting) waiting->quit();
  });
  QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
  QTimer bound;
  bound.setSingleShot(true);
  QObject::connect(&bound, &QTimer::timeout, &loop, &QEventLoop::quit);
  bound.start(kFirstFrameWait);
  loop.exec();
}

// Makes the application, then starts in its window; the library runs the client from there.
int runShown(std::unique_ptr<foundation::UserChannel> channel, int argc, char** argv) {
  // Qt takes its own options out of the array it is given; the library still gets every argument.
  std::vector<char*> qtArguments(argv, argv + argc);
  qtArguments.push_back(nullptr);
  int qtArgc = argc;
  QApplication app(qtArgc, qtArguments.data());
  QApplication::setQuitOnLastWindowClosed(false);
  if (QGuiApplication::primaryScreen() == nullptr) {
    std::fputs("Failed to create the main window.\n", stderr);
    return 1;
  }
  return startInShownWindow(*channel, argc, argv, [] { return openAppLibrary(); });
}

}  // namespace

int startInShownWindow(foundation::UserChannel& channel, int argc, char** argv,
                       const std::function<AppLibrary()>& openLibrary) {
  HalvorenShownWindow shown{HALVOREN_SHOWN_WINDOW_VERSION, nullptr, -1, 0, 0};
  QPointer<AppWindow> window = new AppWindow();
  window->showBeforeRootView();
  waitForFirstFrame(window, shown);
  if (!window) return 0;  // closed before the client was there: a quit

  // What keeps the client from starting shows in the window already drawn, until the person closes it.
  const AppLibrary library = openLibrary();
  if (!library.entries) return showStartFailure(window, *library.failure);
  shown.window = window.data();
  shown.linkClaim = channel.handOverClaim();
  const int count = argc > 0 ? argc - 1 : 0;
  const int code = library.entries->runShown(count, argc > 0 ? argv + 1 : argv, &shown);
  if (code != HALVOREN_EXIT_HANDOVER_REFUSED) return code;
  return showStartFailure(window, {.reason = StartFailure::Reason::handOverRefused,
                                   .expected = QStringLiteral(HALVOREN_PRODUCT_VERSION)});
}

int startFirstFrameFirst(int argc, char** argv) {
  // Before the channel's folder is looked up (its fallback is the application's data folder) and before the
  // application exists, as the library sets them.
  QCoreApplication::setOrganizationName(QStringLiteral("Halvoren"));
  QCoreApplication::setApplicationName(QStringLiteral("Halvoren"));
  QCoreApplication::setApplicationVersion(QStringLiteral(HALVOREN_PRODUCT_VERSION));

  QString name = qEnvironmentVariable("HALVOREN_LINK_CHANNEL");
  if (name.isEmpty()) name = foundation::UserChannel::linkChannelName();
  auto channel = std::make_unique<foundation::UserChannel>(foundation::UserChannel::defaultDirectory(), name);
  if (channel->claim()) return runShown(std::move(channel), argc, argv);

  // Another client holds the claim, or there is no private place for it: no window of this start shows
  // before the library has settled whether it runs at all.
  channel.reset();
  const AppLibrary library = openAppLibrary();
  if (!library.entries) return 1;
  return library.entries->run(argc > 0 ? argc - 1 : 0, argc > 0 ? argv + 1 : argv, nullptr);
}

}  // namespace halvoren::runner
