// ManageMinistryResponsiblesScreen: appoints and dismisses a ministry's responsible ministers with a people
// picker: the selected strip is the responsibles; the options are the workspace members the server finds for
// the search (no guests), each with their "@username". A tap on a responsible minister dismisses them, on
// anybody else appoints them, each tap its own request through the role manager; any refusal reads "Check your
// connection and try again.".
//
//   auto* screen = new ManageMinistryResponsiblesScreen(container, ministry);   // "/ministries/:id/responsibles"
//
// No loading indicator: unloaded lists show as empty. Keys: "ministry-responsibles". UI thread only.
#pragma once

#include "app/features/ministries/domain/ministry.h"

#include "app/core/people/picker_person.h"
#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtWidgets/QWidget>

#include <memory>

namespace halvoren {

class HalvorenPeoplePicker;

class ManageMinistryResponsiblesScreen : public QWidget {
  Q_OBJECT

 public:
  ManageMinistryResponsiblesScreen(foundation::ProviderContainer& container, MinistryPtr ministry,
                                   QWidget* parent = nullptr);

  HalvorenPeoplePicker* picker() const { return picker_; }
  void setQuery(const QString& text);
  QCoro::Task<> toggle(PickerPerson person);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void watchSearch();
  void render();

  foundation::ConsumerScope scope_;
  std::unique_ptr<foundation::ConsumerScope> searchScope_;
  MinistryPtr ministry_;
  QString query_;
  HalvorenPeoplePicker* picker_ = nullptr;
  bool started_ = false;
};

}  // namespace halvoren
