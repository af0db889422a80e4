// UpdateAvailableBanner: the card that announces a newer version on the workspace's home page, with a close
// glyph ("update-banner-dismiss") and a full-width button ("update-banner-update"): "Update", or "Open the
// download page" for a copy that cannot update itself here, or for a release that did not come up here (whose
// banner says that instead of the version, right after).
//
//   auto* banner = new UpdateAvailableBanner(release.version, [this] { openUpdates(); }, [this] { dismiss();
//   });
//
// Presents only; the page decides when it shows. UI thread only.
#pragma once

#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

// toldDidNotStart: the update this start follows did not come up; the banner says so, with the download page.
enum class UpdateBannerAction { update, openDownloadPage, toldDidNotStart };

class KitLabel;
class PrimaryButton;
class TapTarget;

class UpdateAvailableBanner : public QWidget {
  Q_OBJECT

 public:
  UpdateAvailableBanner(QString version, std::function<void()> onUpdate, std::function<void()> onDismiss,
                        QWidget* parent = nullptr, UpdateBannerAction action = UpdateBannerAction::update);

  QString version() const { return version_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void applyTexts();

  QString version_;
  UpdateBannerAction action_;
  KitLabel* title_;
  TapTarget* dismiss_;
  PrimaryButton* update_;
};

}  // namespace halvoren
