// ManageMinistryLeadersScreen: appoints and dismisses a ministry's leaders with a people picker: the selected
// strip is the roster's leaders; the options are the roster's members (no guests, matching the search) and
// then the server's candidates for the search, each person once. A tap on a leader dismisses them, on anybody
// else appoints them, each tap its own request through the role manager; the roster then redraws the picker.
// The server refuses to dismiss the last leader; that refusal reads "The last leader of a ministry cannot be
// removed".
//
//   auto* screen = new ManageMinistryLeadersScreen(container, ministry);   // "/ministries/:id/leaders"
//
// A centred progress indicator ("ministry-leaders-loading") until the roster has loaded. Keys:
// "ministry-leaders". UI thread only.
#pragma once

#include "app/features/ministries/domain/ministry.h"

#include "app/core/people/picker_person.h"
#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtWidgets/QWidget>

#include <memory>

class QStackedWidget;

namespace halvoren {

class HalvorenPeoplePicker;

class ManageMinistryLeadersScreen : public QWidget {
  Q_OBJECT

 public:
  ManageMinistryLeadersScreen(foundation::ProviderContainer& container, MinistryPtr ministry,
                              QWidget* parent = nullptr);

  HalvorenPeoplePicker* picker() const { return picker_; }
  // The steps behind the picker (tests run them directly).
  void setQuery(const QString& text);
  QCoro::Task<> toggle(PickerPerson person);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void watchCandidates();
  void render();

  foundation::ConsumerScope scope_;
  std::unique_ptr<foundation::ConsumerScope> candidatesScope_;
  MinistryPtr ministry_;
  QString query_;
  QStackedWidget* stack_ = nullptr;
  QWidget* loading_ = nullptr;
  QWidget* pickerPage_ = nullptr;
  HalvorenPeoplePicker* picker_ = nullptr;
  bool started_ = false;
};

}  // namespace halvoren
