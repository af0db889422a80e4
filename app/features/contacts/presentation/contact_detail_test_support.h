// The contact detail's and the person profile's test bench: the real repository over the local database
// and a scripted server (favourite flips, deletes, creates, the card of a person by user id), a scripted
// address book, a router that records where the screens go, and fake clipboard, share sheet, dialler and
// chat opener.
#pragma once

#include "app/core/deeplink/deep_link_sources.h"
#include "app/core/motion/widget_clock.h"
#include "app/core/navigation/app_router.h"
#include "app/core/platform/platform_providers.h"
#include "app/core/storage/db/db_test_support.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/feedback/app_toast.h"
#include "app/core/utils/external_links.h"
#include "app/features/contacts/application/contact_detail_chat_ops.h"
#include "app/features/contacts/application/contacts_providers.h"
#include "app/features/contacts/data/contacts_repository.h"
#include "app/features/home/domain/workspace_membership.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/ports/fake_clipboard.h"
#include "foundation/ports/fake_url_launcher.h"
#include "foundation/ports/share_sheet.h"
#include "foundation/router/router.h"
#include "foundation/testing/run_async.h"

#include <QtCore/QHash>
#include <QtCore/QUrl>
#include <QtWidgets/QWidget>

#include <memory>

namespace halvoren::testing {

class ContactDetailBench : public DbTestBase {
 protected:
  static constexpr std::chrono::seconds kServerTime{1};
  class MemoryTokens final : public ContactsSyncTokenStore {
   public:
    QCoro::Task<std::optional<QString>> read() override { co_return std::nullopt; }
    QCoro::Task<> write(QString, WriteTicket) override { co_return; }
    QCoro::Task<> clear() override { co_return; }
  };

  static QStringList noTokens(const QString&) { return {}; }

  static foundation::Json wire(const Contact& c) {
    foundation::Json j{{"firstName", c.firstName.toStdString()},
                       {"source", c.source.toStdString()},
                       {"isFavorite", c.isFavorite},
                       {"createdAt", "2025-01-01T00:00:00Z"},
                       {"updatedAt", "2026-01-01T00:00:00Z"},
                       {"isWorkspaceMember", c.isWorkspaceMember},
                       {"isGuest", c.isGuest}};
    if (c.id > 0) j["id"] = c.id;
    if (c.userId) j["userId"] = *c.userId;
    if (c.lastName) j["lastName"] = c.lastName->toStdString();
    if (c.username) j["username"] = c.username->toStdString();
    if (c.canMessage) j["canMessage"] = *c.canMessage;
    return j;
  }

  static foundation::FakeReply ok(const foundation::Json& data) {
    return foundation::FakeReply::json(
        200, {{"success", true}, {"data", data}, {"error", nullptr}, {"meta", {{"requestId", "r"}}}});
  }
  static foundation::FakeReply refusal(int status, const char* code) {
    return foundation::FakeReply::json(status, {{"success", false},
                                                {"data", nullptr},
                                                {"error", {{"code", code}, {"message", "refused"}}},
                                                {"meta", {{"requestId", "r"}}}});
  }

  void SetUp() override {
    setApplicationTheme(HalvorenTheme::light());
    db_ = openDatabase();
    dao_ = std::make_shared<ContactsDao>(*db_, &noTokens);
    transport_->setResponder([this](const foundation::TransportRequest& r) { return answer(r); });
    foundation::BaseOptions base;
    base.baseUrl = QStringLiteral("https://api.example.com");
    repo_ = std::make_shared<ContactsRepository>(std::make_shared<foundation::HttpClient>(base, transport_),
                                                 dao_, std::make_shared<MemoryTokens>(), clock_);
  }
  void TearDown() override {
    window_.reset();
    container_.reset();
    foundation::testing::settleUi();
    settleDatabase(*db_);
    clearApplicationTheme();
  }

  foundation::FakeReply answer(const foundation::TransportRequest& r) {
    const QString path = r.url.path();
    const QString method = QString::fromLatin1(r.method);
    requests_.append(method + u' ' + path);
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);  // api v1 contacts …
    if (method == u"PATCH" && path.endsWith(u"/favorite")) {
      const qint64 id = parts.value(3).toLongLong();
      serverFavorite_[id] = !serverFavorite_.value(id, false);
      Contact c;
      c.id = id;
      c.firstName = QStringLiteral("C");
      c.isFavorite = serverFavorite_[id];
      return ok(wire(c));
    }
    if (method == u"DELETE") return refuseDelete_ ? refusal(500, "CONTACT.FAILED") : ok(nullptr);
    if (method == u"POST" && path.endsWith(u"/contacts")) {
      ++creates_;
      lastCreate_ = foundation::parseJson(r.body.value_or(QByteArray()));
      // The server takes a second, so that what a screen shows while it waits can be seen.
      if (createRefusal_)
        return refusal(createRefusal_->first, createRefusal_->second).withResponseDelay(kServerTime);
      Contact c;
      c.id = 900;
      c.firstName = QStringLiteral("New");
      return ok(wire(c)).withResponseDelay(kServerTime);
    }
    if (method == u"GET" && path.contains(u"/contacts/by-user/")) {
      const qint64 userId = parts.value(4).toLongLong();
      if (const auto card = cards_.constFind(userId); card != cards_.constEnd())
        return ok(wire(*card)).withResponseDelay(kServerTime);
      return refusal(404, "CONTACT.NOT_FOUND").withResponseDelay(kServerTime);
    }
    if (method == u"GET" && path.endsWith(u"/contacts")) {
      return foundation::FakeReply::json(200, {{"success", true},
                                               {"data", foundation::Json::array()},
                                               {"error", nullptr},
                                               {"meta", {{"requestId", "r"}}},
                                               {"pagination", {{"hasMore", false}, {"syncToken", "t"}}}});
    }
    return foundation::FakeReply::fail(foundation::HttpErrorKind::connectionError, QStringLiteral("offline"));
  }

  void makeContainer() {
    std::vector<foundation::Route> routes;
    for (const QString& pattern : {QStringLiteral("/home"), QStringLiteral("/contacts/detail"),
                                   QStringLiteral("/contacts/edit"), QStringLiteral("/person")}) {
      routes.push_back(
          foundation::Route::screen(pattern, [](const foundation::RouteState&) { return new QWidget; }));
    }
    router_ = std::make_shared<foundation::Router>(
        foundation::Router::Options{routes, {}, QStringLiteral("/home")});
    auto stream = list_.stream();
    std::vector<foundation::Override> overrides{
        foundation::clockProvider.overrideWithValue(std::shared_ptr<foundation::Clock>(clock_)),
        appRouterProvider.overrideWithValue(router_),
        contactsRepositoryProvider.overrideWithValue(repo_),
        contactsListProvider.overrideWith([stream](foundation::Ref&) { return stream; }),
        isGuestInActiveWorkspaceProvider.overrideWith([this](foundation::Ref&) { return guest_; }),
        clipboardProvider.overrideWithValue(std::shared_ptr<foundation::Clipboard>(clipboard_)),
        shareSheetProvider.overrideWithValue(std::shared_ptr<foundation::ShareSheet>(share_)),
        deepLinkExternalLinksProvider.overrideWithValue(
            std::make_shared<ExternalLinks>(launcher_, QUrl(QStringLiteral("https://halvoren.app")))),
        contactDetailChatOpsProvider.overrideWith([this](foundation::Ref&) {
          ContactDetailChatOps ops;
          ops.openPersonalChat = [this](QWidget*, const Contact& c) { chatsOpened_.append(c); };
          ops.hasPersonalChat = [this](qint64 userId) { return chatsWith_.contains(userId); };
          ops.buildMuteTile = muteTileBuilder_;
          ops.buildChatTabs = chatTabsBuilder_;
          return ops;
        }),
    };
    container_ = std::make_unique<foundation::ProviderContainer>(std::move(overrides));
  }

  // The screen fills a window, over which its sheets, dialogs and toasts open.
  template <typename W>
  W* show(W* screen) {
    window_ = std::make_unique<QWidget>();
    window_->resize(420, 800);
    // Entrances and toasts run on the fake clock.
    setWidgetClock(window_.get(), clock_.get());
    screen->setParent(window_.get());
    screen->resize(window_->size());
    window_->show();
    settle();
    return screen;
  }
  QString shownToast() {
    settle();
    for (auto* toast : window_->findChildren<AppToast*>()) {
      if (toast->isVisibleTo(window_.get())) return toast->message();
    }
    return {};
  }
  void publish(QList<Contact> contacts) {
    list_.add(std::move(contacts));
    settle();
  }
  void settle() {
    clock_->advance(std::chrono::milliseconds(0));
    foundation::testing::settleUi();
  }
  // The database answers from its own thread, the scripted server on the fake clock, which moves on by a
  // tenth of a second each turn.
  bool until(const std::function<bool()>& ready) {
    return foundation::testing::spinUntil(
        [&] {
          clock_->advance(std::chrono::milliseconds(100));
          return ready();
        },
        std::chrono::seconds(20));
  }
  template <typename W = QWidget>
  W* find(const QString& key) const {
    return window_ ? window_->findChild<W*>(key) : nullptr;
  }
  int count(const QString& request) const { return int(requests_.count(request)); }

  std::shared_ptr<foundation::FakeClock> clock_ = std::make_shared<foundation::FakeClock>();
  std::shared_ptr<foundation::FakeHttpTransport> transport_ =
      std::make_shared<foundation::FakeHttpTransport>(*clock_);
  std::shared_ptr<AppDatabase> db_;
  std::shared_ptr<ContactsDao> dao_;
  std::shared_ptr<ContactsRepository> repo_;
  std::shared_ptr<foundation::Router> router_;
  std::shared_ptr<foundation::FakeClipboard> clipboard_ = std::make_shared<foundation::FakeClipboard>();
  std::shared_ptr<foundation::FakeShareSheet> share_ = std::make_shared<foundation::FakeShareSheet>();
  std::shared_ptr<foundation::FakeUrlLauncher> launcher_ = std::make_shared<foundation::FakeUrlLauncher>();
  foundation::StreamController<QList<Contact>> list_;
  std::unique_ptr<foundation::ProviderContainer> container_;
  std::unique_ptr<QWidget> window_;
  bool guest_ = false;
  bool refuseDelete_ = false;
  std::optional<std::pair<int, const char*>> createRefusal_;
  int creates_ = 0;
  foundation::Json lastCreate_;
  QHash<qint64, Contact> cards_;
  QHash<qint64, bool> serverFavorite_;
  QSet<qint64> chatsWith_;
  QList<Contact> chatsOpened_;
  // The chat area's views; none by default, as before the chat area is wired.
  ContactDetailChatOps::ViewBuilder muteTileBuilder_;
  ContactDetailChatOps::ViewBuilder chatTabsBuilder_;
  QStringList requests_;
};

}  // namespace halvoren::testing
