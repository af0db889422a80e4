// HalvorenAvatarPicker: the large avatar of forms that let the user choose and upload a picture (96 × 96):
// the chosen picture, or initials on the accent colour; while uploading, a veil with a progress ring.
//
//   auto* picker = new HalvorenAvatarPicker(u"AP"_s, this);
//   picker->setImage(picked);
//   picker->setStatus(AvatarPickerStatus::uploading);
//   picker->setProgress(0.4);
//   picker->setOnTap([this] { choosePhoto(); });
//
// The whole square takes taps; its accessible name follows the status. UI thread only.
#pragma once

#include "app/core/ui/common/tap_target.h"

#include <QtGui/QImage>

#include <optional>

namespace halvoren {

enum class AvatarPickerStatus { empty, picked, uploading, failed };

class HalvorenAvatarPicker : public TapTarget {
  Q_OBJECT

 public:
  static constexpr int kSize = 96;

  explicit HalvorenAvatarPicker(QString initials, QWidget* parent = nullptr);

  void setInitials(const QString& initials);
  void setImage(std::optional<QImage> image);
  void setProgress(double progress);
  void setStatus(AvatarPickerStatus status);
  AvatarPickerStatus status() const { return status_; }

  QSize sizeHint() const override { return QSize(kSize, kSize); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void callbacksChanged() override;

 private:
  void updateAccessibleName();

  QString initials_;
  std::optional<QImage> image_;
  double progress_ = 0;
  AvatarPickerStatus status_ = AvatarPickerStatus::empty;
};

}  // namespace halvoren
