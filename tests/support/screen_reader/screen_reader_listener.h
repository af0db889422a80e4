// ScreenReaderListener: what a screen reader hears of the applications on the accessibility bus. It turns
// screen reading on (org.a11y.Status on the session bus, which starts at-spi-bus-launcher), joins the
// accessibility bus, asks the registry for the events a reader follows and writes one line per event to a
// file, in the order they came:
//
//   focus<TAB>push button<TAB>OK<TAB><description><TAB><value><TAB>alert<TAB>Service times<TAB>We meet at ten
//
// the event (focus — not again for the control the reader already has, as a full reader says nothing then —,
// active-descendant, window, value when a spin box's value changes, caret when a
// field's caret or selection moves, showing when an alert or a notification shows, announcement when a live
// region's name changes, checked or unchecked when a switch flips, selected or unselected when a tab is chosen or left,
// child-added or child-removed when a list's rows come or go), the role (as
// the application's bridge names it), name, description and value of its source (the value as a reader
// says it: its text where it has one, else its number), then those of the nearest dialog or alert the source
// lies in (by its AT-SPI role, "dialog" or "alert"; empty when none), each with tabs and line breaks made
// spaces (a panel that takes the focus has in place of its description what a full reader says after its
// name: the texts inside it that label nothing, of three words or more each); a child-added or
// child-removed line leaves the dialog's three fields empty and ends with the role and
// name of the child added (empty for one removed); a focus line that entered named panels (a screen, its
// page) ends, after two empty fields, with what a reader says of them before the control: each one's name
// and its texts as above (a full reader says no panel's description), outermost first, joined by " | ". The source is asked at
// once, while the event is fresh.
//
// Given a `sentFile`, it also writes there every event the applications sent, as it arrives ("StateChanged
// showing 1 /org/a11y/atspi/accessible/…"), and registers for all of them as a full reader does, so that a test
// counts what one action sent. Given a `queueLimit`, it reads as a full reader under a flood: every event waits
// in a queue and is taken in turn, each asking its source for its role (an answer that comes only once the
// application's busy turn is over); whenever more than `queueLimit` wait, all of them but the focus are
// dropped unread (a line "# dropped N" in the sent file). One thread, with an event loop.
#pragma once

#include <QtCore/QFile>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusMessage>

#include <optional>

class ScreenReaderListener : public QObject {
  Q_OBJECT

 public:
  struct Options {
    QString heardFile;
    QString sentFile;    // none when empty
    int queueLimit = 0;  // 0: every event is read at once, however many come
  };
  explicit ScreenReaderListener(Options options);

  // Turns screen reading on, joins the accessibility bus, registers the events and creates the file (which
  // tells a waiting starter that applications started now are heard); false with `error` when a step failed.
  bool start(QString* error);

 private slots:
  void onObjectEvent(const QDBusMessage& message);
  void onWindowEvent(const QDBusMessage& message);
  void onFocusEvent(const QDBusMessage& message);

 private:
  struct Node {
    QString role;
    QString name;
    QString description;
    QString value;
  };
  // What a reader says as the node's value: its text (a spin box's label), else its number; empty for none.
  QString valueOf(const QString& service, const QString& path) const;
  // The part of a field's `text` a full reader speaks as its line.
  QString spokenLine(const QString& service, const QString& path, const QString& text) const;
  Node node(const QString& service, const QString& path) const;
  // Whether the node is a live region (its bridge marks it active).
  bool isLive(const QString& service, const QString& path) const;
  // What a reader says of a panel after its name: the texts of the labels inside it that show, in tree
  // order, each once, of three words or more, that have no relation, lie in no table, tree, menu, list box,
  // scroll pane, split pane or combo box and neither repeat its name or their parent's nor lie in its name;
  // empty when there is none.
  // The children of `path` that belong to the same application, in tree order.
  QStringList childPaths(const QString& service, const QString& path) const;
  QString panelTexts(const QString& service, const QString& path, const QString& panelName) const;
  // Whether a reader passes the panel by as mere layout as the focus enters it, saying nothing of it.
  bool isLayoutOnly(const QString& service, const QString& panel, const QString& name) const;
  // The panels above `path`, outermost first.
  QStringList panelsAbove(const QString& service, const QString& path) const;
  // What a reader says of the named panels the focus at `path` entered (those not around the focus before
  // it), as it says them before the focused control: "Name — texts" each, outermost first, joined by " | ".
  QString enteredPanels(const QString& service, const QString& path);
  // The nearest node above `path` read as a dialog or an alert; none when there is none.
  std::optional<Node> dialogAbove(const QString& service, const QString& path) const;
  // `withDialog`: whether to look for the dialog or alert the source lies in (not for the flood of caret
  // moves).
  void record(const QString& event, const QDBusMessage& message, bool withDialog = true);
  // A children-changed event: the list (its named one where Qt's viewport stands between), no dialog, then
  // the child's role and name.
  void recordChild(const QString& event, const QDBusMessage& message);

  void objectEvent(const QDBusMessage& message);
  void windowEvent(const QDBusMessage& message);
  // Writes the event to the sent file, then reads it at once or queues it.
  void arrived(const QDBusMessage& message);
  void readNextQueued();
  static bool isFocus(const QDBusMessage& message);

  Options options_;
  QFile file_;
  QFile sentFile_;
  QList<QDBusMessage> queue_;
  bool reading_ = false;
  std::optional<QDBusConnection> bus_;
  // The panels around the focus heard last.
  QSet<QString> enteredBefore_;
  // The service and path of the focus heard last; empty once a window or a list's row took the reader.
  QString lastFocus_;
};
