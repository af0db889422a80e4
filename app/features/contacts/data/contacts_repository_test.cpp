// ctest-label: realtime (the local database answers from its own thread)
#include "app/features/contacts/data/contacts_repository.h"

#include "app/features/contacts/data/contact_rows.h"
#include "app/features/contacts/data/contacts_exception.h"

#include "app/core/storage/db/daos/kv/kv_dao.h"
#include "app/core/storage/db/db_test_support.h"

#include "foundation/async/fake_clock.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

#include <QtCore/QUrlQuery>

#include <deque>

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::Json;
using foundation::testing::runAsync;
using namespace Qt::StringLiterals;

QStringList noTokens(const QString&) { return {}; }

class MemoryTokenStore final : public ContactsSyncTokenStore {
 public:
  std::optional<QString> token;
  QCoro::Task<std::optional<QString>> read() override {
    std::optional<QString> copy = token;  // a member named in co_return would be moved from
    co_return copy;
  }
  QCoro::Task<> write(QString t, WriteTicket ticket) override {
    if (ticket.holds()) token = std::move(t);
    co_return;
  }
  QCoro::Task<> clear() override {
    token.reset();
    co_return;
  }
};

Json personal(qint64 id, const std::string& first, const std::string& updatedAt = "2026-01-01T00:00:00Z") {
  return {{"id", id},
          {"firstName", first},
          {"source", "MANUAL"},
          {"isFavorite", false},
          {"createdAt", "2025-01-01T00:00:00Z"},
          {"updatedAt", updatedAt},
          {"workspaceIds", {1}}};
}

Json coMember(qint64 userId, const std::string& first) {
  return {{"userId", userId},
          {"firstName", first},
          {"source", "WORKSPACE"},
          {"isFavorite", false},
          {"createdAt", "2025-01-01T00:00:00Z"},
          {"updatedAt", "2026-01-01T00:00:00Z"}};
}

Json removed(Json contact) {
  contact["deletedAt"] = "2026-02-01T00:00:00Z";
  return contact;
}

struct Page {
  Json items = Json::array();
  bool hasMore = false;
  std::optional<std::string> cursor;
  std::optional<std::string> token;
  bool fullResync = false;
};

FakeReply pageReply(const Page& p) {
  Json pagination{{"hasMore", p.hasMore}, {"fullResync", p.fullResync}};
  if (p.cursor) pagination["cursor"] = *p.cursor;
  if (p.token) pagination["syncToken"] = *p.token;
  return FakeReply::json(200, {{"success", true},
                               {"data", p.items},
                               {"error", nullptr},
                               {"meta", {{"requestId", "r"}}},
                               {"pagination", pagination}});
}

// The repository against a scripted server: each listContacts request takes the next page of `pages_`.
class ContactsRepositoryTest : public testing::DbTestBase {
 protected:
  void SetUp() override {
    db_ = openDatabase();
    dao_ = std::make_shared<ContactsDao>(*db_, &noTokens);
    transport_->setResponder([this](const foundation::TransportRequest& r) {
      requests_.append(r.method + u' ' + r.url.path() + u'?' + r.url.query());
      if (r.url.path().endsWith(u"/contacts")) {
        if (pages_.empty()) return FakeReply::json(503, {{"success", false}});
        Page next = pages_.front();
        pages_.pop_front();
        return pageReply(next);
      }
      if (!replies_.empty()) {
        FakeReply next = replies_.front();
        replies_.pop_front();
        return next;
      }
      return FakeReply::fail(foundation::HttpErrorKind::connectionError, u"offline"_s);
    });
    foundation::BaseOptions base;
    base.baseUrl = u"https://api.example.com"_s;
    repo_ = std::make_shared<ContactsRepository>(std::make_shared<foundation::HttpClient>(base, transport_),
                                                 dao_, tokens_, clock_);
  }
  void TearDown() override { testing::settleDatabase(*db_); }

  void sync() {
    runAsync([r = repo_]() { return r->sync(); });
  }
  void seed(const QList<Json>& contacts) {
    QList<AppContactsCompanion> rows;
    for (const Json& c : contacts) rows.append(contactRowOf(api::ContactResponse::fromJson(c)));
    runAsync([d = dao_, rows]() { return d->applyDeltaPage(rows, {}, d->ticket()); });
  }
  QStringList keys() {
    const auto rows = runAsync([d = dao_]() { return d->getAll(); });
    QStringList out;
    for (const ContactEntity& row : rows) out.append(row.localKey);
    out.sort();
    return out;
  }
  ContactEntity row(const QString& key) {
    const auto found = runAsync([d = dao_, key]() { return d->rowByLocalKey(key); });
    EXPECT_TRUE(found.has_value()) << key.toStdString();
    return found.value_or(ContactEntity{});
  }
  int listRequests() const {
    int n = 0;
    for (const QString& r : requests_) n += r.contains(u"/contacts?"_s) ? 1 : 0;
    return n;
  }

  std::shared_ptr<AppDatabase> db_;
  std::shared_ptr<ContactsDao> dao_;
  std::shared_ptr<MemoryTokenStore> tokens_ = std::make_shared<MemoryTokenStore>();
  std::shared_ptr<foundation::FakeClock> clock_ = std::make_shared<foundation::FakeClock>();
  std::shared_ptr<foundation::FakeHttpTransport> transport_ =
      std::make_shared<foundation::FakeHttpTransport>(*clock_);
  std::deque<Page> pages_;
  std::deque<FakeReply> replies_;
  QStringList requests_;
  std::shared_ptr<ContactsRepository> repo_;
};

TEST_F(ContactsRepositoryTest, FirstSyncIsASnapshotThatStoresTheLastPagesToken) {
  pages_ = {Page{{personal(1, "Ann")}, true, "o1", std::nullopt},
            Page{{coMember(40, "Bo")}, false, std::nullopt, "t1"}};
  sync();
  EXPECT_EQ(keys(), (QStringList{u"p:1"_s, u"w:40"_s}));
  EXPECT_EQ(tokens_->token, u"t1"_s);
  ASSERT_EQ(requests_.size(), 2);
  EXPECT_FALSE(requests_[0].contains(u"syncToken"_s)) << requests_[0].toStdString();
  EXPECT_TRUE(requests_[1].contains(u"cursor=o1"_s)) << requests_[1].toStdString();

  const ContactEntity member = row(u"w:40"_s);
  EXPECT_TRUE(member.isSynthetic);
  EXPECT_TRUE(member.isWorkspaceMember);
  EXPECT_EQ(member.workspaceIdsCsv, u""_s);
}

TEST_F(ContactsRepositoryTest, DeltaRemovesPersonalAndCoMemberRowsByTheirKeys) {
  seed({personal(1, "Ann"), personal(2, "Bea"), coMember(40, "Bo")});
  tokens_->token = u"t1"_s;
  pages_ = {Page{{removed(personal(1, "Ann")), removed(coMember(40, "Bo")), personal(3, "Cy")},
                 false,
                 std::nullopt,
                 "t2"}};
  sync();
  EXPECT_EQ(keys(), (QStringList{u"p:2"_s, u"p:3"_s}));
  EXPECT_EQ(tokens_->token, u"t2"_s);
  EXPECT_TRUE(requests_[0].contains(u"syncToken=t1"_s));
}

TEST_F(ContactsRepositoryTest, ASnapshotCutShortDeletesNothing) {
  struct Case {
    const char* what;
    std::deque<Page> pages;
  };
  std::deque<Page> capped;
  for (int i = 0; i < ContactsRepository::kMaxPages; ++i)
    capped.push_back(Page{{personal(100 + i, "Page")}, true, "o" + std::to_string(i + 1)});
  Case cases[] = {
      {"the page cap", capped},
      {"a page with more to come and no cursor", {Page{{personal(100, "Page")}, true, std::nullopt}}},
  };
  for (Case& c : cases) {
    runAsync([d = dao_]() { return d->clearAll(); });
    seed({personal(1, "Ann"), coMember(40, "Bo")});
    tokens_->token.reset();
    pages_ = c.pages;
    sync();
    const QStringList now = keys();
    EXPECT_TRUE(now.contains(u"p:1"_s) && now.contains(u"w:40"_s)) << c.what;
    EXPECT_TRUE(now.contains(u"p:100"_s)) << c.what;
    EXPECT_EQ(tokens_->token, std::nullopt) << c.what;
  }
}

// A snapshot cut short by the cap goes on from its cursor in the next pass; the pass that reaches the end
// deletes only the rows that no pass of the snapshot listed.
TEST_F(ContactsRepositoryTest, ASnapshotAboveTheCapGoesOnInTheNextPassAndThenReconciles) {
  foundation::BaseOptions base;
  base.baseUrl = u"https://api.example.com"_s;
  repo_ = std::make_shared<ContactsRepository>(std::make_shared<foundation::HttpClient>(base, transport_),
                                               dao_, tokens_, clock_, SessionSource{},
                                               std::make_shared<KvDao>(db_, clock_));
  seed({personal(1, "Gone"), personal(2, "Stays")});
  for (int i = 0; i < ContactsRepository::kMaxPages; ++i)
    pages_.push_back(Page{{personal(100 + i, "Page")}, true, "o" + std::to_string(i + 1)});
  sync();
  EXPECT_TRUE(keys().contains(u"p:1"_s)) << "a cut-short snapshot deletes nothing";
  EXPECT_EQ(tokens_->token, std::nullopt);

  requests_.clear();
  pages_ = {Page{{personal(150, "Last"), personal(2, "Stays")}, false, std::nullopt, "t-end"}};
  sync();
  ASSERT_FALSE(requests_.isEmpty());
  EXPECT_TRUE(requests_[0].contains(u"cursor=o50"_s)) << requests_[0].toStdString();
  const QStringList now = keys();
  EXPECT_FALSE(now.contains(u"p:1"_s));
  EXPECT_TRUE(now.contains(u"p:2"_s) && now.contains(u"p:100"_s) && now.contains(u"p:150"_s));
  EXPECT_EQ(now.size(), 52);
  EXPECT_EQ(tokens_->token, u"t-end"_s);
}

TEST_F(ContactsRepositoryTest, ACompleteSnapshotSparesOnlyPendingRows) {
  seed({personal(1, "Ann"), personal(2, "Bea"), personal(3, "Cy")});
  runAsync([d = dao_]() { return d->setFavoriteOptimistic(2, true, 1000); });
  runAsync([d = dao_]() { return d->softDeleteOptimistic(3, 1000); });
  tokens_->token = u"old"_s;
  pages_ = {Page{{personal(9, "New")}, false, std::nullopt, "t9", true}};
  sync();
  const auto all = runAsync([d = dao_]() -> QCoro::Task<QStringList> {
    QStringList out;
    for (const QString& key : {u"p:1"_s, u"p:2"_s, u"p:3"_s, u"p:9"_s}) {
      if (co_await d->rowByLocalKey(key)) out.append(key);
    }
    co_return out;
  });
  EXPECT_EQ(all, (QStringList{u"p:2"_s, u"p:3"_s, u"p:9"_s}));
}

TEST_F(ContactsRepositoryTest, AStampedFavouriteSurvivesAnOlderServerRowOnly) {
  seed({personal(1, "Ann", "2026-01-01T00:00:00Z")});
  const qint64 stamp = foundation::DateTime::parse(u"2026-03-01T00:00:00Z").millisecondsSinceEpoch();
  runAsync([d = dao_, stamp]() { return d->setFavoriteOptimistic(1, true, stamp); });
  tokens_->token = u"t1"_s;
  pages_ = {Page{{personal(1, "Ann", "2026-02-01T00:00:00Z")}, false, std::nullopt, "t2"}};
  sync();
  EXPECT_TRUE(row(u"p:1"_s).isFavorite);
  EXPECT_EQ(row(u"p:1"_s).syncedAtMs, stamp);

  pages_ = {Page{{personal(1, "Ann", "2026-04-01T00:00:00Z")}, false, std::nullopt, "t3"}};
  sync();
  EXPECT_FALSE(row(u"p:1"_s).isFavorite);
  EXPECT_EQ(row(u"p:1"_s).syncedAtMs, 0);
}

TEST_F(ContactsRepositoryTest, UnknownWorkspacesOfAStoredRowForceASnapshot) {
  runAsync([d = dao_]() {
    return d->applyDeltaPage({AppContactsCompanion::insert(u"p:5"_s, u"Old"_s, u"MANUAL"_s, {.serverId = 5})},
                             {}, d->ticket());
  });
  tokens_->token = u"t1"_s;
  pages_ = {Page{{personal(1, "Ann")}, false, std::nullopt, "t2"}};
  sync();
  EXPECT_FALSE(requests_[0].contains(u"syncToken"_s)) << requests_[0].toStdString();
  EXPECT_EQ(keys(), (QStringList{u"p:1"_s}));
  EXPECT_EQ(tokens_->token, u"t2"_s);
}

TEST_F(ContactsRepositoryTest, AFailedPageKeepsTheTokenAndWhatWasWritten) {
  tokens_->token = u"t1"_s;
  pages_ = {Page{{personal(1, "Ann")}, true, "o1"}};  // the second page answers 503
  EXPECT_THROW(sync(), ContactsException);
  EXPECT_EQ(keys(), (QStringList{u"p:1"_s}));
  EXPECT_EQ(tokens_->token.value_or(u"(none)"_s).toStdString(), "t1");
  EXPECT_FALSE(repo_->syncing());
}

TEST_F(ContactsRepositoryTest, CallsDuringAPassCauseExactlyOneMorePass) {
  pages_ = {Page{Json::array(), false, std::nullopt, "t1"}, Page{Json::array(), false, std::nullopt, "t2"},
            Page{Json::array(), false, std::nullopt, "t3"}};
  auto first = repo_->sync();
  for (int i = 0; i < 2; ++i) {
    auto again = repo_->sync();
    EXPECT_TRUE(again.isReady()) << "call " << i + 2 << " waited for the running pass";
  }
  runAsync([t = std::move(first)]() mutable { return std::move(t); });
  EXPECT_EQ(listRequests(), 2) << requests_.join(u'\n').toStdString();
  EXPECT_EQ(tokens_->token, u"t2"_s);
}

TEST_F(ContactsRepositoryTest, FavouriteIsOptimisticAndRolledBackOnFailure) {
  seed({personal(1, "Ann")});
  EXPECT_THROW(runAsync([r = repo_]() { return r->toggleFavorite(1, true); }), ContactsException);
  EXPECT_FALSE(row(u"p:1"_s).isFavorite);
  EXPECT_EQ(row(u"p:1"_s).syncedAtMs, 0);
}

TEST_F(ContactsRepositoryTest, FavouriteEndsAtTheWishedValueWhenTheServerFlippedOtherwise) {
  seed({personal(1, "Ann")});
  Json on = personal(1, "Ann");
  on["isFavorite"] = true;
  // The server was already marked (another device): the first flip clears it, so it is flipped again.
  replies_ = {
      FakeReply::json(200, {{"success", true},
                            {"data", personal(1, "Ann")},
                            {"error", nullptr},
                            {"meta", {{"requestId", "r"}}}}),
      FakeReply::json(200,
                      {{"success", true}, {"data", on}, {"error", nullptr}, {"meta", {{"requestId", "r"}}}})};
  runAsync([r = repo_]() { return r->toggleFavorite(1, true); });
  int flips = 0;
  for (const QString& r : requests_) flips += r.contains(u"/favorite"_s) ? 1 : 0;
  EXPECT_EQ(flips, 2);
  EXPECT_TRUE(row(u"p:1"_s).isFavorite);
}

FakeReply favouriteReply(bool isFavorite) {
  Json contact = personal(1, "Ann");
  contact["isFavorite"] = isFavorite;
  return FakeReply::json(
      200, {{"success", true}, {"data", contact}, {"error", nullptr}, {"meta", {{"requestId", "r"}}}});
}

// Favourite here, unfavourite on another device, favourite here again: the sync between brought the server's
// mark, so the last wish is sent rather than taken for the server's state already.
TEST_F(ContactsRepositoryTest, AFavouriteIsComparedWithTheServersMarkAfterEverySync) {
  seed({personal(1, "Ann")});
  tokens_->token = u"t1"_s;
  replies_ = {favouriteReply(true)};
  runAsync([r = repo_]() { return r->toggleFavorite(1, true); });
  pages_ = {Page{{personal(1, "Ann", "2027-01-01T00:00:00Z")}, false, std::nullopt, "t2"}};
  sync();
  EXPECT_FALSE(row(u"p:1"_s).isFavorite) << "the other device's change arrived";

  replies_ = {favouriteReply(true)};
  runAsync([r = repo_]() { return r->toggleFavorite(1, true); });
  int flips = 0;
  for (const QString& r : requests_) flips += r.contains(u"/favorite"_s) ? 1 : 0;
  EXPECT_EQ(flips, 2);
  EXPECT_TRUE(row(u"p:1"_s).isFavorite);
}

// A page asked for before a flip was sent may show the mark from before it: it does not decide the next one.
TEST_F(ContactsRepositoryTest, ASyncPageOlderThanAFlipIsNotTakenForTheServersMark) {
  using namespace std::chrono_literals;
  seed({personal(1, "Ann")});  // no token: the pass asks for its page at once
  auto served = std::make_shared<int>(0);
  transport_->setResponder([this, served](const foundation::TransportRequest& r) {
    requests_.append(r.method + u' ' + r.url.path() + u'?' + r.url.query());
    if (r.url.path().endsWith(u"/contacts"))
      return pageReply(Page{{personal(1, "Ann")}, false, std::nullopt, "t2"}).withResponseDelay(1s);
    return favouriteReply(++*served % 2 == 1);  // the server flips: marked, then unmarked
  });
  auto pass = repo_->sync();
  runAsync([r = repo_]() { return r->toggleFavorite(1, true); });  // answered at once: marked
  ASSERT_TRUE(requests_.size() >= 2 && requests_[0].contains(u"/contacts?"_s)) << "the page was asked first";
  // The page arrives after the flip and still shows Ann unmarked.
  ASSERT_TRUE(foundation::testing::spinUntil(
      [&] {
        clock_->advance(1s);
        return pass.isReady();
      },
      std::chrono::seconds(10)));
  runAsync([r = repo_]() { return r->toggleFavorite(1, false); });
  int flips = 0;
  for (const QString& r : requests_) flips += r.contains(u"/favorite"_s) ? 1 : 0;
  EXPECT_EQ(flips, 2) << requests_.join(u'\n').toStdString();
}

TEST_F(ContactsRepositoryTest, DeleteIsUndoneWhenTheServerRefuses) {
  seed({personal(1, "Ann")});
  replies_ = {FakeReply::json(
      409, {{"success", false}, {"error", {{"code", "CONTACT.NOT_LINKABLE"}, {"message", "No"}}}})};
  try {
    runAsync([r = repo_]() { return r->deletePersonal(1); });
    ADD_FAILURE() << "no failure";
  } catch (const ContactsException& e) {
    EXPECT_EQ(e.reason(), ContactsErrorReason::notLinkable);
    EXPECT_EQ(e.serverMessage(), u"No"_s);
  }
  EXPECT_EQ(keys(), (QStringList{u"p:1"_s}));
  EXPECT_FALSE(row(u"p:1"_s).isDeleted);
}

TEST_F(ContactsRepositoryTest, PeerCardOfAStrangerIsEmptyAndFailuresAreMapped) {
  replies_ = {FakeReply::json(404, {{"success", false}, {"error", {{"code", "CONTACT.NOT_FOUND"}}}}),
              FakeReply::json(401, {{"success", false}, {"error", {{"code", "CONTACT.ALREADY_EXISTS"}}}})};
  EXPECT_EQ(runAsync([r = repo_]() { return r->fetchByUserId(7); }), PeerCard{});
  try {
    runAsync([r = repo_]() { return r->fetchByUserId(7); });
    ADD_FAILURE() << "no failure";
  } catch (const ContactsException& e) {
    EXPECT_EQ(e.reason(), ContactsErrorReason::unauthorized);
    EXPECT_FALSE(e.isNetwork());
  }
  try {
    runAsync([r = repo_]() { return r->fetchByUserId(7); });
    ADD_FAILURE() << "no failure";
  } catch (const ContactsException& e) {
    EXPECT_EQ(e.reason(), ContactsErrorReason::unknown);
    EXPECT_TRUE(e.isNetwork());
  }
}

TEST(ContactRowsTest, RowsFollowTheKeyAndMembershipRules) {
  struct Case {
    const char* what;
    Json wire;
    QString key;
    bool synthetic;
    bool member;
  };
  Json guest = coMember(41, "G");
  guest["isGuest"] = true;
  Json flagged = personal(3, "S");
  flagged["synthetic"] = true;
  flagged["userId"] = 42;
  const Case cases[] = {
      {"personal", personal(3, "P"), u"p:3"_s, false, false},
      {"source WORKSPACE without the flag", coMember(40, "W"), u"w:40"_s, true, true},
      {"synthetic guest", guest, u"w:41"_s, true, false},
      {"flagged synthetic", flagged, u"w:42"_s, true, true},
  };
  for (const Case& c : cases) {
    const api::ContactResponse response = api::ContactResponse::fromJson(c.wire);
    const AppContactsCompanion row = contactRowOf(response);
    EXPECT_EQ(row.localKey.value(), c.key) << c.what;
    EXPECT_EQ(row.isSynthetic.value(), c.synthetic) << c.what;
    EXPECT_EQ(row.isWorkspaceMember.value(), c.member) << c.what;
  }
}

TEST(ContactRowsTest, BirthDateIsTheSentDayAtMidnightUtc) {
  Json wire = personal(1, "B");
  wire["birthDate"] = "1990-05-17T00:00:00Z";
  const AppContactsCompanion row = contactRowOf(api::ContactResponse::fromJson(wire));
  EXPECT_EQ(row.birthDateMs.value(), foundation::DateTime::utc(1990, 5, 17).millisecondsSinceEpoch());
}

}  // namespace
}  // namespace halvoren
