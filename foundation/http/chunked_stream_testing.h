// ChunkedStreamServer: a loopback HTTP/1.1 server on a thread of its own that answers one request with a
// chunked body (no Content-Length) of a given size, as fast as the kernel takes it, and counts what the kernel
// took. It is the release host at its most eager: whatever the client has not taken of what was sent waits in
// the kernel's socket buffers or in the client's memory, so that sent() less what the client's writer took
// tells how much the client holds. The body is streamBodyByte(offset) at each offset, so that a writer can
// tell a byte out of order.
//
//   ChunkedStreamServer server(256 * kMiB);
//   request.url = server.url();
//   in the writer:  held = server.holdWriter(taken, 96 * kMiB);   // stands still as a busy UI thread does
//
// Tests and benchmarks only. Its counters may be read from any thread; the destructor closes the connection
// and joins the thread.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>

namespace halvoren::foundation::testing {

inline constexpr qint64 kMiB = 1024 * 1024;

// Not periodic at any chunk size the stack uses, so that a chunk delivered twice or out of order shows.
inline char streamBodyByte(qint64 offset) {
  return static_cast<char>((offset * 131) ^ (offset >> 9) ^ (offset >> 19) ^ (offset >> 29));
}

class ChunkedStreamServer {
 public:
  explicit ChunkedStreamServer(qint64 bodyBytes) : bodyBytes_(bodyBytes) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 1) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      return;
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
  }

  ~ChunkedStreamServer() {
    stopping_ = true;
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) ::close(listener_);
  }

  ChunkedStreamServer(const ChunkedStreamServer&) = delete;
  ChunkedStreamServer& operator=(const ChunkedStreamServer&) = delete;

  bool listening() const { return port_ != 0; }
  QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/release.bin").arg(port_)); }
  qint64 bodyBytes() const { return bodyBytes_; }

  // Body bytes the kernel has taken so far.
  qint64 sent() const { return sent_.load(); }
  // The whole body and its last chunk are out.
  bool finished() const { return finished_.load(); }
  // The client closed the connection before the end of the body.
  bool closedEarly() const { return closedEarly_.load(); }
  // The kernel has taken nothing for `quiet`: the client stopped reading and its buffers are full.
  bool stalled(std::chrono::milliseconds quiet) const {
    return blocked_.load() && std::chrono::steady_clock::now() - lastProgress() >= quiet;
  }

  // What a writer that stands still calls, having taken `taken` bytes: blocks its thread until the server can
  // send no more (300 ms without progress), has sent everything, or has sent `enough` beyond what was taken
  // (the client reads on without the writer: no need to wait for more); a minute at most. Returns how much
  // was sent and not taken by then.
  qint64 holdWriter(qint64 taken, qint64 enough) const {
    const auto gaveUpAt = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!stalled(std::chrono::milliseconds(300)) && !finished() && !closedEarly() &&
           sent() - taken < enough && std::chrono::steady_clock::now() < gaveUpAt) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return sent() - taken;
  }

 private:
  std::chrono::steady_clock::time_point lastProgress() const {
    return std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(lastProgress_.load()));
  }
  void progressed() { lastProgress_ = std::chrono::steady_clock::now().time_since_epoch().count(); }

  // Waits until `fd` is ready for `events`, turning every 20 ms to see whether the server is stopping.
  bool waitFor(int fd, short events) {
    while (!stopping_) {
      pollfd entry{fd, events, 0};
      const int ready = ::poll(&entry, 1, 20);
      if (ready > 0) return (entry.revents & (POLLERR | POLLHUP | POLLNVAL)) == 0 || (entry.revents & events);
      if (ready < 0 && errno != EINTR) return false;
    }
    return false;
  }

  // Sends all of `bytes`; false once the client is gone or the server stops.
  bool sendAll(int fd, const char* bytes, qint64 size, bool body) {
    while (size > 0) {
      const ssize_t written = ::send(fd, bytes, size_t(size), MSG_NOSIGNAL | MSG_DONTWAIT);
      if (written > 0) {
        bytes += written;
        size -= written;
        if (body) sent_ += written;
        progressed();
        continue;
      }
      if (written < 0 && errno == EINTR) continue;
      if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        blocked_ = true;
        const bool writable = waitFor(fd, POLLOUT);
        blocked_ = false;
        if (!writable) return false;
        continue;
      }
      return false;
    }
    return true;
  }

  void serve() {
    if (!waitFor(listener_, POLLIN)) return;
    const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) return;
    // The request head; its body, if any, is not read.
    QByteArray head;
    char buffer[4096];
    while (!head.contains("\r\n\r\n")) {
      if (!waitFor(fd, POLLIN)) return void(::close(fd));
      const ssize_t read = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
      if (read <= 0 && !(read < 0 && (errno == EAGAIN || errno == EINTR))) return void(::close(fd));
      if (read > 0) head.append(buffer, read);
    }
    progressed();
    const QByteArray status =
        "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
        "Transfer-Encoding: chunked\r\n\r\n";
    bool whole = sendAll(fd, status.constData(), status.size(), false);
    constexpr qint64 kChunk = 256 * 1024;
    QByteArray chunk;
    for (qint64 offset = 0; whole && offset < bodyBytes_; offset += kChunk) {
      const qint64 size = std::min(kChunk, bodyBytes_ - offset);
      chunk = QByteArray::number(size, 16) + "\r\n";
      const qsizetype start = chunk.size();
      chunk.resize(start + size);
      for (qint64 i = 0; i < size; ++i) chunk[start + i] = streamBodyByte(offset + i);
      chunk += "\r\n";
      // The chunk's framing is not body: sent() counts only the body's bytes.
      whole = sendAll(fd, chunk.constData(), start, false) &&
              sendAll(fd, chunk.constData() + start, size, true) && sendAll(fd, "\r\n", 2, false);
    }
    whole = whole && sendAll(fd, "0\r\n\r\n", 5, false);
    finished_ = whole;
    closedEarly_ = !whole && !stopping_;
    if (whole) {
      // Waits for the client to close, so that the client reads the end before the connection goes.
      while (waitFor(fd, POLLIN) && ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT) > 0) {
      }
    }
    ::close(fd);
  }

  const qint64 bodyBytes_;
  int listener_ = -1;
  quint16 port_ = 0;
  std::thread thread_;
  std::atomic<bool> stopping_ = false;
  std::atomic<qint64> sent_ = 0;
  std::atomic<bool> finished_ = false;
  std::atomic<bool> closedEarly_ = false;
  std::atomic<bool> blocked_ = false;
  std::atomic<std::chrono::steady_clock::rep> lastProgress_ = 0;
};

}  // namespace halvoren::foundation::testing
