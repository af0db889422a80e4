#include "app/core/navigation/app_routes.h"

#include <QtCore/QStringList>

using namespace Qt::StringLiterals;

namespace halvoren {

namespace {

const QString kMaintenance = u"/maintenance"_s;
const QString kAnnouncements = u"/announcements"_s;

bool isOneOf(const QString& location, std::initializer_list<QStringView> options) {
  for (QStringView option : options) {
    if (location == option) return true;
  }
  return false;
}

bool isEntryLocation(const QString& location) {
  return isOneOf(location, {u"/splash", u"/auth/phone", u"/auth/otp", u"/home"});
}

}  // namespace

std::optional<QString> AppRoutes::globalRedirect(bool maintenanceActive, bool announcementsPending,
                                                 SessionKind session, const QString& location,
                                                 std::optional<qint64> keyEventId, bool keyEventWentHome,
                                                 const std::optional<QString>& pendingInviteToken) {
  if (maintenanceActive) return maintenanceRedirect(true, session, location, pendingInviteToken);
  if (announcementsPending && announcementGateApplies(session, location)) {
    if (location == kAnnouncements) return std::nullopt;
    return kAnnouncements;
  }
  if (keyEventId && !keyEventWentHome && location == u"/home" && session == SessionKind::Authenticated) {
    return eventPagePath(*keyEventId);
  }
  if (location != kAnnouncements) return maintenanceRedirect(false, session, location, pendingInviteToken);
  return landingFor(session, pendingInviteToken);
}

std::optional<QString> AppRoutes::maintenanceRedirect(bool maintenanceActive, SessionKind session,
                                                      const QString& location,
                                                      const std::optional<QString>& pendingInviteToken) {
  if (maintenanceActive) {
    if (location == kMaintenance) return std::nullopt;
    return kMaintenance;
  }
  if (location == kMaintenance) return landingFor(session, pendingInviteToken);
  return redirectForAuthState(session, location, pendingInviteToken);
}

QString AppRoutes::landingFor(SessionKind session, const std::optional<QString>& pendingInviteToken) {
  switch (session) {
    case SessionKind::Authenticated:
      return u"/home"_s;
    case SessionKind::AuthenticatedNoWorkspace:
      return pendingInviteToken ? u"/onboarding/invitations"_s : u"/onboarding/path"_s;
    case SessionKind::AuthSessionResolving:
      return u"/splash"_s;
    case SessionKind::Unauthenticated:
      return u"/market"_s;
  }
  return u"/market"_s;
}

std::optional<QString> AppRoutes::redirectForAuthState(SessionKind session, const QString& location,
                                                       const std::optional<QString>& pendingInviteToken) {
  switch (session) {
    case SessionKind::Authenticated:
      if (isAuthFlow(location) || isOnboarding(location)) return u"/home"_s;
      return std::nullopt;
    case SessionKind::AuthenticatedNoWorkspace:
      return noWorkspaceTarget(location, pendingInviteToken);
    case SessionKind::AuthSessionResolving:
      if (location == u"/splash") return std::nullopt;
      return u"/splash"_s;
    case SessionKind::Unauthenticated:
      if (isPublic(location)) return std::nullopt;
      return u"/market"_s;
  }
  return std::nullopt;
}

bool AppRoutes::announcementGateApplies(SessionKind session, const QString& location) {
  if (session != SessionKind::Authenticated && session != SessionKind::AuthenticatedNoWorkspace) return false;
  // The sign-up's last two steps (the profile, then the outcome of the church join it carried) come before the
  // announcements: sent to them from the outcome page, the member would never learn what became of the join.
  if (isOneOf(location, {u"/maintenance", u"/splash", u"/profile-setup", u"/registration/outcome"}))
    return false;
  return !isAuthFlow(location) && !isOnboarding(location) && !isPublic(location);
}

std::optional<QString> AppRoutes::noWorkspaceTarget(const QString& location,
                                                    const std::optional<QString>& pendingInviteToken) {
  if (!pendingInviteToken) {
    if (isEntryLocation(location)) return u"/onboarding/path"_s;
    return std::nullopt;
  }
  if (location == u"/onboarding/invitations" || location.startsWith(u"/invite/")) return std::nullopt;
  if (isEntryLocation(location)) return u"/onboarding/invitations"_s;
  return std::nullopt;
}

bool AppRoutes::isPublic(const QString& location) {
  static const QStringList roots = {
      u"/splash"_s,
      u"/market"_s,
      u"/auth"_s,
      u"/legal"_s,
      u"/profile-setup"_s,
      u"/avatar-viewer"_s,
      u"/u"_s,
      u"/c"_s,
      u"/h"_s,
      u"/i"_s,
      u"/invite"_s,
      u"/contacts/scan"_s,
      u"/contacts/scan-join"_s,
      u"/onboarding/create-space-info"_s,
  };
  for (const QString& root : roots) {
    if (location == root) return true;
    if (location.size() > root.size() && location.startsWith(root) && location[root.size()] == u'/')
      return true;
  }
  return false;
}

bool AppRoutes::isAuthFlow(const QString& location) {
  return isOneOf(location, {u"/splash", u"/auth/phone", u"/auth/otp", u"/auth/service-login",
                            u"/auth/password-login", u"/auth/password-reset/wait",
                            u"/auth/password-reset/confirm", u"/auth/restore", u"/profile-setup"});
}

bool AppRoutes::isOnboarding(const QString& location) {
  return location == u"/onboarding" || location.startsWith(u"/onboarding/");
}

}  // namespace halvoren
