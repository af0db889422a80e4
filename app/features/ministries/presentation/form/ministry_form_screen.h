// MinistryFormScreen: creates a ministry (no ministry given: "/ministries/create" or the create pane of the
// ministries module) or edits one ("/ministries/:ministryId/edit" with the ministry as the route's extra):
// name, description, parent ministry (in edit mode only for those who manage ministries), attendance (edit) or
// the ministry's chat (create) and, for an administrator, archiving. Every edit goes to the ministry form
// controller keyed by the ministry.
//
//   auto* create = new MinistryFormScreen(container, nullptr, [pane] { pane->closeCreate(); }, this);
//   auto* edit = new MinistryFormScreen(container, ministry, {}, this);   // pops with the saved MinistryPtr
//
// After a save the close action runs when one was given; otherwise the screen is popped with the saved
// ministry as the push result (std::any holding a MinistryPtr). After an archive the close action runs, or the
// app goes to "/home". The close action also replaces the back button. Keys: "ministry-form-name",
// "-description", "-parent", "-attendance", "-autochat", "-archive", the check button "ministry-form-submit"
// and the main button "ministry-form-save". UI thread only; every step after an await checks that the screen
// is still shown.
#pragma once

#include "app/core/teams/form/screen/team_form_screen.h"
#include "app/features/ministries/domain/ministry.h"

#include "foundation/async/task.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QList>
#include <QtCore/QPointer>

#include <functional>
#include <memory>

namespace halvoren {

class MinistryFormController;
struct MinistryFormState;

// The ministries the parent picker offers: none archived, and when `edited` is given neither it nor any
// ministry below it in the list's tree (a cycle in the data ends the walk); sorted by compareMinistriesByName.
QList<Ministry> eligibleMinistryParents(const QList<Ministry>& ministries, const Ministry* edited);

class MinistryFormScreen : public TeamFormScreen {
  Q_OBJECT

 public:
  MinistryFormScreen(foundation::ProviderContainer& container,
                     std::shared_ptr<const Ministry> ministry = nullptr, std::function<void()> onClose = {},
                     QWidget* parent = nullptr);
  ~MinistryFormScreen() override;

  const std::shared_ptr<const Ministry>& ministry() const { return ministry_; }

  // The step behind the parent row (tests run it directly, as they run submit() and archive()).
  QCoro::Task<> pickParent();

 private:
  struct Parts;
  void build();
  void addParentRow(const ScrollPage& page);
  void addSwitchRow(const ScrollPage& page);
  void render(const MinistryFormState& state);
  std::shared_ptr<MinistryFormController> controller() const;
  QCoro::Task<std::any> sendDraft() override;
  QCoro::Task<bool> archiveTeam() override;
  static QCoro::Task<> runPickParent(QPointer<MinistryFormScreen> self);

  const std::shared_ptr<const Ministry> ministry_;
  std::unique_ptr<Parts> parts_;
};

}  // namespace halvoren
