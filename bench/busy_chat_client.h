// BusyChatClient: the client as a member's start brings it up, against the local backend of a
// BusyChatBackend: start-up's own path (runStartUp) on the system clock with the Qt transport, the realtime
// socket to the backend's server, a session stored as a sign-in stores it and the database in a folder of its
// own on disk; its root view (the home shell with its rail, banners and the chats pane) in a 1280 × 800
// window in front.
//
//   BusyChatClient client(backend, *ann);
//   if (!client.start(chatId, why)) state.SkipWithError(why);
//   QTest::mouseClick(client.chatRows()->viewport(), Qt::LeftButton, {}, *client.rowCenter(chatId));
//
// Main thread; the backend outlives it.
#pragma once

#include "bench/busy_chat_backend.h"
#include "bench/recording_transport.h"

#include <QtCore/QPoint>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace halvoren {
class ChatMasterDetailPane;
class ChatScreen;
class VirtualListView;
struct StartUpPorts;
struct StartUpScope;
namespace foundation {
class Clock;
class ProviderContainer;
}  // namespace foundation
}  // namespace halvoren

namespace halvoren::bench {

class BusyChatClient {
 public:
  BusyChatClient(const BusyChatBackend& backend, BusyChatBackend::Session session);
  ~BusyChatClient();
  BusyChatClient(const BusyChatClient&) = delete;
  BusyChatClient& operator=(const BusyChatClient&) = delete;

  // Called with the start's ports before the client starts: what a benchmark puts in place of the
  // platform's (the desktop's notifications, the window's state).
  void adjustPorts(std::function<void(StartUpPorts&)> adjust) { adjust_ = std::move(adjust); }
  // Starts the client and waits until its chats list shows the row of `chatId`; false, with the reason in
  // `why`, when it did not within 30 s or its folder is not on a disk.
  bool start(qint64 chatId, QString& why);

  QWidget& window() { return window_; }
  foundation::ProviderContainer& container() const;
  // The client's HTTP transport, which notes what it is asked while recording.
  RecordingTransport& transport() const { return *transport_; }
  ChatMasterDetailPane* pane() const;
  VirtualListView* chatRows() const;
  // Where the chat's row is, while the chats list shows it.
  std::optional<QPoint> rowCenter(qint64 chatId) const;
  // The chat screen on show in the chats pane; none while none is.
  ChatScreen* openScreen() const;

 private:
  const BusyChatBackend& backend_;
  BusyChatBackend::Session session_;
  std::function<void(StartUpPorts&)> adjust_;
  QTemporaryDir dir_;
  std::shared_ptr<foundation::Clock> clock_;
  std::shared_ptr<RecordingTransport> transport_;
  std::shared_ptr<StartUpScope> scope_;
  QWidget window_;
};

// Runs the event loop until `done` holds or `limitMs` have passed; false then.
bool runUntil(const std::function<bool()>& done, int limitMs = 30'000);
// Runs a blocking event loop (an idle client sleeps) for `ms`.
void waitFor(int ms);
// Whether `path` is on a disk: not on a file system in memory (tmpfs, ramfs).
bool onDisk(const QString& path);

}  // namespace halvoren::bench
