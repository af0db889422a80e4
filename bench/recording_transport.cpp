#include "bench/recording_transport.h"

#include "foundation/async/clock.h"
#include "foundation/json/json.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>

namespace halvoren::bench {

RecordingTransport::RecordingTransport(foundation::Clock& clock) : inner_(clock) {}

QCoro::Task<foundation::TransportResponse> RecordingTransport::send(foundation::TransportRequest request) {
  if (recording_) recorded_.push_back({request.method, request.url, request.headers, request.body});
  co_return co_await inner_.send(std::move(request));
}

void RecordingTransport::startRecording() {
  recorded_.clear();
  recording_ = true;
}

std::vector<RecordedRequest> RecordingTransport::stopRecording() {
  recording_ = false;
  return std::exchange(recorded_, {});
}

namespace {

QCoro::Task<bool> fetchAndParse(foundation::QtHttpTransport& transport, RecordedRequest asked) {
  foundation::TransportRequest request;
  request.method = asked.method;
  request.url = asked.url;
  request.headers = asked.headers;
  request.body = asked.body;
  try {
    const foundation::TransportResponse response = co_await transport.send(std::move(request));
    // A refusal is an answer too: the backend did its part of the work.
    if (response.statusCode == 0) co_return false;
    const bool json = response.body.startsWith('{') || response.body.startsWith('[');
    if (json) (void)foundation::parseJson(response.body);
    co_return true;
  } catch (...) {
    co_return false;
  }
}

QCoro::Task<bool> replayAll(foundation::QtHttpTransport& transport, std::vector<RecordedRequest> requests,
                            Replay how) {
  bool ok = true;
  if (how == Replay::oneAfterAnother) {
    for (RecordedRequest& request : requests)
      ok = co_await fetchAndParse(transport, std::move(request)) && ok;
    co_return ok;
  }
  std::vector<QCoro::Task<bool>> running;
  for (RecordedRequest& request : requests) running.push_back(fetchAndParse(transport, std::move(request)));
  for (QCoro::Task<bool>& task : running) ok = co_await std::move(task) && ok;
  co_return ok;
}

}  // namespace

double replay(const std::vector<RecordedRequest>& requests, Replay how) {
  foundation::SystemClock clock;
  foundation::QtHttpTransport transport(clock);
  QElapsedTimer took;
  took.start();
  const bool ok = QCoro::waitFor(replayAll(transport, requests, how));
  const double ms = double(took.nsecsElapsed()) / 1e6;
  return ok ? ms : -1;
}

}  // namespace halvoren::bench
