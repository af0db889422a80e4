// HalvorenChoicePills: pick one value, or toggle several, from a small set of options shown as wrapping
// pills. The pills keep no state: the screen passes the selection and rebuilds after the callback.
//
//   auto* pills = new HalvorenChoicePills({{u"weekly"_s, u"Weekly"_s}, {u"monthly"_s, u"Monthly"_s}}, this);
//   pills->setSingleChoice(u"weekly"_s, [this](const QString& v) { setRepeat(v); });
//   // or: pills->setMultipleChoice({u"mon"_s}, [this](const QString& v) { toggleDay(v); });
//
// Keys: each pill is its option's key, or "choice-pill-" + value. Without a callback the pills are shown
// disabled and do nothing. UI thread only.
#pragma once

#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

namespace halvoren {

class ChoicePillButton;

struct ChoicePill {
  QString value;
  QString label;
  std::optional<QString> key;

  bool operator==(const ChoicePill&) const = default;
};

class HalvorenChoicePills : public QWidget {
  Q_OBJECT

 public:
  explicit HalvorenChoicePills(QList<ChoicePill> options, QWidget* parent = nullptr);

  void setOptions(QList<ChoicePill> options);
  void setSingleChoice(std::optional<QString> selected, std::function<void(const QString&)> onSelected);
  void setMultipleChoice(QSet<QString> selectedSet, std::function<void(const QString&)> onToggled);
  // Shows `selectedSet` chosen among several, keeping the callback: each pill that turns is told to screen
  // readers as its state changing under the keyboard, which pills built again would not be.
  void setMultipleChosen(QSet<QString> selectedSet);

  bool isSelected(const QString& value) const;
  QWidget* pill(const QString& value) const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  friend class ChoicePillButton;

  void rebuild();
  void tapped(const QString& value);
  // Lays the pills out in `width`; returns the height used (and moves them when `apply`).
  int flow(int width, bool apply) const;

  QList<ChoicePill> options_;
  std::optional<QString> selected_;
  QSet<QString> selectedSet_;
  std::function<void(const QString&)> onSelected_;
  std::function<void(const QString&)> onToggled_;
  QList<ChoicePillButton*> pills_;
};

}  // namespace halvoren
