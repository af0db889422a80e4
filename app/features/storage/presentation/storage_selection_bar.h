// StorageSelectionBar: the bar under the stored file list while files are checked: a hairline on top, the
// hint that only loaded files are checked (while more pages exist), and the primary button that deletes
// the checked files, labelled with their count and size. While a deletion runs the button shows its
// loading state and takes no taps.
//
//   auto* bar = new StorageSelectionBar(this);
//   bar->setContent(u"Delete 3 · 1.5 MB"_s, /*partlyLoaded=*/true, /*deleting=*/false);
//   bar->setOnDelete([this] { confirmDelete(); });
//
// Keys: "storage-selection-bar", "storage-selection-hint", "storage-delete-selected". UI thread only.
#pragma once

#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

class KitLabel;
class PrimaryButton;

class StorageSelectionBar : public QWidget {
  Q_OBJECT

 public:
  explicit StorageSelectionBar(QWidget* parent = nullptr);

  void setContent(const QString& deleteLabel, bool partlyLoaded, bool deleting);
  void setOnDelete(std::function<void()> onDelete);

  PrimaryButton* deleteButton() const { return button_; }
  KitLabel* hint() const { return hint_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void syncButton();

  KitLabel* hint_;
  PrimaryButton* button_;
  std::function<void()> onDelete_;
  bool deleting_ = false;
};

}  // namespace halvoren
