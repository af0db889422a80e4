// ListRowOverlay: keeps one widget centred over a row of a VirtualListView while that row is in view, hidden
// otherwise — for the one live widget a painted list needs, such as the turning spinner of its "loading more"
// row, without a widget per row.
//
//   auto* spinner = new Spinner(list->viewport());
//   new ListRowOverlay(list, spinner, u"forms-mine-loading-more"_s);
//
//   new ListRowOverlay(list, askButton, u"my-questions-ask-cta"_s, QMargins(0, 12, 0, 0));  // fills the row
//
// Follows every layout pass of the list (scrolls, resizes, rows that come and go). UI thread only. A child of
// the list; the widget is the caller's (a child of the list's viewport, so it goes with the list).
#pragma once

#include <QtCore/QMargins>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <optional>

class QWidget;

namespace halvoren {

class VirtualListView;

class ListRowOverlay : public QObject {
  Q_OBJECT

 public:
  // Centred over the row at its own size, or, with `fill`, over the row's box less those margins.
  ListRowOverlay(VirtualListView* list, QWidget* widget, QString rowKey,
                 std::optional<QMargins> fill = std::nullopt);

  // Places the widget now (the list lays out first).
  void place();

 private:
  VirtualListView* list_;
  QPointer<QWidget> widget_;
  QString rowKey_;
  std::optional<QMargins> fill_;
};

}  // namespace halvoren
