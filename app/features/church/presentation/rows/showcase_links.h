// Opening a link that a church's public page got from the server (the greeting video, a course's or the
// visit page's links) outside the app. Only an absolute http or https address with a host leaves the app;
// anything else (javascript:, file:, mailto:, a custom scheme, a relative or malformed link) is refused
// without reaching the system, and the answer is false so that the caller can say it cannot be opened.
//
//   if (!openShowcaseLink(scope_.container(), video.url)) showCannotOpen();
//
// UI thread only.
#pragma once

#include <QtCore/QString>

namespace halvoren {

namespace foundation {
class ProviderContainer;
}

// True when the system opened the link.
bool openShowcaseLink(foundation::ProviderContainer& container, const QString& link);

}  // namespace halvoren
