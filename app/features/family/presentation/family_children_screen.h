// FamilyChildrenScreen: "/settings/family", the user's family: the adults (the user marked "you"), the
// children and the dependents, each child that the user may change opening its form; "Add a child" opens an
// empty form. It shows whatever myFamilyControllerProvider holds and follows it: after a save in the form the
// roster changes without a request. A reload started here keeps the family (or the error) on screen until
// the new answer; a reload for another signed-in user shows the spinner. Pulling the page down or F5 reloads.
//
//   auto* screen = new FamilyChildrenScreen(container);
//
// Keys: "family-screen", "family-loading", "family-error", "family-retry", "family-adults",
// "family-adult-<personId>", "family-children", "family-child-<personId>", "family-children-empty",
// "family-add-child", "family-dependents". UI thread only; the container outlives the screen.
#pragma once

#include "app/features/family/domain/family_member.h"

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QDate>
#include <QtWidgets/QWidget>

#include <optional>

class QVBoxLayout;

namespace halvoren {

class RebuiltScrollPage;

class FamilyChildrenScreen : public QWidget {
  Q_OBJECT

 public:
  explicit FamilyChildrenScreen(foundation::ProviderContainer& container, QWidget* parent = nullptr);

  // Asks the server again (what pull-to-refresh and Retry do).
  void reload();

 protected:
  // The page colour of the theme: the screen shows in panes and windows that paint none of their own.
  void paintEvent(QPaintEvent* event) override;

 private:
  void render();
  void buildRoster(QVBoxLayout* column, const MyFamily& family);
  void buildError(QVBoxLayout* column, const std::exception_ptr& error);
  QWidget* childRow(const FamilyMember& member, QWidget* parent);
  QDate today() const;

  foundation::ConsumerScope scope_;
  RebuiltScrollPage* body_ = nullptr;
  // The user whose family (or failure) is on screen; a reload for another one shows the spinner.
  std::optional<std::optional<qint64>> shownUser_;
};

}  // namespace halvoren
