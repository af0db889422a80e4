// The states of a team screen: a new state's widget replaces the old one, which goes later; a stand-in's
// states are the view's until another state replaces it.
#include "app/core/teams/panes/team_states_view.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>

namespace halvoren {
namespace {

enum class ViewShown { loading, item, card, error };

class StatesView : public TeamStatesView {
 public:
  using TeamStatesView::showStandIn;
  using TeamStatesView::showState;
  ViewShown shown() const { return ViewShown(shownState()); }
};

void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

TEST(TeamStatesViewTest, ANewStateReplacesTheOldWidget) {
  StatesView view;
  EXPECT_EQ(view.shown(), ViewShown::loading);
  EXPECT_EQ(view.shownContent(), nullptr);
  QPointer<QWidget> loading = new QWidget;
  view.showState(int(ViewShown::loading), loading);
  EXPECT_EQ(loading->parentWidget(), &view);
  auto* item = new QWidget(&view);
  view.showState(int(ViewShown::item), item);
  EXPECT_EQ(view.shown(), ViewShown::item);
  EXPECT_EQ(view.shownContent(), item);
  ASSERT_TRUE(loading) << "deleted inside the change";
  EXPECT_TRUE(loading->isHidden());
  flushDeletes();
  EXPECT_FALSE(loading);
  // The same widget again only changes the state.
  view.showState(int(ViewShown::error), item);
  flushDeletes();
  EXPECT_EQ(view.shown(), ViewShown::error);
  EXPECT_EQ(view.shownContent(), item);
}

TEST(TeamStatesViewTest, AStandInsStatesAreTheViews) {
  StatesView view;
  view.showState(int(ViewShown::loading), new QWidget);
  auto* standIn = new StatesView;
  auto* card = new QWidget;
  standIn->showState(int(ViewShown::card), card);
  view.showStandIn(standIn);
  EXPECT_EQ(view.shown(), ViewShown::card);
  EXPECT_EQ(view.shownContent(), card);
  auto* failed = new QWidget;
  standIn->showState(int(ViewShown::error), failed);
  EXPECT_EQ(view.shown(), ViewShown::error);
  EXPECT_EQ(view.shownContent(), failed);
  // Replaced, the stand-in no longer speaks for the view.
  auto* item = new QWidget;
  view.showState(int(ViewShown::item), item);
  EXPECT_EQ(view.shown(), ViewShown::item);
  EXPECT_EQ(view.shownContent(), item);
}

}  // namespace
}  // namespace halvoren
