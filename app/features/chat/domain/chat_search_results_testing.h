// stripHighlightMarkers with a count of the headline's characters it reads, so that a test can tell a
// reading in one pass from one that goes back over the text, whatever the machine's speed.
//
//   qsizetype visited = 0;
//   stripHighlightMarkersCounting(QString(200000, u'&'), visited);   // visited stays within a few per character
//
// Pure; any thread.
#pragma once

#include <QtCore/QString>

namespace halvoren {

QString stripHighlightMarkersCounting(const QString& headline, qsizetype& visited);

}  // namespace halvoren
