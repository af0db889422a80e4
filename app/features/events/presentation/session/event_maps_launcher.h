// EventMapsLauncher: opens a place (a hall's address, an event's venue) in the outside map service, and
// openEventMaps, the one entry point of the screens: it opens one map for a double tap and shows
// "Couldn't open maps" when nothing opened.
//
//   foundation::spawn(openEventMaps(this, container, location.offsiteAddress().value()), u"[Maps]"_s);
//
// The link is the map service's search page for the trimmed text; it leaves the client only as an http or
// https address. UI thread only.
#pragma once

#include "foundation/async/task.h"
#include "foundation/di/provider.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <functional>
#include <memory>

class QWidget;

namespace halvoren {

// The map service's search link for `text` (trimmed) on `origin`: "https://yandex.ru/maps/?text=…".
QUrl mapsUriFor(const QUrl& origin, const QString& text);

class EventMapsLauncher {
 public:
  using OpenLink = std::function<bool(const QUrl&)>;
  EventMapsLauncher(QUrl origin, OpenLink openLink)
      : origin_(std::move(origin)), openLink_(std::move(openLink)) {}

  // True when the map opened; false when the link was refused or opening threw.
  bool open(const QString& text) const;

 private:
  QUrl origin_;
  OpenLink openLink_;
};

extern const foundation::Provider<std::shared_ptr<const EventMapsLauncher>> eventMapsLauncherProvider;

// Whether an opening is running now (shared by every screen of the process).
bool eventMapsOpening();

QCoro::Task<> openEventMaps(QPointer<QWidget> context, foundation::ProviderContainer* container,
                            QString text);

}  // namespace halvoren
