// ParticipantCapabilitiesScreen: what one participant of a group chat may do there, switch by switch
// ("/chat/:chatId/participants/:userId/capabilities"), and the reset to the role's defaults. It shows the
// chat's ParticipantCapabilitiesController for that participant: a spinner while the first load runs, the
// load error with Retry, else the caption, one card with a switch per capability and, while the participant
// has an override of their own, the reset row. An owner's switches are all off limits; while a change is
// saved every switch and the reset row are disabled. A refused change puts the switches back (the
// controller does) and shows an error toast.
//
//   auto* screen = new ParticipantCapabilitiesScreen(container, chatId, userId);
//
// Keys: "capabilities-loading", "capabilities-error" (its button "capabilities-error-retry"),
// "capability-<NAME>" (the row; its switch "capability-<NAME>-switch"), "capabilities-reset".
// UI thread only; the container outlives the screen.
#pragma once

#include "app/features/chat/application/manage/participant_capabilities_controller.h"

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtWidgets/QWidget>

class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace halvoren {

class AuthTopBar;

// The label of a capability name ("Send messages"); the name itself for one the client does not know.
QString capabilityLabel(const QString& capability, const class ChatGroupInfoStrings& strings);

class ParticipantCapabilitiesScreen : public QWidget {
  Q_OBJECT

 public:
  ParticipantCapabilitiesScreen(foundation::ProviderContainer& container, qint64 chatId, qint64 userId,
                                QWidget* parent = nullptr);

  QStackedWidget* body() const { return stack_; }
  AuthTopBar* topBar() const { return bar_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void render(const ParticipantCapabilitiesState& state);
  void renderList(const ParticipantCapabilitiesState& state);
  QCoro::Task<> toggle(QString capability);
  QCoro::Task<> reset();

  foundation::ConsumerScope scope_;
  ParticipantKey key_;
  AuthTopBar* bar_ = nullptr;
  QStackedWidget* stack_ = nullptr;
  QWidget* loading_ = nullptr;
  QWidget* error_ = nullptr;
  QScrollArea* list_ = nullptr;
};

}  // namespace halvoren
