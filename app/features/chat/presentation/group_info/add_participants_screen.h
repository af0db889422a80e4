// AddParticipantsScreen: adds contacts to a group chat ("/chat/:chatId/info/add"). It lists the user's
// contacts who have an account, without the people already in the group (everyone while the group has not
// loaded), lets the user choose several, and hands the choice to the chat's GroupInfoController; a success
// leaves the screen, a refusal is told as an error toast and keeps the selection. The list is the address
// book's contact picker when one is registered (its rows "participant-row-<userId>").
//
//   auto* screen = new AddParticipantsScreen(container, chatId);
//
// Keys: "add-participants-submit" (the check button), the picker's "pick-<userId>" rows,
// "add-participants-error" (contacts failed to load). UI thread only; the container outlives the screen.
#pragma once

#include "app/features/contacts/application/contact_picker_providers.h"

#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtWidgets/QWidget>

class QStackedWidget;

namespace halvoren {

class AuthTopBarCheckButton;
class HalvorenPeoplePicker;
struct PickerPerson;

class AddParticipantsScreen : public QWidget {
  Q_OBJECT

 public:
  AddParticipantsScreen(foundation::ProviderContainer& container, qint64 chatId, QWidget* parent = nullptr);
  ~AddParticipantsScreen() override;

  const QSet<qint64>& selection() const { return selected_; }
  HalvorenPeoplePicker* picker() const { return picker_; }
  QWidget* contactPicker() const { return contactPicker_.widget; }
  AuthTopBarCheckButton* submitButton() const { return submit_; }
  void toggle(qint64 userId);
  QCoro::Task<> submit();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void render();
  void refreshSubmit();

  foundation::ConsumerScope scope_;
  qint64 chatId_;
  QSet<qint64> selected_;
  QList<qint64> order_;  // selected_ in the order chosen, as the picker's strip shows it
  // The address book's picker when one is registered; else the chat's own list over its contacts seam.
  ContactPickerHandle contactPicker_;
  AuthTopBarCheckButton* submit_ = nullptr;
  QStackedWidget* stack_ = nullptr;
  HalvorenPeoplePicker* picker_ = nullptr;
  QWidget* error_ = nullptr;
  QList<PickerPerson>* shown_ = nullptr;
};

}  // namespace halvoren
