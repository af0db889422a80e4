// AddGroupMembersScreen: adds church members to a group ("/groups/:groupId/members/add", the group as extra).
// It searches the workspace's members on the server (the text applied 300 ms after the last keystroke), offers
// those not yet in the group, keeps the people chosen across searches, and adds them in one request with the
// top bar's check button; a success tells how many were added and goes back to the members screen, a refusal
// is told in a toast and keeps the selection.
//
//   auto* screen = new AddGroupMembersScreen(container, group);
//
// Before any candidate list has arrived a failure shows the full error ("add-members-error") and otherwise a
// progress indicator ("add-members-loading"); afterwards the last list stays while a new search runs
// ("add-members-query-loading") or fails (the error under the picker). Keys: "add-members",
// "add-members-submit", the picker's "pick-<id>" rows and "selected-chip-<id>" chips. UI thread only; the
// pending search is dropped with the screen.
#pragma once

#include "app/core/people/picker_person.h"
#include "app/features/groups/domain/group_member_candidate.h"
#include "app/features/groups/domain/small_group.h"

#include "foundation/async/task.h"
#include "foundation/async/timer.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtWidgets/QWidget>

#include <memory>

class QVBoxLayout;

namespace halvoren {

class AuthTopBarCheckButton;
class HalvorenPeoplePicker;

class AddGroupMembersScreen : public QWidget {
  Q_OBJECT

 public:
  AddGroupMembersScreen(foundation::ProviderContainer& container, SmallGroupPtr group,
                        QWidget* parent = nullptr);
  ~AddGroupMembersScreen() override;

  // The search text in effect (after the delay).
  const QString& query() const { return query_; }
  const QList<qint64>& selected() const { return selected_; }
  bool isSubmitting() const { return submitting_; }
  bool loadedOnce() const { return loadedOnce_; }
  HalvorenPeoplePicker* picker() const { return picker_; }
  AuthTopBarCheckButton* submitButton() const { return submit_; }

  void onQueryChanged(const QString& text);
  void toggle(const PickerPerson& person);
  void retryCandidates();
  QCoro::Task<> submit();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void watchCandidates();
  void render();
  void refreshSubmit();
  void back();

  foundation::ConsumerScope scope_;
  SmallGroupPtr group_;
  QList<qint64> selected_;
  QHash<qint64, PickerPerson> selectedPeople_;
  QString query_;
  bool submitting_ = false;
  QList<GroupMemberCandidate> lastCandidates_;
  bool loadedOnce_ = false;
  foundation::Timer debounce_;
  AuthTopBarCheckButton* submit_ = nullptr;
  QWidget* body_ = nullptr;
  QVBoxLayout* bodyLayout_ = nullptr;
  HalvorenPeoplePicker* picker_ = nullptr;
  QWidget* pickerPage_ = nullptr;
  QWidget* loadingPage_ = nullptr;
  QWidget* errorPage_ = nullptr;
  QWidget* queryLoading_ = nullptr;
  QWidget* inlineError_ = nullptr;
  // The watch of the candidates of the current query; replaced when the query changes.
  std::unique_ptr<foundation::ConsumerScope> candidatesScope_;
};

}  // namespace halvoren
