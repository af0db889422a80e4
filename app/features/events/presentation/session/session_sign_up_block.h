// SessionSignUpBlock: the sign-up control of a session's screen. Attended or missed: the status row alone;
// signed up: "You're signed up" and "Cancel sign-up"; otherwise "Sign up" (enabled only while sign-up is
// open) with the seats left or why it cannot be pressed. The session's registration controller runs the
// calls; while one runs the button in view shows its spinner and ignores taps. The outcome is a toast.
//
//   column->addWidget(new SessionSignUpBlock(container, eventId, session, registration, this));
//
// Keys: "session-sign-up", "session-cancel-sign-up", "session-sign-up-note". UI thread only.
#pragma once

#include "app/features/events/domain/event_my_schedule.h"
#include "app/features/events/domain/event_session.h"

#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <optional>

class QVBoxLayout;

namespace halvoren {

class FullWidthButton;

class SessionSignUpBlock : public QWidget {
  Q_OBJECT

 public:
  SessionSignUpBlock(foundation::ProviderContainer& container, qint64 eventId, EventSession session,
                     std::optional<EventSessionRegistration> registration, QWidget* parent = nullptr);

 private:
  void rebuild();
  static QCoro::Task<> run(QPointer<SessionSignUpBlock> block, bool cancelling);

  foundation::ConsumerScope scope_;
  qint64 eventId_;
  EventSession session_;
  std::optional<EventSessionRegistration> registration_;
  bool loading_ = false;
  QVBoxLayout* layout_;
  FullWidthButton* button_ = nullptr;
};

}  // namespace halvoren
