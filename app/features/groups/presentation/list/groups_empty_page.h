// GroupsEmptyPage: a page of the groups list that shows the kit's empty view with one message, and replaces
// that view when the message changes (the kit's empty view takes its text once).
//
//   auto* empty = new GroupsEmptyPage(u"groups-own-empty"_s, stack);
//   empty->setText(texts.groupsListNothingFound());   // the view carries the page's key as its object name
//
// UI thread only; owned by its parent.
#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

namespace halvoren {

class ListSearchEmpty;

class GroupsEmptyPage : public QWidget {
 public:
  GroupsEmptyPage(const QString& key, QWidget* parent);

  void setText(const QString& text);
  const QString& text() const { return text_; }

 private:
  QString key_;
  QString text_;
  QPointer<ListSearchEmpty> empty_;
};

}  // namespace halvoren
