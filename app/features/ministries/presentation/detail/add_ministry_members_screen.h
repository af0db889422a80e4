// AddMinistryMembersScreen: adds church members to a ministry: a people picker over the server's member
// candidates (300 ms after the last keystroke, without anybody already in the ministry), the people chosen
// kept in a strip in the order chosen even when the search changes, and "Add", which sends them in that order
// through the member manager and, once the server has answered, returns to the members list.
//
//   auto* screen = new AddMinistryMembersScreen(container, ministry);   // "/ministries/:id/members/add"
//
// Until a candidate list has loaded once a centred progress indicator (or, when that load fails, "Could not
// load candidates" with "Retry"); afterwards a small indicator while candidates load and the error under the
// picker. A refused add keeps the selection. Keys: "ministry-add-members", "ministry-add-members-submit",
// "ministry-add-members-loading", "ministry-add-members-query-loading", "ministry-add-members-error",
// "ministry-add-members-retry". UI thread only; the pending search timer ends with the screen.
#pragma once

#include "app/features/ministries/domain/ministry.h"
#include "app/features/ministries/domain/ministry_people.h"

#include "app/core/people/picker_person.h"
#include "foundation/async/clock.h"
#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtWidgets/QWidget>

#include <memory>

namespace halvoren {

class AuthTopBarCheckButton;
class HalvorenPeoplePicker;

class AddMinistryMembersScreen : public QWidget {
  Q_OBJECT

 public:
  AddMinistryMembersScreen(foundation::ProviderContainer& container, MinistryPtr ministry,
                           QWidget* parent = nullptr);
  ~AddMinistryMembersScreen() override;

  HalvorenPeoplePicker* picker() const { return picker_; }
  const QList<qint64>& selectedIds() const { return selected_; }
  const QString& query() const { return query_; }
  // The steps behind the picker and "Add" (tests run them directly).
  void onQueryChanged(const QString& text);
  void toggle(const PickerPerson& person);
  QCoro::Task<> submit();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void watchCandidates();
  void render();
  void refreshSubmit();
  void retryCandidates();
  void back();

  foundation::ConsumerScope scope_;
  std::unique_ptr<foundation::ConsumerScope> candidatesScope_;
  MinistryPtr ministry_;
  QList<qint64> selected_;
  QHash<qint64, PickerPerson> selectedPeople_;
  QString query_;
  bool submitting_ = false;
  QList<MinistryMemberCandidate> lastCandidates_;
  bool loadedOnce_ = false;
  foundation::Timer debounce_;
  AuthTopBarCheckButton* submit_ = nullptr;
  QWidget* body_ = nullptr;
  QWidget* loadingPage_ = nullptr;
  QWidget* errorPage_ = nullptr;
  QWidget* pickerPage_ = nullptr;
  HalvorenPeoplePicker* picker_ = nullptr;
  QWidget* queryLoading_ = nullptr;
  QWidget* inlineError_ = nullptr;
};

}  // namespace halvoren
