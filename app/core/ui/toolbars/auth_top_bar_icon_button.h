// AuthTopBarIconButton: a neutral round top-bar button with an icon (end actions of AuthTopBar and
// HalvorenAppBar). Without a callback its icon is drawn at 40 % and it ignores taps.
//
//   auto* share = new AuthTopBarIconButton(Icons::copy, u"Copy link"_s, this);
//   share->setOnTap([this] { copyLink(); });
//
// UI thread only.
#pragma once

#include "app/core/ui/toolbars/round_button.h"

namespace halvoren {

class AuthTopBarIconButton : public RoundButton {
  Q_OBJECT

 public:
  AuthTopBarIconButton(char32_t icon, QString label, QWidget* parent = nullptr);

 protected:
  QColor fillColor() const override;
  QColor iconColor() const override;
};

}  // namespace halvoren
