// The rows a session's sign-up block shows instead of its buttons once the member is signed up or the
// session is over: "You're signed up" ("session-registered-status"), "You attended" ("session-attended-status")
// and "Missed" with its explanation ("session-missed-status"), each centred under its icon colour.
//
//   block->addWidget(new SessionRegisteredStatusRow(block));
//   block->addWidget(new SessionTerminalStatusRow(SessionTerminalStatus::missed, block));
//
// UI thread only.
#pragma once

#include <QtCore/QString>
#include <QtWidgets/QWidget>

namespace halvoren {

enum class SessionTerminalStatus { attended, missed };
// "_TerminalStatus.attended" and "_TerminalStatus.missed": the wording the records' text forms use.
QString toString(SessionTerminalStatus status);

class SessionRegisteredStatusRow : public QWidget {
  Q_OBJECT

 public:
  explicit SessionRegisteredStatusRow(QWidget* parent = nullptr);
};

class SessionTerminalStatusRow : public QWidget {
  Q_OBJECT

 public:
  SessionTerminalStatusRow(SessionTerminalStatus status, QWidget* parent = nullptr);
};

}  // namespace halvoren
