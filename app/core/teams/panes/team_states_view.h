// TeamStatesView: a team screen (groups, ministries) that shows one of its states at a time — loading, the
// item, its public card, an error — each state one widget that fills the view. Showing another widget puts it
// in place of the previous one, which is hidden and deleted later (never inside the signal that changed it).
// A feature's screen derives from it and names its states with its own enum.
//
//   class MinistryDetailLoaderScreen : public TeamStatesView { … };
//   showState(int(Shown::loading), teamLoadingPage(u"ministry-detail"_s, this));
//   Shown(shownState());
//   showStandIn(new MinistryDirectoryFallback(container, id, this));   // its states are this view's now
//
// UI thread only; owns the widget it shows.
#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

namespace halvoren {

class TeamStatesView : public QWidget {
  Q_OBJECT

 public:
  // `paintsBackground`: fills the view with the palette's background behind its state.
  explicit TeamStatesView(QWidget* parent = nullptr, bool paintsBackground = false);

  // The state shown now; with a stand-in shown, the stand-in's.
  int shownState() const;
  // The widget of the state shown now; with a stand-in shown, the stand-in's.
  QWidget* shownContent() const;

 protected:
  // Shows `content` as `state`; the same widget again only changes the state.
  void showState(int state, QWidget* content, int stretch = 0);
  // Shows another states view in this one's place (a directory card standing in for an item that could not
  // be read), whose states are then this view's.
  void showStandIn(TeamStatesView* standIn);
  void paintEvent(QPaintEvent* event) override;

 private:
  bool paintsBackground_;
  int state_ = 0;
  QPointer<QWidget> content_;
  bool standIn_ = false;
};

}  // namespace halvoren
