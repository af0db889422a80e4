// WorkspaceBrandBar: a pill with the active workspace's logo and name that opens the workspace switcher; for
// users of more than one workspace (with one workspace or none, or before the list and the active entry are
// known, it takes no room and draws nothing).
//
//   layout->addWidget(new WorkspaceBrandBar(container, this));
//
// One button for assistive technology ("Spaces"); key "workspace-brand-bar". UI thread only; the container
// outlives the bar.
#pragma once

#include "app/core/ui/common/tap_target.h"

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

namespace halvoren {

class HalvorenAvatar;

class WorkspaceBrandBar : public TapTarget {
  Q_OBJECT

 public:
  explicit WorkspaceBrandBar(foundation::ProviderContainer& container, QWidget* parent = nullptr);

  // Whether the pill is drawn; the name on it.
  bool isShown() const { return shown_; }
  const QString& name() const { return name_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void restate();

  foundation::ConsumerScope scope_;
  bool shown_ = false;
  QString name_;
  HalvorenAvatar* avatar_;
};

}  // namespace halvoren
