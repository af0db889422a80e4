// RecorderControl: another process's RecordingNotificationServer, reached on the bus at `address` through its
// org.halvoren.test.NotificationRecorder interface: what it recorded, and the user's clicks and dismissals.
//
//   RecorderControl recorder(address);                 // the client's private session bus
//   foundation::Json shown = recorder.recorded();     // [{id, summary, body, actions, …}]
//   recorder.invoke(shown[0]["id"], u"default"_s, u"token"_s);
//
// Blocking calls (at most 5 s each). One thread; the connection closes with the object.
#pragma once

#include "foundation/json/json.h"

#include <QtCore/QString>

namespace halvoren::testing {

class RecorderControl {
 public:
  explicit RecorderControl(const QString& address);
  ~RecorderControl();
  RecorderControl(const RecorderControl&) = delete;
  RecorderControl& operator=(const RecorderControl&) = delete;

  // The records; an empty array when the server does not answer.
  foundation::Json recorded() const;
  bool invoke(uint id, const QString& action, const QString& token) const;
  bool dismiss(uint id) const;

 private:
  QString name_;
};

}  // namespace halvoren::testing
