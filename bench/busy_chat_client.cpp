#include "bench/busy_chat_client.h"

#include "app/core/config/app_environment.h"
#include "app/core/platform/secure/secure_token_store.h"
#include "app/core/ui/list/virtual_list_view.h"
#include "app/core/ui/media/avatar_images.h"
#include "app/features/chat/presentation/list_rows/chat_list_rows_view.h"
#include "app/features/chat/presentation/screen/chat_screen.h"
#include "app/features/chat/presentation/tab/chat_master_detail_pane.h"
#include "app/features/chat/presentation/tab/chats_screen.h"
#include "app/main/media_cache_avatar_images.h"
#include "app/main/root/halvor_app.h"
#include "app/main/start_up.h"
#include "tests/support/realtime_test_server.h"

#include "foundation/async/clock.h"
#include "foundation/http/url_origin.h"
#include "foundation/ports/fake_link_intake.h"
#include "foundation/ports/fake_secure_storage.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>

#include <sys/vfs.h>

namespace halvoren::bench {

using namespace Qt::StringLiterals;

namespace {

constexpr long kTmpfsMagic = 0x01021994;
constexpr long kRamfsMagic = 0x858458f6;

}  // namespace

bool runUntil(const std::function<bool()>& done, int limitMs) {
  QElapsedTimer waited;
  waited.start();
  while (!done()) {
    if (waited.elapsed() > limitMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  return true;
}

void waitFor(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

bool onDisk(const QString& path) {
  struct statfs info {};
  if (statfs(path.toLocal8Bit().constData(), &info) != 0) return false;
  return long(info.f_type) != kTmpfsMagic && long(info.f_type) != kRamfsMagic;
}

BusyChatClient::BusyChatClient(const BusyChatBackend& backend, BusyChatBackend::Session session)
    : backend_(backend), session_(std::move(session)) {}

BusyChatClient::~BusyChatClient() {
  // As the client's quit: the window goes first, so that the writes its views queue as they close are run too.
  const auto children = window_.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  qDeleteAll(children);
  if (scope_) {
    finishStartUpScope(*scope_);
    scope_.reset();
  }
  waitFor(50);
}

bool BusyChatClient::start(qint64 chatId, QString& why) {
  if (!dir_.isValid() || !onDisk(dir_.path())) {
    why = u"the client's folder is not on a disk: "_s + dir_.path();
    return false;
  }
  qputenv("HALVOREN_API_BASE_URL", backend_.restUrl().toUtf8());
  qputenv("HALVOREN_CDN_BASE_URL", backend_.restUrl().toUtf8());
  qputenv("HALVOREN_REALTIME_URL", backend_.realtimeUrl().toUtf8());
  clock_ = std::make_shared<foundation::SystemClock>();
  const std::shared_ptr<foundation::Clock> clock = clock_;
  transport_ = std::make_shared<RecordingTransport>(*clock);
  // The session as a sign-in against this backend stores it.
  auto storage = std::make_shared<foundation::FakeSecureStorage>();
  const foundation::DateTime now = clock->now();
  const AuthTokens tokens{session_.accessToken, session_.refreshToken, now + std::chrono::seconds(900),
                          now + std::chrono::hours(24 * 30)};
  storage->entries.insert(u"auth.tokens.v2"_s, SecureTokenStore::encodeRecord(
                                                   tokens, foundation::originOf(QUrl(backend_.restUrl()))));

  StartUpPorts ports;
  ports.clock = clock;
  ports.secureStorage = storage;
  ports.databaseOptions.supportDirectory = [path = dir_.path()] { return path; };
  ports.readPackageInfo = []() -> QCoro::Task<AppVersion> { co_return buildPackageVersion(); };
  ports.transport = transport_;
  ports.links = std::make_shared<foundation::FakeLinkIntake>();
  ports.environment = AppEnvironment::resolve();
  ports.realtimeCertificates = testing::RealtimeTestServer::caCertificates();
  if (adjust_) adjust_(ports);
  scope_ = QCoro::waitFor(runStartUp(std::move(ports)));
  if (!scope_ || !scope_->container) {
    why = u"the client did not start"_s;
    return false;
  }

  window_.resize(1280, 800);
  window_.setLocale(QLocale(u"en"_s));
  setAvatarImages(&window_, avatarImagesFrom(*scope_->container));
  auto* root = new HalvorApp(*scope_->container, &window_);
  root->setGeometry(window_.rect());
  window_.show();
  QApplication::setActiveWindow(&window_);
  window_.activateWindow();
  if (!runUntil([&] { return window_.windowHandle() && window_.windowHandle()->isExposed(); })) {
    why = u"the window was never shown"_s;
    return false;
  }
  if (!runUntil([&] { return rowCenter(chatId).has_value(); })) {
    why = u"the chats list never showed chat "_s + QString::number(chatId);
    return false;
  }
  return true;
}

foundation::ProviderContainer& BusyChatClient::container() const { return *scope_->container; }

ChatMasterDetailPane* BusyChatClient::pane() const {
  for (auto* pane : window_.findChildren<ChatMasterDetailPane*>()) {
    if (pane->isVisible()) return pane;
  }
  return nullptr;
}

VirtualListView* BusyChatClient::chatRows() const {
  ChatMasterDetailPane* chats = pane();
  return chats ? chats->chats()->rowsView()->listView() : nullptr;
}

std::optional<QPoint> BusyChatClient::rowCenter(qint64 chatId) const {
  VirtualListView* rows = chatRows();
  if (!rows) return std::nullopt;
  const auto rect = rows->rowRect(u"chat-row-"_s + QString::number(chatId));
  if (!rect || !rows->viewport()->rect().contains(rect->center().toPoint())) return std::nullopt;
  return rect->center().toPoint();
}

ChatScreen* BusyChatClient::openScreen() const {
  ChatMasterDetailPane* chats = pane();
  if (!chats) return nullptr;
  for (auto* screen : chats->findChildren<ChatScreen*>()) {
    if (screen->isVisible() && !screen->objectName().isEmpty()) return screen;
  }
  return nullptr;
}

}  // namespace halvoren::bench
