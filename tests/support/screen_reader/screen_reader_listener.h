// ScreenReaderListener: what a screen reader hears of the applications on the accessibility bus. It turns
// screen reading on (org.a11y.Status on the session bus, which starts at-spi-bus-launcher), joins the
// accessibility bus, asks the registry for the events a reader follows and writes one line per event to a
// file, in the order they came:
//
//   focus<TAB>push button<TAB>OK<TAB><description><TAB>alert<TAB>Service times<TAB>We meet at ten
//
// the event (focus, active-descendant, window), the role (as the application's bridge names it), name and
// description of its source, then those of the nearest dialog or alert the source lies in (by its AT-SPI
// role, "dialog" or "alert"; empty when none), each with tabs and line breaks made spaces. The source is asked at once, while the event is fresh. One thread, with an event loop.
#pragma once

#include <QtCore/QFile>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtDBus/QDBusConnection>

#include <optional>

class QDBusMessage;

class ScreenReaderListener : public QObject {
  Q_OBJECT

 public:
  explicit ScreenReaderListener(QString heardFile);

  // Turns screen reading on, joins the accessibility bus, registers the events and creates the file (which
  // tells a waiting starter that applications started now are heard); false with `error` when a step failed.
  bool start(QString* error);

 private slots:
  void onObjectEvent(const QDBusMessage& message);
  void onWindowEvent(const QDBusMessage& message);

 private:
  struct Node {
    QString role;
    QString name;
    QString description;
  };
  Node node(const QString& service, const QString& path) const;
  // The nearest node above `path` read as a dialog or an alert; none when there is none.
  std::optional<Node> dialogAbove(const QString& service, const QString& path) const;
  void record(const QString& event, const QDBusMessage& message);

  QString heardFile_;
  QFile file_;
  std::optional<QDBusConnection> bus_;
};
