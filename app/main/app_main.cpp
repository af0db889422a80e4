#include "app/main/app_main.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/config/app_environment.h"
#include "app/core/config/app_image_path.h"
#include "app/core/navigation/app_router.h"
#include "app/core/navigation/first_screen_content.h"
#include "app/core/platform/application_icon.h"
#include "app/core/platform/private_qt_settings.h"
#include "app/core/storage/db/app_database.h"
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/text_styles.h"
#include "app/core/ui/common/accessible_dialog.h"
#include "app/core/ui/list/list_row_model.h"
#include "app/core/ui/list/virtual_list_view.h"
#include "app/core/update/self_update/abandoned_trial.h"
#include "app/core/update/self_update/linux_app_image_installer.h"
#include "app/main/app_window.h"
#include "app/main/credential_store_wiring.h"
#include "app/main/face_loads.h"
#include "app/main/first_screen_paint_hold.h"
#include "app/main/media_cache_avatar_images.h"
#include "app/main/start_up.h"
#include "app/main/test_trace.h"
#include "app/splash/splash_column.h"

#include "foundation/async/debug_print.h"
#include "foundation/async/error.h"
#include "foundation/async/microtask_queue.h"
#include "foundation/async/spawn.h"
#include "foundation/ports/desktop_open.h"
#include "foundation/ports/local_socket_link_intake.h"
#include "foundation/ports/system_quit_requests.h"
#include "foundation/reactive/subscription.h"

#include "app/main/root/halvor_app.h"

#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QStandardPaths>
#include <QtCore/QTimer>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>

#include <chrono>
#include <cstdio>
#include <optional>
#include <vector>

namespace halvoren {
namespace {

class FrameProbe;

qint64 monotonicNanos() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Where a benchmarked start spends its time: the monotonic time at which each step of the start was done,
// written beside the probed frame's (only while a probe is on).
class StartUpMarks {
 public:
  void mark(const char* step) { markAt(step, monotonicNanos()); }
  void markAt(const char* step, qint64 nanos) { marks_.emplace_back(step, nanos); }
  // " step=nanos" for each step, in the order they were done.
  QByteArray line() const {
    QByteArray out;
    for (const auto& [step, nanos] : marks_) out += ' ' + QByteArray(step) + '=' + QByteArray::number(nanos);
    return out;
  }

 private:
  std::vector<std::pair<const char*, qint64>> marks_;
};

struct Run {
  std::unique_ptr<AppFontLoader> fonts;
  std::shared_ptr<StartUpScope> scope;
  std::unique_ptr<TestTrace> trace;
  std::unique_ptr<FirstScreenPaintHold> paintHold;
  std::unique_ptr<FaceLoads> faces;
  std::unique_ptr<FrameProbe> frameProbe;
  std::shared_ptr<StartUpMarks> marks;  // with a frame probe
  foundation::Subscription probeLocations;
  bool failed = false;
  bool drained = false;
};

// The quit's bounded drain: a save or a sign-out may still be on its way to the keychain, and writes queued
// for the local database run, each within its limit. Runs once, whether the event loop returned or the
// session ends under it.
void drainAtQuit(Run& run, QPointer<AppWindow> window, bool deleteWindow) {
  if (run.drained) return;
  run.drained = true;
  run.paintHold.reset();
  if (run.scope) drainCredentialStoreAtQuit(*run.scope, kCredentialDrainLimit);
  // The window goes first where it can, so that the writes its views queue as they close are drained too.
  if (deleteWindow) delete window.data();
  if (run.scope) finishStartUpScope(*run.scope);
}

QWidget* makeRootView(foundation::ProviderContainer& container, QWidget* parent) {
  // Before the pages are built, so that every picture in them (and in the sheets and viewers the window's
  // overlay opens) finds the media cache from its first paint.
  setAvatarImages(parent, avatarImagesFrom(container));
  return new HalvorApp(container, parent);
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

// The benchmark's probe: the monotonic time of the first frame (the same clock the benchmark started the
// process on) and the resident memory then, now or as the host that drew the frame noted them; the client
// quits right after.
void writeFrameProbe(const QString& file, const HalvorenShownWindow* shown = nullptr,
                     const StartUpMarks* marks = nullptr) {
  const bool noted = shown != nullptr && shown->firstFrameNanos != 0;
  const qint64 nanos = noted ? shown->firstFrameNanos : monotonicNanos();
  const qint64 resident = noted ? shown->firstFrameResidentKib : residentKib();
  QFile out(file);
  if (out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
    out.write(QByteArray::number(nanos) + ' ' + QByteArray::number(resident) +
              (marks ? marks->line() : QByteArray()) + '\n');
  }
  QCoreApplication::quit();
}

// The later frames' probes of the benchmarks: HALVOREN_BENCH_FIRST_ROWS, the first frame in which the chat list
// paints rows (whether they came from the local cache or the server), and HALVOREN_BENCH_FIRST_SCREEN, the first
// frame of the client's own first screen, drawn by the root view once the router has a location (a fresh
// profile's splash, which a signed-out start shows for its whole animation before the sign-in landing). The probe takes the time once the frame that shows it has reached the window: right after the
// window's update that painted it (the frame is flushed within it, and what the application queued behind the
// frame runs after it), or, for rows painted outside such an update, in a queued call after it.
class FrameProbe : public QObject {
 public:
  enum class Frame { chatRows, firstScreen };
  FrameProbe(QString file, Frame frame, std::shared_ptr<StartUpMarks> marks)
      : file_(std::move(file)), frame_(frame), marks_(std::move(marks)) {
    qApp->installEventFilter(this);
  }

  // The first screen's probe: the router went to `location`.
  void noteLocation(const QString& location, QWidget* window) {
    if (frame_ != Frame::firstScreen || ready_ || location.isEmpty()) return;
    ready_ = true;
    if (window != nullptr) window->update();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (done_) return false;
    if (event->type() == QEvent::UpdateRequest && !updating_ && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow()) {
      // Delivered here rather than after the filters: the time is taken as the update returns.
      const bool readyBefore = ready_;
      updating_ = true;
      watched->event(event);
      updating_ = false;
      if (ready_ && (readyBefore || frame_ == Frame::chatRows)) finish();
      return true;
    }
    if (frame_ != Frame::chatRows || event->type() != QEvent::Paint || ready_) return false;
    auto* list = qobject_cast<VirtualListView*>(watched->parent());
    if (list == nullptr || watched != list->viewport() || !insideChatRows(list)) return false;
    if (list->visibleKeys().isEmpty()) return false;
    ready_ = true;
    if (!updating_) QTimer::singleShot(0, this, [this] { finish(); });
    return false;
  }

 private:
  static bool insideChatRows(const QWidget* widget) {
    for (; widget != nullptr; widget = widget->parentWidget()) {
      if (widget->objectName() == QLatin1String("chat-list-rows")) return true;
    }
    return false;
  }

  void finish() {
    if (done_) return;
    done_ = true;
    qApp->removeEventFilter(this);
    writeFrameProbe(file_, nullptr, marks_.get());
  }

  QString file_;
  Frame frame_;
  std::shared_ptr<StartUpMarks> marks_;
  bool updating_ = false;  // inside a window's update delivered by this filter
  bool ready_ = false;     // the chat rows' viewport has painted rows, or the router left the splash
  bool done_ = false;
};

// A held start's first screen loads the faces it asks for as it is built and painted, on a thread that has
// no idle turn until it shows; the others wait until then rather than take turns on its way.
void keepFaceLoadsUntilShown(const std::shared_ptr<Run>& run) {
  if (!run->faces || !run->paintHold || !run->paintHold->holding()) return;
  run->faces->pause();
  std::weak_ptr<Run> weak = run;
  run->scope->container->read(firstScreenContentProvider)->whenShown([weak] {
    if (const std::shared_ptr<Run> held = weak.lock(); held && held->faces) held->faces->resume();
  });
}

QCoro::Task<> loadFirstScreenFaces(std::shared_ptr<Run> run) {
  // Named before it is awaited: g++ 12 destroys an awaited temporary of a condition twice.
  QCoro::Task<bool> fontsIn = run->fonts->whenFinished();
  if (!co_await std::move(fontsIn)) co_return;
  // A start that holds the window for its first screen never draws the splash's column.
  const bool held = run->paintHold && run->paintHold->holding();
  run->faces = std::make_unique<FaceLoads>(
      (held ? QList<std::function<void()>>() : SplashColumn::faceLoads()) + kitFaceLoads());
  keepFaceLoadsUntilShown(run);
}

// The benchmark's mark of the local database's open: a statement that does nothing waits for it.
QCoro::Task<> markDatabaseOpen(std::shared_ptr<AppDatabase> database, std::shared_ptr<StartUpMarks> marks) {
  const auto nothing = [](foundation::SqlConnection&) { return 0; };
  try {
    co_await database->run(nothing);
  } catch (...) {
    co_return;
  }
  marks->mark("database_open");
}

QCoro::Task<> startAndShow(StartUpPorts ports, QPointer<AppWindow> window, std::shared_ptr<Run> run) {
  const std::shared_ptr<StartUpMarks> marks = run->marks;
  try {
    run->scope = co_await runStartUp(std::move(ports));
  } catch (...) {
    const QString text = foundation::describeException(std::current_exception());
    foundation::debugPrint(QStringLiteral("[StartUp] start-up failed: ") + text);
    run->failed = true;
  }
  if (run->failed) {
    if (run->trace) run->trace->note(QStringLiteral("start-up failed"));
    // Queued: a failure before the first wait comes before the event loop runs, and would be lost to it.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(1); });
    co_return;
  }
  if (marks) marks->mark("start_up");
  if (!window) co_return;
  QCoro::Task<bool> fontsIn = run->fonts->whenFinished();
  if (!co_await std::move(fontsIn))
    foundation::debugPrint(QStringLiteral("[fonts] some bundled fonts failed to load"));
  if (!window) co_return;
  useKitFontAsApplicationDefault();
  if (marks) marks->mark("fonts");
  foundation::ProviderContainer& container = *run->scope->container;
  // A stored session: the window keeps the frame it shows until the first screen has its content.
  if (window->hasPainted() &&
      FirstScreenPaintHold::wantedFor(container.read(authStateControllerProvider).kind())) {
    run->paintHold = std::make_unique<FirstScreenPaintHold>(window, container);
    keepFaceLoadsUntilShown(run);
  } else {
    // Nothing holds the paints: the first screen shows as it comes, and what waits for it need not.
    container.read(firstScreenContentProvider)->noteShown();
  }
  if (marks) container.read(firstScreenContentProvider)->whenShown([marks] { marks->mark("content"); });
  window->setRootView(makeRootView(container, window));
  if (marks) marks->mark("root_view");
  if (run->trace) {
    try {
      run->trace->follow(container.read(appRouterProvider));
    } catch (...) {
      run->trace->note(QStringLiteral("no router: ") +
                       foundation::describeException(std::current_exception()));
    }
  }
  window->showWithRootView();
  if (marks) marks->mark("shown");
  if (run->frameProbe) {
    try {
      std::shared_ptr<foundation::Router> router = container.read(appRouterProvider);
      QPointer<QWidget> shownWindow = window.data();
      FrameProbe* probe = run->frameProbe.get();
      probe->noteLocation(router->location(), shownWindow);
      run->probeLocations = router->locationChanged().listen(
          [probe, shownWindow](const QString& location) { probe->noteLocation(location, shownWindow); });
    } catch (...) {
      foundation::debugPrint(QStringLiteral("[StartUp] the first screen's probe has no router"));
    }
  }
}

// The arguments as Qt expects them: the program's name first (the runner hands over only the arguments after
// it), as a null-ended array of pointers into `arguments`, which live as long as this.
struct QtArguments {
  QtArguments(int count, const char* const* values) {
    arguments.emplace_back(QByteArrayLiteral("halvoren"));
    for (int i = 0; i < count && values != nullptr; ++i) arguments.emplace_back(values[i] ? values[i] : "");
    for (QByteArray& argument : arguments) pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    argc = static_cast<int>(arguments.size());
  }
  QtArguments(const QtArguments&) = delete;
  QtArguments& operator=(const QtArguments&) = delete;

  std::vector<QByteArray> arguments;
  std::vector<char*> pointers;
  int argc = 0;
};

// The single-instance channel of this start, with its links. The runner's arguments are UTF-8 on every
// platform.
std::shared_ptr<foundation::LocalSocketLinkIntake> linkIntakeFor(const std::vector<QByteArray>& arguments,
                                                                 const HalvorenShownWindow* shown) {
  QStringList launchArguments;
  for (const QByteArray& argument : arguments) launchArguments.append(QString::fromUtf8(argument));
  QString channel = qEnvironmentVariable("HALVOREN_LINK_CHANNEL");
  if (channel.isEmpty()) channel = foundation::LocalSocketLinkIntake::defaultChannelName();
  foundation::LinkChannelOptions channelOptions;
  if (shown != nullptr) channelOptions.heldClaim = static_cast<qintptr>(shown->linkClaim);
  return std::make_shared<foundation::LocalSocketLinkIntake>(channel, launchArguments, channelOptions);
}

// The test trace and the first-frame probe, as the environment asks for them; the probe takes the figures a
// host that drew the first frame noted.
void equipForTests(const QPointer<AppWindow>& window, const std::shared_ptr<Run>& run,
                   const HalvorenShownWindow* shown) {
  // Test equipment never switches on in production against a real backend, whoever set the variable.
  if (AppEnvironment::resolve().allowsTestEquipment()) {
    run->trace = TestTrace::fromEnvironment(window);
  } else if (!qEnvironmentVariableIsEmpty("HALVOREN_TEST_TRACE")) {
    foundation::debugPrint(
        QStringLiteral("[StartUp] the test trace is ignored: production without a local backend"));
  }
  const QString probe = qEnvironmentVariable("HALVOREN_BENCH_FIRST_FRAME");
  window->onFirstFrame([run, probe, shown] {
    if (run->trace) run->trace->note(QStringLiteral("first-frame"));
    if (!probe.isEmpty()) writeFrameProbe(probe, shown);
  });
}

}  // namespace

int runApplication(int argc, const char* const* argv, const HalvorenHostHooks* hooks,
                   const HalvorenShownWindow* shown) {
  QtArguments arguments(argc, argv);
  // Before any thread of the client's own reads the environment: the AppImage runtime's variables are judged
  // and taken out of it, so that no program the client starts inherits them.
  // What its AppRun pointed into the mount (LD_LIBRARY_PATH and the like) is for the client alone: the
  // browser, the file manager and a file's own program start without it.
  // A client the starter started learns where the AppImage is (a staged release) and which notice the Restart
  // left on the desktop, and nothing it starts does.
  (void)stagedReleasePlace();
  (void)startingNoticeHandle();
  if (const std::optional<RunningAppImage>& image = runningAppImage()) {
    foundation::setChildProcessEnvironment(
        withoutMountValues(QProcessEnvironment::systemEnvironment(), image->appDir));
  }

  // Before anything asks for the application's data directory (the database, the caches); none of these
  // needs the application to exist.
  QCoreApplication::setOrganizationName(QStringLiteral("Halvoren"));
  QCoreApplication::setApplicationName(QStringLiteral("Halvoren"));
  QCoreApplication::setApplicationVersion(QStringLiteral(HALVOREN_PRODUCT_VERSION));
  // Before any dialog opens: what Qt's file dialog remembers (the folders last visited) is this user's alone.
  keepQtSettingsIn(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));

  // A new version whose starter was killed while it tried it, and which never came up, would hold the
  // single-instance claim below: this start would hand itself over to it and the member would get no client.
  if (const std::optional<RunningAppImage>& image = runningAppImage(); image && !stagedReleasePlace())
    endAbandonedTrials(image->file);

  // A later start hands its links to the running client and exits before it builds anything of its own.
  auto intake = linkIntakeFor(arguments.arguments, shown);
  if (intake->probe() == foundation::LocalSocketLinkIntake::Role::forwarded) return 0;

  // This is the running client. The slow parts of a start that need no application begin on threads of their
  // own while it is created: the fonts (the system's font configuration, then Inter and the icon fonts from
  // the library's resources once the application exists; the root view waits for them before it lays out
  // text) and the open of the local database, which start-up's first statement then finds done or under way.
  // Before anything that resumes a waiter: the database's open below already may. It outlives the window and
  // everything start-up made (they are destroyed explicitly below).
  foundation::MicrotaskQueue microtasks;
  auto fonts = std::make_unique<AppFontLoader>();
  std::shared_ptr<AppDatabase> database = AppDatabase::atFile();
  database->beginOpen();
  std::optional<QApplication> app;  // a host that drew the first frame made it
  if (shown == nullptr) app.emplace(arguments.argc, arguments.pointers.data());
  fonts->applicationReady();
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setWindowIcon(applicationIcon());
  auto run = std::make_shared<Run>();
  run->fonts = std::move(fonts);
  // A log-out, a shutdown or a terminal's Ctrl+C ends the client as its own quit does, with the drain below.
  foundation::SystemQuitRequests quitRequests([] { QCoreApplication::quit(); },
                                              kCredentialDrainLimit + std::chrono::seconds(6));

  if (QGuiApplication::primaryScreen() == nullptr) {
    std::fputs("Failed to create the main window.\n", stderr);
    return 1;
  }

  QPointer<AppWindow> window =
      shown != nullptr ? static_cast<AppWindow*>(shown->window) : new AppWindow(hooks);
  QObject::connect(window.data(), &QObject::destroyed, qApp, [] { QCoreApplication::quit(); });
  adoptAccessibleWindow(window);
  window->onSessionEnding([run, window] { drainAtQuit(*run, window, false); });
  equipForTests(window, run, shown);
  if (const QString rows = qEnvironmentVariable("HALVOREN_BENCH_FIRST_ROWS"); !rows.isEmpty()) {
    run->marks = std::make_shared<StartUpMarks>();
    run->frameProbe = std::make_unique<FrameProbe>(rows, FrameProbe::Frame::chatRows, run->marks);
  } else if (const QString screen = qEnvironmentVariable("HALVOREN_BENCH_FIRST_SCREEN"); !screen.isEmpty()) {
    run->marks = std::make_shared<StartUpMarks>();
    run->frameProbe = std::make_unique<FrameProbe>(screen, FrameProbe::Frame::firstScreen, run->marks);
  }
  if (run->marks) {
    // The host's first frame (its backdrop, painted before this library was opened), then this window.
    if (shown != nullptr && shown->firstFrameNanos != 0)
      run->marks->markAt("backdrop", shown->firstFrameNanos);
    run->marks->mark("window");
    foundation::spawn(markDatabaseOpen(database, run->marks), QStringLiteral("[StartUp]"));
  }

  // The window shows at once, on the splash's backdrop (the first screen's own background, which its first
  // frame shows alone), and paints as soon as the event loop runs, while start-up's legs are under way; the
  // root view takes its place when start-up is done.
  window->showBeforeRootView();

  // Start-up begins at once, and its boot legs (the keychain and the local database, on threads of their own)
  // run while the link channel opens and the event loop starts; what follows the legs runs from the event
  // loop.
  StartUpPorts ports = StartUpPorts::system(intake);
  ports.database = std::move(database);
  foundation::spawn(startAndShow(std::move(ports), window, run), QStringLiteral("[StartUp]"));
  // While the legs run the link channel opens, and the fonts go in on their worker (start-up waits for them
  // before the root view, and reports a failure); then the faces of the first screen's texts load on the
  // loop's turns, off the root view's way.
  intake->listen();
  foundation::spawn(loadFirstScreenFaces(run), QStringLiteral("[StartUp]"));

  if (run->marks) run->marks->mark("event_loop");
  const int code = QApplication::exec();
  drainAtQuit(*run, window, true);
  delete window.data();
  quitRequests.quitFinished();
  run->trace.reset();
  run->probeLocations = {};
  run->frameProbe.reset();
  run->faces.reset();
  run->scope.reset();
  run->fonts.reset();
  return run->failed ? 1 : code;
}

}  // namespace halvoren
