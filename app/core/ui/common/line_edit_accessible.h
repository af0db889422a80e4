// What a screen reader reads of a single-line field (a QLineEdit, the editor of every kit field of one line):
// its text, caret and selection, and its text as one run of plain characters. Qt's own interface for the line
// edit tells each character's run of attributes as ending where it starts; a reader that joins the runs of a
// line to speak it (Orca) then reads the line up to its last character and drops that one: "Dem selected"
// for a field holding "Demo". An obscured field (a password) tells its bullets, never its text.
//
// installKitAccessibility() installs it for every line edit of the application. UI thread only.
#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace halvoren {

// The interface of `object` when it is a line edit; null otherwise (Qt's factories are asked then).
QAccessibleInterface* lineEditAccessibleFactory(const QString& className, QObject* object);

// The run of attributes of a plain text of `characterCount` characters, as an interface's attributes()
// tells it: the whole text, whatever offset is asked (a wheel's value read as a text tells it so too).
void plainTextRun(int characterCount, int* startOffset, int* endOffset);

}  // namespace halvoren
