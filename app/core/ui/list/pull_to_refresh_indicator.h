// PullToRefreshIndicator: the round badge that PullToRefresh pulls out: an arc that grows with the pull
// (fully drawn once a release would refresh) and turns while the refresh runs. Stroke 2.5 in the accent
// colour on a raised disc. Key "pull-to-refresh-indicator".
//
//   indicator->setProgress(pull / PullToRefresh::kThreshold);
//   indicator->setRefreshing(true);               // turns on the widget's clock until set back
//
// UI thread only; PullToRefresh places and shows it.
#pragma once

#include "foundation/async/timer.h"

#include <QtWidgets/QWidget>

namespace halvoren {

class PullToRefreshIndicator : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kSize = 40;
  static constexpr double kStrokeWidth = 2.5;

  explicit PullToRefreshIndicator(QWidget* parent = nullptr);

  void setProgress(double progress);
  void setRefreshing(bool refreshing);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void syncTicker();

  double progress_ = 0;
  bool refreshing_ = false;
  foundation::Timer ticker_;
};

}  // namespace halvoren
