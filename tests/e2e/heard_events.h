// What the listening screen reader of a run (ClientRun::setScreenReader, halvoren-test-screen-reader) heard, as
// a reader would say it: each event with the role and name of its source and the dialog or alert it lies in.
//
//   const qsizetype mark = readHeard(client.heardFile()).size();   // before a key press
//   … press Down …
//   const QList<HeardEvent> heard = readHeard(client.heardFile());
//   EXPECT_EQ(heard.last().role, u"list item"_s) << transcript(heard, mark);
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <string>

struct HeardEvent {
  // "focus", "active-descendant", "window", "value", "caret"; "showing" when an alert or a notification shows
  // (a banner, a toast, a chat's new message said), "announcement" when a live region's text changes,
  // "checked" or "unchecked" when a switch flips, "selected" or "unselected" when a tab is chosen or left,
  // "child-added" or "child-removed" when a list's rows come or go (the source is the list).
  QString event;
  QString role;  // as the bridge names it: "push button", "list item", "dialog", "alert message"
  QString name;
  QString description;
  // What a reader says as its value: a spin box's label ("January"), else its number ("2.0"); empty for
  // none.
  QString value;
  // The nearest dialog or alert the source lies in; empty role when none.
  QString dialogRole;
  QString dialogName;
  QString dialogDescription;
  // Of a child-added: the child's role and name (empty for a child removed).
  QString childRole;
  QString childName;
  // Of a focus that entered named panels (a screen, its page): what a reader says of them before the control,
  // "Event — its texts | …", outermost first; empty when it entered none.
  QString entered;

  // "focus list item: Anna Petrova … (in dialog: Log out? — …)", led by "[into Events] " when it entered
  // panels.
  QString line() const;
};

// The file's events in the order they were heard; empty while there is none.
QList<HeardEvent> readHeard(const QString& file);
// The events from `from` on, one line() each, for a failure message or the run's record.
std::string transcript(const QList<HeardEvent>& heard, qsizetype from = 0);

// What a reader counting every event (ClientRun::setScreenReaderQueueLimit) found the client sent: one line
// per event as it arrived ("StateChanged showing 1 <path>", "ChildrenChanged add 3 <path>"), and how many the
// reader dropped unread under the flood.
struct SentEvents {
  QStringList events;
  qsizetype dropped = 0;
  // The kinds sent most often from `from` on, with how many ("StateChanged showing 1 ×212"), for a failure
  // message.
  std::string tally(qsizetype from = 0) const;
};
SentEvents readSent(const QString& file);
