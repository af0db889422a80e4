// What a screen reader is told without asking, away from the keyboard. A kit control read as an alert or a
// notification, or one that is a live region (AccessibleControl), is announced each time it shows (a banner,
// a form's error, a toast): one watcher of the application does it for every such control, so that none can
// forget it. A change the member did not make and no control shows (a message arriving in the chat that is
// read) is said through announceAccessibly().
//
//   announceAccessibly(messageList, u"Anna: See you at six"_s);
//
// UI thread only.
#pragma once

class QObject;
class QString;
class QWidget;

namespace halvoren {

// Whether `control` is announced when it shows.
bool accessibleAnnouncedWhenShown(const QObject* control);

// Says `text` once, politely, without moving the keyboard: through a notification kept in `source`'s window
// ("kit-live-announcer"), named the text, that shows anew. Nothing while the window is hidden.
void announceAccessibly(QWidget* source, const QString& text);

}  // namespace halvoren
