#include "foundation/http/download_sink.h"

#include "foundation/async/fake_clock.h"
#include "foundation/async/shared_future.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/http/http_testing.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace halvoren::foundation {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

QByteArray contentOf(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return "<missing>";
  return file.readAll();
}

QByteArray payload(int size) {
  QByteArray bytes(size, '\0');
  for (int i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + i % 26);
  return bytes;
}

// Answers a 401 by sending a newly composed request for the same path, as a token refresh re-issue does.
class ReissueOn401 : public Interceptor {
 public:
  explicit ReissueOn401(HttpClient& client) : client_(client) {}
  QCoro::Task<ErrorAction> onError(HttpException error) override {
    if (!error.response() || error.response()->statusCode != 401)
      co_return ErrorAction::next(std::move(error));
    const auto& failed = error.requestOptions();
    auto again = client_.compose(failed->method, failed->path);
    again->responseType = failed->responseType;
    co_return ErrorAction::resolve(co_await client_.fetch(again));
  }

 private:
  HttpClient& client_;
};

class DownloadSinkTest : public ::testing::Test {
 protected:
  static BaseOptions base() {
    BaseOptions options;
    options.baseUrl = u"https://cdn.example.com"_s;
    options.receiveTimeout = 30s;
    return options;
  }
  QString target() const { return dir.filePath(u"sub/dir/file.bin"_s); }

  QTemporaryDir dir;
  FakeClock clock;
  std::shared_ptr<FakeHttpTransport> transport = std::make_shared<FakeHttpTransport>(clock);
  HttpClient client{base(), transport};
};

TEST_F(DownloadSinkTest, StreamsTheBodyToTheFileWithProgress) {
  const QByteArray body = payload(1000);
  transport->enqueue(FakeReply::bytes(200, body).withChunks(4, 1s));
  QList<std::pair<qint64, qint64>> progress;
  auto options = client.compose(u"GET"_s, u"/files/1"_s);
  options->onReceiveProgress = [&](qint64 count, qint64 total) { progress.append({count, total}); };

  const HttpResponse response = testing::runTask(clock, client.download(options, target()));

  EXPECT_EQ(response.statusCode, 200);
  EXPECT_TRUE(response.data.isNull()) << "the body went to the file";
  EXPECT_EQ(contentOf(target()), body);
  EXPECT_EQ(progress,
            (QList<std::pair<qint64, qint64>>{{250, 1000}, {500, 1000}, {750, 1000}, {1000, 1000}}));
}

TEST_F(DownloadSinkTest, AnInterruptedDownloadRemovesThePartialFileOnlyWhenAsked) {
  struct Case {
    const char* name;
    bool cancel;  // else: the sender stalls past the receive limit
    bool deleteOnError;
  };
  const std::vector<Case> cases = {
      {"cancelled, delete", true, true},
      {"cancelled, keep", true, false},
      {"stalled, delete", false, true},
      {"stalled, keep", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(target());
    const QByteArray body = payload(1000);
    transport->enqueue(FakeReply::bytes(200, body).withChunks(2, c.cancel ? 10s : 40s));
    CancelToken token;
    auto options = client.compose(u"GET"_s, u"/files/1"_s);
    options->cancelToken = token;

    SharedFuture<HttpResponse> pending(client.download(options, target(), c.deleteOnError));
    clock.advance(5s);
    if (c.cancel) token.cancel();
    clock.advance(1min);
    ASSERT_TRUE(pending.isReady());
    try {
      pending.result();
      ADD_FAILURE() << "the download must fail";
    } catch (const HttpException& e) {
      EXPECT_EQ(e.kind(), c.cancel ? HttpErrorKind::cancel : HttpErrorKind::receiveTimeout);
    }
    EXPECT_EQ(QFile::exists(target()), !c.deleteOnError);
    if (!c.deleteOnError) {
      EXPECT_EQ(contentOf(target()), body.left(500));
    }
  }
}

TEST_F(DownloadSinkTest, AFailureBeforeTheBodyLeavesAnExistingFileAlone) {
  QDir().mkpath(QFileInfo(target()).absolutePath());
  QFile old(target());
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("previous version");
  old.close();
  transport->enqueue(FakeReply::json(404, {{"error", "gone"}}));

  auto failure =
      testing::httpFailure(clock, client.download(client.compose(u"GET"_s, u"/files/1"_s), target()));
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind(), HttpErrorKind::badResponse);
  EXPECT_EQ(contentOf(target()), "previous version");
}

TEST_F(DownloadSinkTest, AResponseThatDidNotStreamStillLandsInTheFile) {
  client.interceptors().append(std::make_shared<ReissueOn401>(client));
  const QByteArray body = payload(300);
  transport->enqueue(FakeReply::json(401, {}));
  transport->enqueue(FakeReply::bytes(200, body));

  const HttpResponse response =
      testing::runTask(clock, client.download(client.compose(u"GET"_s, u"/f"_s), target()));
  EXPECT_EQ(response.statusCode, 200);
  EXPECT_EQ(contentOf(target()), body);
}

TEST_F(DownloadSinkTest, WritesIntoACallersDeviceAfterWhatItHolds) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  buffer.write("head:");
  transport->enqueue(FakeReply::bytes(200, "body"));
  testing::runTask(clock, client.download(client.compose(u"GET"_s, u"/f"_s), &buffer));
  EXPECT_EQ(buffer.data(), "head:body");
  EXPECT_TRUE(buffer.isOpen()) << "the caller's device stays open";
}

}  // namespace
}  // namespace halvoren::foundation
