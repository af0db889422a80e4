#include "app/core/responsive/layout_breakpoints.h"

#include <QtCore/QEvent>
#include <QtCore/QSet>
#include <QtWidgets/QWidget>

#include <algorithm>

namespace halvoren {

namespace {

// The path of a location: query and fragment dropped.
QString pathOf(const QString& location) {
  qsizetype end = location.size();
  for (QChar stop : {QLatin1Char('?'), QLatin1Char('#')}) {
    const qsizetype at = location.indexOf(stop);
    if (at >= 0) end = std::min(end, at);
  }
  return location.left(end);
}

const QSet<QString>& fullBleedPaths() {
  static const QSet<QString> paths = {
      QStringLiteral("/home"),
      QStringLiteral("/idea"),
      QStringLiteral("/auth/phone"),
      QStringLiteral("/auth/otp"),
      QStringLiteral("/auth/service-login"),
      QStringLiteral("/profile-setup"),
      QStringLiteral("/onboarding/path"),
      QStringLiteral("/onboarding/create-space-info"),
      QStringLiteral("/registration/outcome"),
      QStringLiteral("/contact-intro"),
      QStringLiteral("/market"),
      QStringLiteral("/splash"),
      QStringLiteral("/maintenance"),
      QStringLiteral("/contacts/scan"),
      QStringLiteral("/settings/qr"),
      QStringLiteral("/settings/edit"),
      QStringLiteral("/settings/username"),
      QStringLiteral("/settings/bio"),
      QStringLiteral("/idea/submit"),
      QStringLiteral("/contacts/create"),
      QStringLiteral("/contacts/edit"),
      QStringLiteral("/channel/create"),
      QStringLiteral("/group/create"),
      QStringLiteral("/groups/create"),
      QStringLiteral("/ministries/create"),
  };
  return paths;
}

bool isFullBleedChatPath(const QString& path) {
  const QStringList rest = path.mid(QStringLiteral("/chat/").size()).split(QLatin1Char('/'));
  switch (rest.size()) {
    case 1:
      return true;
    case 2:
      return rest[1] == QLatin1String("gallery") || rest[1] == QLatin1String("file");
    case 3:
      return rest[1] == QLatin1String("info") && rest[2] == QLatin1String("add");
    default:
      return false;
  }
}

}  // namespace

bool isTabletLayout(QSizeF window) {
  // Written so that NaN compares false.
  return std::min(window.width(), window.height()) >= kTabletShortestSide;
}

bool isTwoPaneLayout(QSizeF window) { return isTabletLayout(window) && window.width() >= kTwoPaneMinWidth; }

bool isTabletLayout(const QWidget* widget) { return isTabletLayout(QSizeF(widget->window()->size())); }

bool isTwoPaneLayout(const QWidget* widget) { return isTwoPaneLayout(QSizeF(widget->window()->size())); }

int contentMaxWidthFor(const QString& location) {
  const QString path = pathOf(location);
  if (path.startsWith(QLatin1String("/c/"))) return 720;
  if (path == QLatin1String("/idea") || path.startsWith(QLatin1String("/idea/"))) return 880;
  return 600;
}

bool isFullBleedLocation(const QString& location) {
  const QString path = pathOf(location);
  if (fullBleedPaths().contains(path)) return true;
  if ((path.startsWith(QLatin1String("/groups/")) || path.startsWith(QLatin1String("/ministries/"))) &&
      path.endsWith(QLatin1String("/edit"))) {
    return true;
  }
  if (path.startsWith(QLatin1String("/contacts/scan-join/"))) return true;
  if (path.startsWith(QLatin1String("/c/")) && path.endsWith(QLatin1String("/join"))) return true;
  if (path.startsWith(QLatin1String("/chat/"))) return isFullBleedChatPath(path);
  return false;
}

void layoutCentredColumn(QWidget* host, QWidget* child, int maxWidth) {
  if (!isTabletLayout(host)) {
    child->setGeometry(host->rect());
    return;
  }
  const int w = std::min(host->width(), maxWidth);
  child->setGeometry((host->width() - w) / 2, 0, w, host->height());
}

bool isRelayoutEvent(const QEvent* event) {
  return event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest;
}

}  // namespace halvoren
