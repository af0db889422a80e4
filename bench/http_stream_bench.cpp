// An unsized release download at its worst: a 1 GiB chunked body (no Content-Length) from a loopback server
// that sends as fast as the kernel takes it, through QtHttpTransport, into a writer that hashes what it is
// given and stands still once, at its first chunk, until the server can send no more, as a UI thread busy
// with a paint or a slow disk does. Memory is what the transport lets the stream hold: the peak of resident
// memory over the run less the resident memory before it (counter peak_growth_mb), and, for a writer that
// fails half-way, what is still resident once the exchange is over (counter held_after_failure_mb). The time
// is that of the whole download.
#include "bench/bench_process.h"
#include "foundation/async/clock.h"
#include "foundation/async/shared_future.h"
#include "foundation/http/chunked_stream_testing.h"
#include "foundation/http/qt_http_transport.h"

#include <QtCore/QCryptographicHash>

#include <benchmark/benchmark.h>

namespace {

using halvoren::foundation::BodySink;
using halvoren::foundation::QtHttpTransport;
using halvoren::foundation::SharedFuture;
using halvoren::foundation::SystemClock;
using halvoren::foundation::TransportRequest;
using halvoren::foundation::TransportResponse;
using halvoren::foundation::testing::ChunkedStreamServer;
using halvoren::foundation::testing::kMiB;

constexpr qint64 kBody = 1024 * kMiB;

class HashingStallingSink final : public BodySink {
 public:
  HashingStallingSink(const ChunkedStreamServer& server, qint64 failAt) : server_(server), failAt_(failAt) {}

  bool start() override { return true; }
  bool write(QByteArrayView chunk) override {
    if (taken_ == 0) server_.holdWriter(0, 2 * kBody);
    hash_.addData(chunk);
    taken_ += chunk.size();
    return failAt_ < 0 || taken_ < failAt_;
  }
  QString errorString() const override { return QStringLiteral("the writer failed"); }
  qint64 taken() const { return taken_; }

 private:
  const ChunkedStreamServer& server_;
  const qint64 failAt_;
  QCryptographicHash hash_{QCryptographicHash::Sha256};
  qint64 taken_ = 0;
};

struct Run {
  bool ended = false;
  bool failed = false;
  qint64 taken = 0;
};

Run download(QtHttpTransport& transport, const ChunkedStreamServer& server, qint64 failAt) {
  auto sink = std::make_shared<HashingStallingSink>(server, failAt);
  TransportRequest request;
  request.method = "GET";
  request.url = server.url();
  request.sink = sink;
  SharedFuture<TransportResponse> sent(transport.send(std::move(request)));
  Run run;
  run.ended = halvoren::bench::runUntil([&] { return sent.isReady(); }, 120'000);
  if (run.ended) {
    try {
      run.failed = sent.result().statusCode != 200;
    } catch (...) {
      run.failed = true;
    }
  }
  run.taken = sink->taken();
  return run;
}

void BM_UnsizedStreamIntoAStallingWriter(benchmark::State& state) {
  SystemClock clock;
  QtHttpTransport transport(clock);
  for (auto _ : state) {
    ChunkedStreamServer server(kBody);
    if (!server.listening()) return state.SkipWithError("the loopback server did not listen");
    const double before = halvoren::bench::residentMb();
    if (!halvoren::bench::resetPeakResident()) return state.SkipWithError("the peak memory cannot be reset");
    const Run run = download(transport, server, -1);
    if (!run.ended || run.failed || run.taken != kBody)
      return state.SkipWithError("the download did not end whole");
    state.counters["peak_growth_mb"] = halvoren::bench::peakResidentMb() - before;
  }
  state.SetBytesProcessed(state.iterations() * kBody);
}
BENCHMARK(BM_UnsizedStreamIntoAStallingWriter)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_UnsizedStreamIntoAWriterThatFailsHalfWay(benchmark::State& state) {
  SystemClock clock;
  QtHttpTransport transport(clock);
  for (auto _ : state) {
    ChunkedStreamServer server(kBody);
    if (!server.listening()) return state.SkipWithError("the loopback server did not listen");
    const double before = halvoren::bench::residentMb();
    halvoren::bench::resetPeakResident();
    const Run run = download(transport, server, kBody / 2);
    if (!run.ended || !run.failed) return state.SkipWithError("the download did not fail");
    // The reply goes on the next turns of the event loop, the connection with it (a server that sent the
    // whole body before the writer failed, as without the bound, is not told of it).
    if (!halvoren::bench::runUntil([&] { return server.closedEarly() || server.finished(); }, 30'000))
      return state.SkipWithError("the connection stayed open after the failure");
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.counters["peak_growth_mb"] = halvoren::bench::peakResidentMb() - before;
    state.counters["held_after_failure_mb"] = halvoren::bench::residentMb() - before;
  }
}
BENCHMARK(BM_UnsizedStreamIntoAWriterThatFailsHalfWay)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
