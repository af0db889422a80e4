// The language a widget's texts are shown in, for what is formatted beside them (dates, numbers, the
// language asked of the server): "en" or "ru", the window's locale as the texts' accessors
// (<Topic>Strings::of) read it, English for a widget outside the client's windows.
//
//   const SkeletonDateFormat dates(u"yMMMd"_s, textsLocaleName(this));
//
// Throws foundation::StateError for a null widget. UI thread only.
#pragma once

#include <QtCore/QString>

class QWidget;

namespace halvoren {

QString textsLocaleName(const QWidget* widget);

}  // namespace halvoren
