// HalvorenDeepLink: a recognised link of the product's public web host, one of six kinds.
//
// Produced by parseHalvorenDeepLink (halvoren_link.h) and turned into a route location by halvorenLinkRoute
// (link_target.h). Every field has already passed the link patterns, so it is safe to put into a location.
//
//   if (auto link = parseHalvorenDeepLink(u"https://halvoren.app/grace/sets/42"_s)) {
//     if (auto* set = std::get_if<SongSetDeepLink>(&*link)) open(set->slug, set->setId);
//   }
//
// Plain values; copy freely, any thread.
#pragma once

#include <QtCore/QString>

#include <variant>

namespace halvoren {

// A user's or a church's page: "/" + handle.
struct HandleDeepLink {
  QString handle;
  bool operator==(const HandleDeepLink&) const = default;
};

// A chat invite: "/i/" + token.
struct InviteDeepLink {
  QString token;
  bool operator==(const InviteDeepLink&) const = default;
};

// A workspace invite: "/invite/" + token.
struct WorkspaceInviteDeepLink {
  QString token;
  bool operator==(const WorkspaceInviteDeepLink&) const = default;
};

// Joining a church: "/" + slug + "/join".
struct JoinDeepLink {
  QString slug;
  bool operator==(const JoinDeepLink&) const = default;
};

// A church's song set: "/" + slug + "/sets/" + set id (at least 1).
struct SongSetDeepLink {
  QString slug;
  qint64 setId = 0;
  bool operator==(const SongSetDeepLink&) const = default;
};

// An event's public page: "/" + church slug + "/event/" + event slug.
struct PublicEventDeepLink {
  QString slug;
  QString eventSlug;
  bool operator==(const PublicEventDeepLink&) const = default;
};

// A contact QR code: any path with the fragment "#k=" + token.
struct ScanDeepLink {
  QString token;
  bool operator==(const ScanDeepLink&) const = default;
};

using HalvorenDeepLink = std::variant<HandleDeepLink, InviteDeepLink, WorkspaceInviteDeepLink, JoinDeepLink,
                                      SongSetDeepLink, ScanDeepLink, PublicEventDeepLink>;

}  // namespace halvoren
