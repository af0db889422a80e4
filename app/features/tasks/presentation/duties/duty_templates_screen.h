// DutyTemplatesScreen: the workspace's serving rotations ("/tasks/duty"): the active ones in the server's
// order, then under "Paused" the paused ones; each row names who serves next and when. A progress spinner
// while loading, "Couldn't load rotations" with Retry when the load failed, the empty state with "New
// rotation" when there are none. Pulling the list down, F5 and Retry load it again.
//
//   auto* screen = new DutyTemplatesScreen(container, this);
//
// A row opens the rotation's card (adaptive push); the plus button and the empty state push the rotation
// form on the app's router. Keys: "duty-create-button", "duty-templates-list", "duty-tile-<id>",
// "duty-list-retry", "duty-paused-header". UI thread only.
#pragma once

#include "app/core/people/picker_person.h"
#include "app/features/tasks/domain/duty_template.h"

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"
#include "foundation/reactive/async_value.h"

#include <QtCore/QHash>
#include <QtWidgets/QWidget>

class QStackedWidget;
class QVBoxLayout;

namespace halvoren {

class DutyTemplatesScreen : public QWidget {
  Q_OBJECT

 public:
  explicit DutyTemplatesScreen(foundation::ProviderContainer& container, QWidget* parent = nullptr);

  enum class State { loading, failed, empty, list };
  State state() const { return state_; }
  // Loads the list again.
  void refresh();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void render();
  void openCreate();
  void openCard(qint64 templateId);

  foundation::ConsumerScope scope_;
  foundation::AsyncValue<QList<DutyTemplate>> duties_ =
      foundation::AsyncValue<QList<DutyTemplate>>::loading();
  QHash<qint64, PickerPerson> people_;
  State state_ = State::loading;
  QStackedWidget* stack_ = nullptr;
  QWidget* listHolder_ = nullptr;
  QVBoxLayout* listLayout_ = nullptr;
};

}  // namespace halvoren
