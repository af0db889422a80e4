// RecordingTransport: the client's HTTP transport (the Qt one) with a note of the requests it was given while
// recording, and of how many are under way; replay() makes the same requests again on a bare transport of
// their own, the floor of a benchmark: what the network and the backend take for the work, without the
// client's.
//
//   transport->startRecording();
//   … the client opens a chat …
//   std::vector<RecordedRequest> asked = transport->stopRecording();
//   double ms = replay(asked, Replay::together);
//
// Main thread.
#pragma once

#include "foundation/http/http_transport.h"
#include "foundation/http/qt_http_transport.h"

#include <memory>
#include <vector>

namespace halvoren::bench {

struct RecordedRequest {
  QByteArray method;
  QUrl url;
  foundation::HttpHeaders headers;
  std::optional<QByteArray> body;
};

class RecordingTransport final : public foundation::HttpTransport {
 public:
  explicit RecordingTransport(foundation::Clock& clock);

  QCoro::Task<foundation::TransportResponse> send(foundation::TransportRequest request) override;

  void startRecording();
  std::vector<RecordedRequest> stopRecording();
  int recordedCount() const { return int(recorded_.size()); }
  // The requests noted so far in this recording.
  const std::vector<RecordedRequest>& recorded() const { return recorded_; }
  int exchangesInFlight() const { return inner_.exchangesInFlight(); }

 private:
  foundation::QtHttpTransport inner_;
  bool recording_ = false;
  std::vector<RecordedRequest> recorded_;
};

enum class Replay { together, oneAfterAnother };

// Makes the requests again on a new Qt transport (all at once, or each after the previous one's reply) and
// parses every reply body as JSON, as the client reads them; the milliseconds from the first request to the
// last parsed reply, or a negative number when one got no answer.
double replay(const std::vector<RecordedRequest>& requests, Replay how);

}  // namespace halvoren::bench
