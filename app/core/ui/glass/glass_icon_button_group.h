// GlassIconButtonGroup: several icon actions in one glass capsule, 44 px buttons separated by hairlines. Each
// button carries its action's key as object name and is disabled without a callback.
//
//   auto* group = new GlassIconButtonGroup({
//       {.key = u"chat-call"_s, .icon = Icons::info, .label = u"Info"_s, .onTap = [this] { openInfo(); }},
//       {.icon = Icons::magnifyingGlass, .label = u"Search"_s, .onTap = [this] { search(); }},
//   }, this);
//
// UI thread only.
#pragma once

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

namespace halvoren {

class GlassIconButton;

struct GlassIconGroupAction {
  std::optional<QString> key;
  char32_t icon = 0;
  QString label;
  std::function<void()> onTap;
  bool dot = false;
};

class GlassIconButtonGroup : public QWidget {
  Q_OBJECT

 public:
  explicit GlassIconButtonGroup(const QList<GlassIconGroupAction>& actions, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  int hairlineCount() const;
  QList<GlassIconButton*> buttons() const { return buttons_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QList<GlassIconButton*> buttons_;
};

}  // namespace halvoren
