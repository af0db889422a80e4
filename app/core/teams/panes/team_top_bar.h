// TeamTopBar: the top bar of a team list (groups, ministries) with its "+" create button at the trailing end,
// shown only while the bar has a create action (the viewer may create). The feature's bar derives from it and
// names the button's label; its object name is "<key>-create-button".
//
//   bar->setOnCreate(canCreate ? std::function<void()>([this] { openCreate(); }) : nullptr);
//   bar->createButton();      // null without a create action
//
// UI thread only; owns its button.
#pragma once

#include "app/core/ui/glass/glass_icon_button.h"
#include "app/core/ui/toolbars/halvoren_top_bar.h"

#include <QtCore/QPointer>

#include <functional>

namespace halvoren {

class TeamTopBar : public HalvorenTopBar {
  Q_OBJECT

 public:
  // `key`: "groups", "ministries".
  TeamTopBar(QString title, QString key, QWidget* parent);

  // None: no create button.
  void setOnCreate(std::function<void()> onCreate);
  GlassIconButton* createButton() const { return create_; }

 protected:
  // The create button's label (its tooltip and accessible name).
  virtual QString createLabel() const = 0;

 private:
  QString key_;
  QPointer<GlassIconButton> create_;
};

}  // namespace halvoren
