// DocumentConsentItem: one legal document of a documents card: its title (shown as a link), the current
// consent, the change callback and an optional note ("already signed") and key.
//
//   DocumentConsentItem{.title = u"Privacy policy"_s, .consented = accepted_,
//                       .onChanged = [this](bool v) { setAccepted(v); }, .onTitleTap = [this] { openPolicy();
//                       }};
//
// A plain value. A screen that must not let consent change (a signed document, a submission under way)
// passes an onChanged that ignores the call.
#pragma once

#include <QtCore/QString>

#include <functional>
#include <optional>

namespace halvoren {

struct DocumentConsentItem {
  QString title;
  bool consented = false;
  std::function<void(bool)> onChanged;
  std::optional<QString> note;
  // Empty: the title is not a link.
  std::function<void()> onTitleTap;
  std::optional<QString> key;
};

}  // namespace halvoren
