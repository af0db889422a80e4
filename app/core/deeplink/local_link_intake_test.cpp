// ctest-label: realtime (loopback sockets and servers, on real time)
// The desktop link intake end to end: the command line of this start, and a second start of the program
// that hands its link over the single-instance channel, both reach the controller.
#include "app/core/deeplink/deep_link_controller.h"

#include "app/core/deeplink/deep_link_test_support.h"

#include "foundation/ports/local_socket_link_intake.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>
#include <QtCore/QUuid>
#include <QtNetwork/QLocalSocket>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::LocalSocketLinkIntake;

QString uniqueChannel() { return u"halvoren-links-test-"_s + QUuid::createUuid().toString(QUuid::Id128); }

// Every intake of a test shares one private folder of its own, as the starts of one user do.
foundation::LinkChannelOptions privateFolder() {
  static QTemporaryDir folder;
  return {.directory = folder.path()};
}

TEST(LocalLinkIntakeTest, TheCommandLineLinkAndALinkFromASecondStartBothArrive) {
  const QString channel = uniqueChannel();
  auto first = std::make_shared<LocalSocketLinkIntake>(
      channel, QStringList({u"halvoren"_s, u"--minimized"_s, u"https://halvoren.app/ivan"_s}),
      privateFolder());
  ASSERT_EQ(first->start(), LocalSocketLinkIntake::Role::primary);

  testing::DeepLinkWorld world;
  auto container = world.container(AuthState::authenticated(u"7"_s), first);
  container->read(deepLinkControllerProvider);

  LocalSocketLinkIntake second(channel, QStringList({u"halvoren"_s, u"https://halvoren.app/grace/sets/42"_s}),
                               privateFolder());
  EXPECT_EQ(second.start(), LocalSocketLinkIntake::Role::forwarded);

  const QStringList expected = {u"stack /h/ivan"_s, u"stack /c/grace/sets/42"_s};
  EXPECT_TRUE(foundation::testing::spinUntil([&] { return world.navigator->calls.size() >= 2; }, 5s));
  EXPECT_EQ(world.navigator->calls, expected);
}

TEST(LocalLinkIntakeTest, OnlyWebLinksAreTakenFromArgumentsAndFromTheChannel) {
  EXPECT_EQ(LocalSocketLinkIntake::linksFromArguments(
                {u"https://halvoren.app/not-the-program"_s, u"file:///etc/passwd"_s, u"--flag"_s,
                 u"halvoren://open"_s, u"C:\\Users\\me"_s, u"HTTPS://halvoren.app/ivan"_s}),
            QList<QUrl>({QUrl(u"https://halvoren.app/ivan"_s)}));

  const QString channel = uniqueChannel();
  LocalSocketLinkIntake primary(channel, {u"halvoren"_s}, privateFolder());
  ASSERT_EQ(primary.start(), LocalSocketLinkIntake::Role::primary);
  QList<QUrl> received;
  auto subscription = primary.laterLinks().listen([&](const QUrl& url) { received.append(url); });

  // A raw sender on the channel: only the https line passes.
  {
    QLocalSocket raw;
    raw.connectToServer(privateFolder().directory + u"/"_s + channel);
    ASSERT_TRUE(raw.waitForConnected(1000));
    raw.write("file:///etc/passwd\nnot a url\nhttps://halvoren.app/grace/join\n");
    raw.waitForBytesWritten(1000);
    raw.disconnectFromServer();
  }
  LocalSocketLinkIntake last(channel, {u"halvoren"_s, u"https://halvoren.app/ivan"_s}, privateFolder());
  ASSERT_EQ(last.start(), LocalSocketLinkIntake::Role::forwarded);
  EXPECT_TRUE(foundation::testing::spinUntil([&] { return received.size() >= 2; }, 5s));
  EXPECT_EQ(received,
            QList<QUrl>({QUrl(u"https://halvoren.app/grace/join"_s), QUrl(u"https://halvoren.app/ivan"_s)}));
}

TEST(LocalLinkIntakeTest, AProbeAloneDoesNotListenAndLinksArriveOnceTheChannelListens) {
  const QString channel = uniqueChannel();
  LocalSocketLinkIntake first(channel, {u"halvoren"_s}, privateFolder());
  ASSERT_EQ(first.probe(), LocalSocketLinkIntake::Role::primary);
  EXPECT_EQ(foundation::UserChannel(privateFolder().directory, channel).endpoint(),
            foundation::UserChannel::Endpoint::absent);

  first.listen();
  first.listen();  // a second call keeps the channel it has
  QList<QUrl> received;
  auto subscription = first.laterLinks().listen([&](const QUrl& url) { received.append(url); });
  LocalSocketLinkIntake later(channel, {u"halvoren"_s, u"https://halvoren.app/ivan"_s}, privateFolder());
  ASSERT_EQ(later.probe(), LocalSocketLinkIntake::Role::forwarded);
  EXPECT_TRUE(foundation::testing::spinUntil([&] { return !received.isEmpty(); }, 5s));
  EXPECT_EQ(received, QList<QUrl>({QUrl(u"https://halvoren.app/ivan"_s)}));
}

}  // namespace
}  // namespace halvoren
