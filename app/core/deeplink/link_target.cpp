#include "app/core/deeplink/link_target.h"

#include "app/core/deeplink/halvoren_link.h"

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

struct RouteOf {
  QString operator()(const HandleDeepLink& l) const { return u"/h/"_s + l.handle; }
  QString operator()(const InviteDeepLink& l) const { return u"/i/"_s + l.token; }
  QString operator()(const WorkspaceInviteDeepLink& l) const { return u"/invite/"_s + l.token; }
  QString operator()(const JoinDeepLink& l) const { return u"/c/"_s + l.slug + u"/join"_s; }
  QString operator()(const SongSetDeepLink& l) const {
    return u"/c/"_s + l.slug + u"/sets/"_s + QString::number(l.setId);
  }
  QString operator()(const ScanDeepLink& l) const { return u"/contacts/scan-join/"_s + l.token; }
  QString operator()(const PublicEventDeepLink& l) const {
    return u"/c/"_s + l.slug + u"/event/"_s + l.eventSlug;
  }
};

}  // namespace

QString halvorenLinkRoute(const HalvorenDeepLink& link) { return std::visit(RouteOf{}, link); }

std::optional<QString> halvorenLinkTarget(const std::optional<QString>& text) {
  const auto link = parseHalvorenDeepLink(text);
  if (!link) return std::nullopt;
  return halvorenLinkRoute(*link);
}

std::optional<QString> halvorenLinkTargetFromInput(const QString& text) {
  return halvorenLinkTarget(normalizeHalvorenLinkInput(text));
}

}  // namespace halvoren
