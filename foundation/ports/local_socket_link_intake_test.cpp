// ctest-label: realtime (local sockets and threads, on real time)
// The single-instance channel as a local attacker sees it: a start hands its links only to a channel of its
// own user in the user's private folder, ignores anything else there, and of two starts at the same moment
// exactly one becomes the running client.
#include "foundation/ports/local_socket_link_intake.h"

#include "foundation/async/fake_clock.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUuid>
#include <QtNetwork/QLocalServer>
#include <QtNetwork/QLocalSocket>

#include <atomic>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace halvoren::foundation {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using Role = LocalSocketLinkIntake::Role;
using testing::spinUntil;

const QStringList kWithLink = {u"halvoren"_s, u"https://halvoren.app/grace/join/secret-invite"_s};

class LinkChannelTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(home_.isValid()); }

  QString folder() const { return home_.path() + u"/run"_s; }
  LinkChannelOptions options(std::optional<unsigned> trustedUser = std::nullopt) const {
    return {.directory = folder(), .forwardWait = 5s, .trustedUser = trustedUser};
  }
  std::unique_ptr<LocalSocketLinkIntake> intake(QStringList arguments = {u"halvoren"_s},
                                                std::optional<unsigned> trustedUser = std::nullopt) const {
    return std::make_unique<LocalSocketLinkIntake>(channel_, std::move(arguments), options(trustedUser));
  }
  static mode_t modeOf(const QString& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return st.st_mode & 0777;
  }

  QTemporaryDir home_;
  const QString channel_ = u"halvoren-links-test-"_s + QUuid::createUuid().toString(QUuid::Id128).left(12);
};

// A listener under the channel's name that is not the running client; a start that handed it anything would
// have left a connection pending on it.
struct Squatter {
  QLocalServer server;
  explicit Squatter(QLocalServer::SocketOptions options = QLocalServer::NoOptions) {
    server.setSocketOptions(options);
  }
  bool wasReached() { return server.waitForNewConnection(0); }
};

TEST_F(LinkChannelTest, TheChannelLivesInAFolderOnlyTheUserCanEnter) {
  auto running = intake();
  ASSERT_EQ(running->start(), Role::primary);
  EXPECT_EQ(modeOf(folder()), 0700u);
  EXPECT_EQ(modeOf(folder() + u"/"_s + channel_) & 077, 0u);

  // A folder of the user's that others may enter is closed before anything is put in it.
  running.reset();
  ASSERT_EQ(::chmod(QFile::encodeName(folder()).constData(), 0755), 0);
  EXPECT_EQ(intake()->probe(), Role::primary);
  EXPECT_EQ(modeOf(folder()), 0700u);
}

// Whatever listens under the channel's name without being the user's own channel gets nothing: the start
// runs on its own (primary) at once.
TEST_F(LinkChannelTest, SquattingListenersAreIgnoredAndTheStartRunsOnItsOwn) {
  {
    SCOPED_TRACE("a listener at the old shared place: the system's temporary folder, under the same name");
    Squatter squatter;
    ASSERT_TRUE(squatter.server.listen(channel_));
    EXPECT_EQ(intake(kWithLink)->probe(), Role::primary);
    EXPECT_FALSE(squatter.wasReached());
  }
  {
    SCOPED_TRACE("a socket in the channel's place that anyone may use, while the claim is held");
    auto holder = intake();
    ASSERT_EQ(holder->probe(), Role::primary);
    Squatter squatter(QLocalServer::WorldAccessOption);
    ASSERT_TRUE(squatter.server.listen(folder() + u"/"_s + channel_));
    ASSERT_NE(modeOf(folder() + u"/"_s + channel_) & 077, 0u);
    EXPECT_EQ(intake(kWithLink)->probe(), Role::primary);
    EXPECT_FALSE(squatter.wasReached());
  }
  {
    SCOPED_TRACE("a channel that belongs to another user (seen from that user's side)");
    auto running = intake();
    ASSERT_EQ(running->start(), Role::primary);
    QList<QUrl> received;
    auto subscription = running->laterLinks().listen([&](const QUrl& url) { received.append(url); });
    EXPECT_EQ(intake(kWithLink, ::geteuid() + 1)->probe(), Role::primary);
    QCoreApplication::processEvents();
    EXPECT_TRUE(received.isEmpty());
  }
}

TEST_F(LinkChannelTest, AFolderThatIsALinkIsRefusedAndNothingIsClaimedThere) {
  QTemporaryDir elsewhere;
  ASSERT_TRUE(QFile::link(elsewhere.path(), folder()));
  auto first = intake();
  EXPECT_EQ(first->start(), Role::primary);
  EXPECT_EQ(intake()->probe(), Role::primary);  // no claim was taken: each start runs on its own
  EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
}

// The check of the process at the other end (SO_PEERCRED): the user's own process is trusted, and the same
// connection is not when the channel must belong to another user.
TEST_F(LinkChannelTest, ThePeerOfAConnectionIsTrustedOnlyWhenItRunsAsTheUser) {
  UserChannel mine(folder(), channel_);
  ASSERT_TRUE(mine.claim());
  ASSERT_TRUE(mine.prepareListen());
  QLocalServer server;
  server.setSocketOptions(QLocalServer::UserAccessOption);
  ASSERT_TRUE(server.listen(mine.serverName()));
  EXPECT_EQ(mine.endpoint(), UserChannel::Endpoint::trusted);

  QLocalSocket socket;
  socket.connectToServer(mine.serverName());
  ASSERT_TRUE(socket.waitForConnected(1000));
  EXPECT_TRUE(mine.peerIsTrusted(socket.socketDescriptor()));
  UserChannel theirs(folder(), channel_, ::geteuid() + 1);
  EXPECT_FALSE(theirs.peerIsTrusted(socket.socketDescriptor()));
  EXPECT_EQ(theirs.endpoint(), UserChannel::Endpoint::untrusted);
}

// Two starts at the same moment: exactly one takes the claim; the other waits for it to listen and hands its
// link over instead of becoming a second running client.
TEST_F(LinkChannelTest, OfTwoStartsAtTheSameMomentOneRunsAndTheOtherHandsOver) {
  auto a = intake(kWithLink);
  auto b = intake(kWithLink);
  std::atomic<int> roles[2] = {-1, -1};
  std::atomic<bool> go = false;
  auto race = [&go](LocalSocketLinkIntake* start, std::atomic<int>* role) {
    while (!go) std::this_thread::yield();
    *role = static_cast<int>(start->probe());
  };
  std::thread first(race, a.get(), &roles[0]);
  std::thread second(race, b.get(), &roles[1]);
  go = true;

  const auto primaryRole = static_cast<int>(Role::primary);
  ASSERT_TRUE(spinUntil([&] { return roles[0] == primaryRole || roles[1] == primaryRole; }, 10s));
  LocalSocketLinkIntake* running = roles[0] == primaryRole ? a.get() : b.get();
  std::atomic<int>& other = roles[0] == primaryRole ? roles[1] : roles[0];
  QList<QUrl> received;
  auto subscription = running->laterLinks().listen([&](const QUrl& url) { received.append(url); });
  running->listen();
  const bool settled = spinUntil([&] { return other != -1 && !received.isEmpty(); }, 10s);
  first.join();
  second.join();
  ASSERT_TRUE(settled);
  EXPECT_EQ(other, static_cast<int>(Role::forwarded));
  EXPECT_EQ(received, QList<QUrl>({QUrl(kWithLink[1])}));
}

// The executable claims before it shows a window and hands the claim to the application library's intake:
// the claim stays held all the way (no other start slips in), the intake is the running client at once and
// later starts hand their links to it; a claim that is not held is refused.
TEST_F(LinkChannelTest, AClaimHandedOverStaysHeldAndMakesTheAdopterTheRunningClient) {
  auto early = std::make_unique<UserChannel>(folder(), channel_);
  ASSERT_TRUE(early->claim());
  const qintptr held = early->handOverClaim();
  EXPECT_FALSE(early->claimed());
  early.reset();  // the giver no longer releases it
  EXPECT_FALSE(UserChannel(folder(), channel_).claim());

  LinkChannelOptions adopting = options();
  adopting.heldClaim = held;
  adopting.forwardWait = 0ms;  // a refused claim would otherwise wait for an answer first
  LocalSocketLinkIntake running(channel_, {u"halvoren"_s}, adopting);
  EXPECT_EQ(running.probe(), Role::primary);
  QList<QUrl> received;
  auto subscription = running.laterLinks().listen([&](const QUrl& url) { received.append(url); });
  running.listen();
  auto later = intake(kWithLink);
  std::atomic<int> role = -1;
  std::thread second([&] { role = static_cast<int>(later->probe()); });
  const bool settled = spinUntil([&] { return role != -1 && !received.isEmpty(); }, 10s);
  second.join();
  ASSERT_TRUE(settled);
  EXPECT_EQ(role, static_cast<int>(Role::forwarded));
  EXPECT_EQ(received, QList<QUrl>({QUrl(kWithLink[1])}));

  UserChannel stranger(folder(), channel_ + u"-other"_s);
  const int unlocked =
      ::open(QFile::encodeName(folder() + u"/unlocked"_s).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(unlocked, 0);
  const int locker = ::open(QFile::encodeName(folder() + u"/unlocked"_s).constData(), O_RDWR | O_CLOEXEC);
  ASSERT_EQ(::flock(locker, LOCK_EX | LOCK_NB), 0);  // held by another open file: not this descriptor's
  EXPECT_FALSE(stranger.adoptClaim(unlocked));
  EXPECT_FALSE(stranger.adoptClaim(-1));
  EXPECT_FALSE(stranger.claimed());
  ::close(locker);
  ::close(unlocked);
}

// The running client listens on its channel long before anything of it listens for links (the session is
// read first): links handed over meanwhile are kept, in order, for the first listener, and only for it.
TEST_F(LinkChannelTest, LinksHandedOverBeforeAnyoneListensAreKeptForTheFirstListener) {
  auto running = intake();
  ASSERT_EQ(running->start(), Role::primary);
  const QStringList second = {u"halvoren"_s, u"https://halvoren.app/invite/first"_s,
                              u"https://halvoren.app/invite/second"_s};
  auto later = intake(second);
  std::atomic<int> role = -1;
  std::thread start([&] { role = static_cast<int>(later->probe()); });
  const bool handed = spinUntil([&] { return role != -1; }, 10s);
  start.join();
  ASSERT_TRUE(handed);
  ASSERT_EQ(role, static_cast<int>(Role::forwarded));
  // The connection is read to its end before any listener comes.
  ASSERT_TRUE(spinUntil([&] { return running->waitingLinks() == 2; }, 10s)) << running->waitingLinks();

  QList<QUrl> received;
  auto subscription = running->laterLinks().listen([&](const QUrl& url) { received.append(url); });
  ASSERT_TRUE(spinUntil([&] { return received.size() >= 2; }, 10s)) << received.size();
  EXPECT_EQ(received, QList<QUrl>({QUrl(second[1]), QUrl(second[2])}));

  QList<QUrl> heardLater;
  auto another = running->laterLinks().listen([&](const QUrl& url) { heardLater.append(url); });
  EXPECT_EQ(running->waitingLinks(), 0);
  QCoreApplication::processEvents();
  EXPECT_TRUE(heardLater.isEmpty()) << "the kept links went to the first listener only";
}

// A claim whose holder never answers delays a start by at most its wait; a holder that ends frees the claim.
TEST_F(LinkChannelTest, AClaimWithoutAChannelIsWaitedForBrieflyAndEndsWithItsHolder) {
  auto silent = intake();
  ASSERT_EQ(silent->probe(), Role::primary);
  LinkChannelOptions noWait = options();
  noWait.forwardWait = 0ms;
  LocalSocketLinkIntake impatient(channel_, kWithLink, noWait);
  EXPECT_EQ(impatient.probe(), Role::primary);
  impatient.listen();  // without the claim it does not listen
  EXPECT_EQ(UserChannel(folder(), channel_).endpoint(), UserChannel::Endpoint::absent);

  // The whole wait, and no more, passes on the intake's clock.
  FakeClock clock;
  LinkChannelOptions onFakeClock = options();
  onFakeClock.clock = &clock;
  LocalSocketLinkIntake patient(channel_, kWithLink, onFakeClock);
  EXPECT_EQ(patient.probe(), Role::primary);
  EXPECT_EQ(clock.elapsed(), onFakeClock.forwardWait);

  silent.reset();
  auto next = intake();
  EXPECT_EQ(next->start(), Role::primary);
  EXPECT_EQ(UserChannel(folder(), channel_).endpoint(), UserChannel::Endpoint::trusted);
}

}  // namespace
}  // namespace halvoren::foundation
