// ShowcaseActionRow: a one-row card of a church's public page (visit, small groups, ask the ministers, a form,
// a course): an accent icon tile, a title of up to two lines, a secondary subtitle of up to two lines, an
// optional status chip under it, an optional trailing view and a chevron. A tap (or Enter) runs `onTap`.
//
//   auto* row = new ShowcaseActionRow(Icons::question, s.askTitle(), s.askSubtitle(), [this] { ask(); }, this);
//   row->setObjectName(u"showcase-ask"_s);
//   row->setChip(new HalvorenStatusChip(s.open(), StatusChipTone::accent, row));
//   row->setTrailing(badge);
//
// UI thread only. Owns the chip and trailing views it is given.
#pragma once

#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

class HalvorenFormCard;
class HalvorenFormRow;
class KitLabel;

class ShowcaseActionRow : public QWidget {
  Q_OBJECT

 public:
  ShowcaseActionRow(char32_t icon, const QString& title, const QString& subtitle, std::function<void()> onTap,
                    QWidget* parent = nullptr);

  // Shown 4 pixels under the subtitle; replaces an earlier one, nullptr removes it.
  void setChip(QWidget* chip);
  // Shown at the end of the row, before the chevron; replaces an earlier one, nullptr removes it.
  void setTrailing(QWidget* trailing);

  QString title() const;
  QString subtitle() const;
  QWidget* chip() const { return chip_; }
  QWidget* trailing() const { return trailing_; }
  HalvorenFormRow* row() const { return row_; }

 private:
  HalvorenFormCard* card_ = nullptr;
  HalvorenFormRow* row_ = nullptr;
  QWidget* texts_ = nullptr;
  KitLabel* title_ = nullptr;
  KitLabel* subtitle_ = nullptr;
  QWidget* chip_ = nullptr;
  QWidget* chipHolder_ = nullptr;
  QWidget* trailing_ = nullptr;
};

}  // namespace halvoren
