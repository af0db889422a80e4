// What a link card opens: the preview in a message comes from its sender, so the card opens only a web
// address (http or https, with a host) and shows the host it opens, whatever title or site name it carries.
//
//   linkCardTargetOf(u"https://evil.example@bank.example/login"_s);   // {url, host "bank.example"}
//   linkCardTargetOf(u"mailto:a@b.com?attach=/etc/passwd"_s);         // none: the card opens nothing
//
// Pure; any thread.
#pragma once

#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct LinkCardTarget {
  QString url;   // encoded in full, for "link:" taps
  QString host;  // as it is shown (shownHostOf): its ASCII form where its letters could pass for others
  bool operator==(const LinkCardTarget&) const = default;
};

std::optional<LinkCardTarget> linkCardTargetOf(const QString& url);

}  // namespace halvoren
