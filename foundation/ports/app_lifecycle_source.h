// AppLifecycleSource: where the application's lifecycle state (in front, in the background, hidden) comes
// from.
//
//   std::optional<AppLifecycleState> now = source->reportedState();   // none until the platform reported one
//   Subscription s = source->changes().listen([](AppLifecycleState st) { … });
//
// QtAppLifecycleSource follows QGuiApplication's application state; FakeAppLifecycleSource is driven by
// tests. UI thread only.
#pragma once

#include "foundation/reactive/stream.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <optional>

namespace halvoren::foundation {

enum class AppLifecycleState { resumed, inactive, hidden, paused, detached };

QString toString(AppLifecycleState state);

class AppLifecycleSource {
 public:
  virtual ~AppLifecycleSource() = default;
  // The last state the platform reported; none before its first report.
  virtual std::optional<AppLifecycleState> reportedState() const = 0;
  // Every reported change.
  virtual Stream<AppLifecycleState> changes() = 0;
};

// The application is resumed while one of its windows is active, inactive while none is but one is on
// screen, hidden while none is on screen (minimised, hidden by the client or the platform) and paused while it
// is suspended. It reports the state it finds when it is made, and every change after that; nothing before the
// application has shown a window.
class QtAppLifecycleSource final : public QObject, public AppLifecycleSource {
 public:
  QtAppLifecycleSource();
  ~QtAppLifecycleSource() override;
  std::optional<AppLifecycleState> reportedState() const override { return reported_; }
  Stream<AppLifecycleState> changes() override { return controller_.stream(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void update();

  bool updateQueued_ = false;

  std::optional<AppLifecycleState> reported_;
  StreamController<AppLifecycleState> controller_;
  QMetaObject::Connection connection_;
};

class FakeAppLifecycleSource final : public AppLifecycleSource {
 public:
  explicit FakeAppLifecycleSource(std::optional<AppLifecycleState> initial = std::nullopt)
      : reported_(initial) {}
  std::optional<AppLifecycleState> reportedState() const override { return reported_; }
  Stream<AppLifecycleState> changes() override { return controller_.stream(); }
  void report(AppLifecycleState state) {
    reported_ = state;
    controller_.add(state);
  }

 private:
  std::optional<AppLifecycleState> reported_;
  StreamController<AppLifecycleState> controller_;
};

}  // namespace halvoren::foundation
