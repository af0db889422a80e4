// ctest-label: realtime (a loopback server on its own thread, on real time)
#include "foundation/http/qt_http_transport.h"

#include "foundation/async/fake_clock.h"
#include "foundation/async/shared_future.h"
#include "foundation/http/chunked_stream_testing.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace halvoren::foundation {
namespace {

using namespace std::chrono_literals;
using testing::ChunkedStreamServer;
using testing::kMiB;
using testing::streamBodyByte;

// What may wait between the wire and a writer that takes nothing: the reply's read buffer and what the
// kernel's socket buffers hold on both sides of the loopback connection (up to 32 MiB here, by
// net.ipv4.tcp_rmem, as the kernel grows a fast connection's window).
constexpr qint64 kHeldAtMost = 48 * kMiB;

// A writer that stops for a while at its first chunk, as a UI thread busy with a long paint or a slow disk
// does: it blocks until the server can send no more (the back-pressure reached it) or has sent far more than
// may wait. It checks every byte against the body as the server sends it and records the most that was sent
// and not yet taken.
class StallingSink final : public BodySink {
 public:
  StallingSink(const ChunkedStreamServer& server, qint64 failAt = -1) : server_(server), failAt_(failAt) {}

  bool start() override { return true; }

  bool write(QByteArrayView chunk) override {
    if (failed_) {
      ++writesAfterFailing;
      return false;
    }
    if (!stalledOnce_) {
      stalledOnce_ = true;
      heldWhileStalled = server_.holdWriter(taken_, 2 * kHeldAtMost);
    }
    mostHeld = std::max(mostHeld, server_.sent() - taken_);
    for (qsizetype i = 0; i < chunk.size() && firstWrongByte < 0; ++i) {
      if (chunk[i] != streamBodyByte(taken_ + i)) firstWrongByte = taken_ + i;
    }
    taken_ += chunk.size();
    failed_ = failAt_ >= 0 && taken_ >= failAt_;
    return !failed_;
  }

  QString errorString() const override { return QStringLiteral("the disk is full"); }

  qint64 taken() const { return taken_; }

  qint64 heldWhileStalled = 0;
  qint64 mostHeld = 0;
  qint64 firstWrongByte = -1;
  int writesAfterFailing = 0;

 private:
  const ChunkedStreamServer& server_;
  const qint64 failAt_;
  qint64 taken_ = 0;
  bool stalledOnce_ = false;
  bool failed_ = false;
};

TransportRequest streamRequest(const ChunkedStreamServer& server, std::shared_ptr<BodySink> sink) {
  TransportRequest request;
  request.method = "GET";
  request.url = server.url();
  request.sink = std::move(sink);
  return request;
}

class QtHttpTransportStreamTest : public ::testing::Test {
 protected:
  FakeClock clock;  // no time limits: the exchange ends with the stream
  QtHttpTransport transport{clock};
};

// An unsized body (chunked, no Content-Length) that arrives faster than the writer takes it is read off the
// wire only as the writer takes it: while the writer stands still, what waits for it stays within the read
// buffer and the kernel's socket buffers instead of growing with the stream, and every byte still arrives,
// once and in order.
TEST_F(QtHttpTransportStreamTest, AnUnsizedBodyIsReadOnlyAsTheWriterTakesIt) {
  ChunkedStreamServer server(256 * kMiB);
  ASSERT_TRUE(server.listening());
  auto sink = std::make_shared<StallingSink>(server);

  const TransportResponse response = testing::runTask(transport.send(streamRequest(server, sink)), 120s);

  EXPECT_EQ(response.statusCode, 200);
  EXPECT_TRUE(response.streamed);
  EXPECT_TRUE(response.body.isEmpty());
  EXPECT_EQ(sink->taken(), server.bodyBytes());
  EXPECT_EQ(sink->firstWrongByte, -1) << "the body arrived out of order";
  EXPECT_LE(sink->heldWhileStalled, kHeldAtMost)
      << "while the writer took nothing, " << sink->heldWhileStalled / kMiB
      << " MiB were read off the wire and held for it (at most " << kHeldAtMost / kMiB << " MiB may wait)";
  EXPECT_LE(sink->mostHeld, kHeldAtMost)
      << sink->mostHeld / kMiB << " MiB waited for the writer at one time (at most " << kHeldAtMost / kMiB
      << " MiB may)";
}

// A writer that fails in the middle of the stream ends the exchange with its error and the connection with
// it: nothing more is read for it and nothing of the exchange stays behind.
TEST_F(QtHttpTransportStreamTest, AWriterThatFailsMidStreamEndsTheExchangeAndItsConnection) {
  ChunkedStreamServer server(256 * kMiB);
  ASSERT_TRUE(server.listening());
  auto sink = std::make_shared<StallingSink>(server, 8 * kMiB);

  SharedFuture<TransportResponse> sent(transport.send(streamRequest(server, sink)));
  ASSERT_TRUE(testing::spinUntil([&] { return sent.isReady(); }, 120s));

  try {
    sent.result();
    ADD_FAILURE() << "a failing writer must fail the exchange";
  } catch (const TransportError& e) {
    EXPECT_EQ(e.kind(), HttpErrorKind::unknown);
    EXPECT_EQ(e.message(), u"the disk is full");
  }
  EXPECT_EQ(transport.exchangesInFlight(), 0);
  EXPECT_TRUE(testing::spinUntil([&] { return server.closedEarly(); }, 30s))
      << "the connection stayed open after the failure";
  EXPECT_EQ(sink->writesAfterFailing, 0) << "the writer was handed more after it failed";
  EXPECT_LE(sink->heldWhileStalled, kHeldAtMost);
}

}  // namespace
}  // namespace halvoren::foundation
