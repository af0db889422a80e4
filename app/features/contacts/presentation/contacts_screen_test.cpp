// The contacts screen and its pane over a scripted list: rows and their texts, search as the user types,
// the empty and error states, and a selection beside the list in the two-pane layout.
#include "app/features/contacts/presentation/contacts_screen.h"

#include "app/core/lists/effective_chat_scope.h"
#include "app/core/motion/hero_flight.h"
#include "app/core/motion/widget_clock.h"
#include "app/core/navigation/panes/pane_route_table.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/avatar/avatar_colors.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/inputs/list_search_controller.h"
#include "app/core/ui/list/contact_row.h"
#include "app/core/ui/list/virtual_list_view.h"
#include "app/core/ui/media/deferred_avatar_images_testing.h"
#include "app/core/ui/testing/accessibility_tree_testing.h"
#include "app/features/contacts/application/contact_detail_builder.h"
#include "app/features/contacts/application/contacts_providers.h"
#include "app/features/contacts/data/contacts_exception.h"
#include "app/features/contacts/presentation/contact_avatar.h"
#include "app/features/contacts/presentation/contact_list_rows.h"
#include "app/features/contacts/presentation/contacts_master_detail_pane.h"
#include "app/features/contacts/presentation/contacts_pane_routes.h"
#include "app/features/home/domain/workspace_membership.h"
#include "app/features/membership/application/my_workspaces_providers.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QStackedWidget>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

Contact person(qint64 id, QString first, std::optional<QString> last = std::nullopt) {
  Contact c;
  c.id = id;
  c.userId = 100 + id;
  c.firstName = std::move(first);
  c.lastName = std::move(last);
  return c;
}

class ContactsScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setApplicationTheme(HalvorenTheme::light());
    std::shared_ptr<foundation::Clock> clock = clock_;
    auto stream = list_.stream();
    std::vector<foundation::Override> overrides{
        foundation::clockProvider.overrideWithValue(clock),
        contactsListProvider.overrideWith([stream](foundation::Ref&) { return stream; }),
        contactsDirectoryRealtimeProvider.overrideWith(
            [](foundation::Ref&) { return std::make_shared<ContactsDirectoryRealtime>(); }),
        listScopeFilterAvailableProvider.overrideWith([this](foundation::Ref&) { return filterAvailable_; }),
        effectiveContactScopeProvider.overrideWithValue(ListScope::all),
        activeWorkspaceIdProvider.overrideWith([](foundation::Ref&) { return std::optional<qint64>(1); }),
        isGuestInActiveWorkspaceProvider.overrideWith([this](foundation::Ref&) { return guest_; }),
        onlineContactUserIdsProvider.overrideWith([this](foundation::Ref&) { return online_; }),
        contactDetailBuilderProvider.overrideWith([this](foundation::Ref&) -> ContactDetailBuilder {
          if (!withDetail_) return {};
          return [this](foundation::ProviderContainer&, const Contact& contact, std::function<void()>,
                        QWidget* parent) -> QWidget* {
            built_.append(contact.shownName());
            return new QWidget(parent);
          };
        }),
    };
    container_ = std::make_unique<foundation::ProviderContainer>(std::move(overrides));
  }
  void TearDown() override {
    screen_.reset();
    pane_.reset();
    container_.reset();
    clearApplicationTheme();
  }
  void open() {
    screen_ = std::make_unique<ContactsScreen>(*container_);
    screen_->resize(400, 700);
    screen_->show();
    settle();
  }
  void settle() {
    clock_->advance(std::chrono::milliseconds(0));
    foundation::testing::settleUi();
  }
  void publish(QList<Contact> contacts) {
    list_.add(std::move(contacts));
    settle();
  }
  QString page(QWidget* root) const {
    auto* stack = root->findChild<QStackedWidget*>();
    return stack && stack->currentWidget() ? stack->currentWidget()->objectName() : QString();
  }
  QStringList texts(const QString& pageName) const {
    QStringList out;
    auto* box = screen_->findChild<QWidget*>(pageName);
    if (!box) return out;
    for (auto* label : box->findChildren<KitLabel*>()) {
      if (label->isVisibleTo(box) && !label->text().isEmpty()) out.append(label->text());
    }
    return out;
  }
  QStringList rowKeys() const {
    QStringList out;
    for (int i = 0; i < screen_->rows()->rowCount(); ++i) out.append(screen_->rows()->rowKey(i));
    return out;
  }
  void type(const QString& text) {
    screen_->search()->activate();
    screen_->search()->textController().setText(text);
    settle();
  }

  std::shared_ptr<foundation::FakeClock> clock_ = std::make_shared<foundation::FakeClock>();
  foundation::StreamController<QList<Contact>> list_;
  std::unique_ptr<foundation::ProviderContainer> container_;
  std::unique_ptr<ContactsScreen> screen_;
  std::unique_ptr<ContactsMasterDetailPane> pane_;
  bool filterAvailable_ = false;
  bool guest_ = false;
  bool withDetail_ = false;
  QSet<qint64> online_;
  QStringList built_;
};

TEST_F(ContactsScreenTest, ListsContactsAndFiltersAsTheUserTypes) {
  open();
  EXPECT_EQ(page(screen_.get()), u"contacts-loading"_s);
  Contact pastor = person(1, u"Anna"_s, u"Lee"_s);
  pastor.title = u"Pastor"_s;
  pastor.username = u"anna"_s;
  Contact handle = person(2, u"Bob"_s);
  handle.username = u" bob "_s;
  publish({pastor, handle, person(3, u"Пётр"_s, u"Иванов"_s)});
  EXPECT_EQ(page(screen_.get()), u"contacts-list"_s);
  EXPECT_EQ(rowKeys(), (QStringList{u"contacts-invite"_s, u"contact-row-p1"_s, u"contact-row-p2"_s,
                                    u"contact-row-p3"_s}));
  EXPECT_EQ(ContactListRows::detailOf(pastor), u"Pastor"_s);
  EXPECT_EQ(ContactListRows::detailOf(handle), u"@bob"_s);

  type(u"ИВАН  пет"_s);
  EXPECT_EQ(rowKeys(), (QStringList{u"contacts-invite"_s, u"contact-row-p3"_s}));
  type(u"nobody"_s);
  EXPECT_EQ(page(screen_.get()), u"contacts-empty"_s);
  EXPECT_EQ(texts(u"contacts-empty"_s), (QStringList{u"Nobody found"_s}));

  // Leaving the tab ends the search.
  screen_->setActive(true);
  screen_->setActive(false);
  settle();
  EXPECT_EQ(screen_->search()->query(), QString());
  EXPECT_EQ(page(screen_.get()), u"contacts-list"_s);
}

// A screen reader hears the list as "Contacts" and every row by what it shows: an action row by its label, the
// hidden-scope row by its count and its action, a contact by the name, "online" when its picture shows the
// dot, and the detail line.
TEST_F(ContactsScreenTest, AScreenReaderHearsTheListByNameAndEveryRowByWhatItShows) {
  open();
  Contact pastor = person(1, u"Anna"_s, u"Lee"_s);
  pastor.title = u"Pastor"_s;
  publish({pastor, person(2, u"Bob"_s)});
  ASSERT_EQ(page(screen_.get()), u"contacts-list"_s);
  EXPECT_EQ(testing::badlyReadControls(screen_.get()), QStringList());
  EXPECT_TRUE(testing::hasNode(testing::accessibleTree(screen_.get()), QAccessible::List, u"Contacts"_s));
  EXPECT_EQ(testing::childNamesOf(screen_.get(), u"contacts-list"_s),
            (QStringList{u"Invite friends"_s, u"Anna Lee, Pastor"_s, u"Bob"_s}));

  // The rows a scoped list adds, read through the same model.
  ContactsView view;
  view.source = {pastor};
  view.visibleIndex = {0};
  view.otherSpacesRow = true;
  view.hiddenScopeRow = true;
  view.hiddenCount = 3;
  ContactListRows rows;
  rows.setView(view);
  rows.setOnlineUsers({101});  // the online dot on Anna's picture, which a reader cannot see
  QStringList spoken;
  for (int i = 0; i < rows.rowCount(); ++i) spoken.append(rows.accessibleText(i, 400, screen_.get()));
  EXPECT_EQ(spoken, (QStringList{u"Other spaces"_s, u"Anna Lee, online, Pastor"_s,
                                 u"Contacts from other spaces are hidden · 3, Show all contacts"_s}));
}

TEST_F(ContactsScreenTest, OnlineFirstPutsThoseOnlineAheadInListOrder) {
  online_ = {104, 102};  // D and B
  open();
  publish({person(1, u"A"_s), person(2, u"B"_s), person(3, u"C"_s), person(4, u"D"_s)});
  container_->read(contactsSortControllerProvider.notifier())->choose(ContactsSortMode::onlineFirst);
  settle();
  EXPECT_EQ(rowKeys(), (QStringList{u"contacts-invite"_s, u"contact-row-p2"_s, u"contact-row-p4"_s,
                                    u"contact-row-p1"_s, u"contact-row-p3"_s}));
  // Someone else comes online: the order follows without another choice.
  online_ = {103};
  container_->invalidate(onlineContactUserIdsProvider);
  settle();
  EXPECT_EQ(rowKeys()[1], u"contact-row-p3"_s);
  container_->read(contactsSortControllerProvider.notifier())->choose(ContactsSortMode::alphabetical);
  settle();
  EXPECT_EQ(rowKeys()[1], u"contact-row-p1"_s);
}

// The sort sheet is a choice a reader hears with the current order checked; Down and Return choose the next.
TEST_F(ContactsScreenTest, TheSortSheetReadsTheOrdersAsAChoice) {
  open();
  publish({person(1, u"A"_s), person(2, u"B"_s)});
  auto* sort = screen_->findChild<TapTarget*>(u"contacts-sort-button"_s);
  ASSERT_NE(sort, nullptr);
  sort->tap();
  settle();
  EXPECT_EQ(testing::readChoices(screen_.get()).filter(u"contacts-sort-"_s),
            (QStringList{u"contacts-sort-alphabetical (checked)"_s, u"contacts-sort-online-first"_s}));
  QWidget* focused = QApplication::focusWidget();
  ASSERT_NE(focused, nullptr);
  QTest::keyClick(focused, Qt::Key_Down);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  settle();
  EXPECT_EQ(container_->read(contactsSortControllerProvider), ContactsSortMode::onlineFirst);
}

TEST_F(ContactsScreenTest, EmptyAndErrorStates) {
  guest_ = true;
  open();
  publish({});
  EXPECT_EQ(page(screen_.get()), u"contacts-empty"_s);
  const QStringList guestTexts = texts(u"contacts-empty"_s);
  ASSERT_EQ(guestTexts.size(), 2);
  EXPECT_EQ(guestTexts[0], u"No contacts yet"_s);
  EXPECT_TRUE(guestTexts[1].startsWith(u"People who invited you"_s));

  publish({person(1, u"Ann"_s)});
  EXPECT_EQ(rowKeys(), (QStringList{u"contact-row-p1"_s})) << "a guest gets no invite row";

  list_.addError(std::make_exception_ptr(ContactsException(ContactsErrorReason::unauthorized, std::nullopt)));
  settle();
  EXPECT_EQ(page(screen_.get()), u"contacts-error"_s);
  EXPECT_EQ(texts(u"contacts-error"_s), (QStringList{u"Your session has expired. Please sign in again."_s}));
}

// The list's error view says that there is no connection for a failure without a reply, whatever the
// transport wrote.
TEST_F(ContactsScreenTest, AListThatCouldNotReachTheServerSaysThereIsNoConnection) {
  const std::vector<std::pair<foundation::HttpErrorKind, QString>> failures = {
      {foundation::HttpErrorKind::connectionError, u"Connection refused"_s},
      {foundation::HttpErrorKind::receiveTimeout, u"No response data for 30000 ms"_s},
      {foundation::HttpErrorKind::badCertificate, u"SSL handshake failed"_s}};
  open();
  for (const auto& [kind, transportText] : failures) {
    SCOPED_TRACE(transportText.toStdString());
    publish({person(1, u"Ann"_s)});
    const foundation::HttpException raised(kind, nullptr, std::nullopt, nullptr, transportText);
    list_.addError(std::make_exception_ptr(ContactsException::fromHttp(raised)));
    settle();
    EXPECT_EQ(page(screen_.get()), u"contacts-error"_s);
    EXPECT_EQ(texts(u"contacts-error"_s), (QStringList{u"Check your connection and try again."_s}));
  }
}

TEST_F(ContactsScreenTest, RowsOpenNothingUntilADetailExistsAndThenSelectBesideTheList) {
  for (bool detail : {false, true}) {
    withDetail_ = detail;
    container_->invalidate(contactDetailBuilderProvider);
    pane_ = std::make_unique<ContactsMasterDetailPane>(*container_);
    pane_->resize(1280, 800);
    pane_->show();
    settle();
    publish({person(1, u"Ann"_s), person(2, u"Bo"_s)});
    VirtualListView* list = pane_->contacts()->list();
    list->layoutNow();
    const std::optional<QRectF> box = list->rowRect(u"contact-row-p2"_s);
    ASSERT_TRUE(box);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box->center().toPoint());
    settle();
    if (!detail) {
      EXPECT_FALSE(pane_->selected()) << "no detail screen yet: the row opens nothing";
      EXPECT_EQ(pane_->paneKey(), u"contact-pane-empty"_s);
      continue;
    }
    ASSERT_TRUE(pane_->selected());
    EXPECT_EQ(pane_->paneKey(), u"contact-pane-2"_s);
    EXPECT_EQ(built_, (QStringList{u"Bo"_s}));
    pane_->clear();
    EXPECT_EQ(pane_->paneKey(), u"contact-pane-empty"_s);
  }
}

TEST_F(ContactsScreenTest, TheDetailLocationOpensInAPaneOnlyWithADetailAndAContact) {
  std::unique_ptr<foundation::ProviderContainer> child;
  const auto routes = [this, &child] {
    child = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        contactsPaneRoutesProvider.overrideWith(buildContactsPaneRoutes),
        contactDetailBuilderProvider.overrideWith([this](foundation::Ref&) -> ContactDetailBuilder {
          if (!withDetail_) return {};
          return [this](foundation::ProviderContainer&, const Contact& contact, std::function<void()>,
                        QWidget* parent) -> QWidget* {
            built_.append(contact.shownName());
            return new QWidget(parent);
          };
        })});
    return child->read(contactsPaneRoutesProvider);
  };
  EXPECT_TRUE(routes()->empty()) << "no detail screen: the location stays off the panes";
  withDetail_ = true;
  const PaneRouteList table = routes();
  ASSERT_EQ(table->size(), 1u);
  std::unique_ptr<QWidget> fallback(table->front().builder(PaneRouteMatch{}));
  EXPECT_EQ(fallback->objectName(), u"contacts-pane-fallback"_s);
  PaneRouteMatch withContact;
  withContact.extra = std::make_shared<const Contact>(person(4, u"Dan"_s));
  std::unique_ptr<QWidget> detail(table->front().builder(withContact));
  EXPECT_EQ(built_, (QStringList{u"Dan"_s}));
}

// A contact with a picture shows it, in its row and in its avatar; the others show their initials.
TEST_F(ContactsScreenTest, AContactWithAPictureShowsItAndTheOthersTheirInitials) {
  auto images = std::make_shared<DeferredAvatarImages>();
  screen_ = std::make_unique<ContactsScreen>(*container_);
  setAvatarImages(screen_.get(), images);
  screen_->resize(400, 700);
  screen_->show();
  settle();
  Contact anna = person(1, u"Anna"_s, u"Petrova"_s);
  anna.avatarUrl = u"avatars/101/a.jpg"_s;
  publish({anna, person(2, u"Boris"_s)});
  screen_->findChild<VirtualListView*>(u"contacts-list"_s)->viewport()->repaint();
  const QString thumb = u"https://api.test/api/v1/media/avatar/user:101:a.jpg/thumb-96"_s;
  EXPECT_EQ(images->requested, QStringList{thumb}) << "only Anna's row asks for a picture";

  auto* avatar = new ContactAvatar(person(2, u"Boris"_s, u"Lee"_s), 96, screen_.get());
  EXPECT_EQ(avatar->shownInitials(), u"BL"_s);
  EXPECT_EQ(avatar->backgroundColor(), halvorenAccentColor(avatar, 2)) << "the contact's colour";
  EXPECT_EQ(avatar->showing(), HalvorenAvatar::Showing::initials);
  avatar->setContact(anna);
  EXPECT_EQ(avatar->shownInitials(), u"AP"_s);
  EXPECT_EQ(images->requested.count(thumb), 2) << "the avatar asks for Anna's picture too";
  images->arrive(thumb, Qt::red);
  settle();
  EXPECT_EQ(avatar->showing(), HalvorenAvatar::Showing::thumbnail);
}

// The selected row's tint fades in as the pane opens it and out as another row is opened; the row's avatar
// takes off towards the detail as it opens.
TEST_F(ContactsScreenTest, OpeningARowFadesItsTintInAndLaunchesItsAvatar) {
  withDetail_ = true;
  pane_ = std::make_unique<ContactsMasterDetailPane>(*container_);
  setWidgetClock(pane_.get(), clock_);
  pane_->resize(1280, 800);
  pane_->show();
  settle();
  const Contact bo = person(2, u"Bo"_s);
  publish({person(1, u"Ann"_s), bo});
  VirtualListView* list = pane_->contacts()->list();
  list->layoutNow();
  const std::optional<QRectF> annBox = list->rowRect(u"contact-row-p1"_s);
  const std::optional<QRectF> boBox = list->rowRect(u"contact-row-p2"_s);
  ASSERT_TRUE(annBox && boBox);
  // The row's background, past its texts.
  const auto shade = [list](const QRectF& box) {
    return list->viewport()->grab().toImage().pixelColor(QPoint(int(box.right()) - 3, int(box.center().y())));
  };
  const QColor plain = shade(*boBox);

  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, boBox->center().toPoint());
  settle();
  EXPECT_EQ(shade(*boBox), plain) << "the tint starts from nothing";
  auto flights = pane_->findChildren<HeroFlight*>();
  ASSERT_EQ(flights.size(), 1) << "the row's avatar waits for the detail's";
  EXPECT_EQ(flights[0]->tag(), bo.heroTag());
  const QRect avatar = ContactRow::avatarBox(*boBox).toAlignedRect();
  EXPECT_EQ(flights[0]->geometry(),
            QRect(list->viewport()->mapTo(pane_.get(), avatar.topLeft()), avatar.size()));

  clock_->advance(std::chrono::milliseconds(100));
  const QColor mid = shade(*boBox);
  clock_->advance(std::chrono::milliseconds(100));
  const QColor full = shade(*boBox);
  EXPECT_NE(full, plain);
  EXPECT_LT(std::abs(mid.red() - plain.red()), std::abs(full.red() - plain.red())) << "half way at 100 ms";
  EXPECT_GT(std::abs(mid.red() - plain.red()), 0);

  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, annBox->center().toPoint());
  settle();
  EXPECT_EQ(shade(*boBox), full) << "the old row fades out, not at once";
  EXPECT_EQ(shade(*annBox), plain);
  clock_->advance(std::chrono::milliseconds(200));
  EXPECT_EQ(shade(*boBox), plain);
  EXPECT_EQ(shade(*annBox), full);
}

}  // namespace
}  // namespace halvoren
