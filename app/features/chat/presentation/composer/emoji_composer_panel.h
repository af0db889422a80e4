// EmojiComposerPanel: the emoji picker: the category bar, the grid of the chosen category (or of the search
// matches) and the search field. A click chooses an emoji; a right click on one that takes skin tones opens
// the tone popup. Above the composer it is a glass card 316 px tall; on a sheet (Frame::plain) it draws no
// card of its own and fills whatever height it is given.
//
//   auto* panel = new EmojiComposerPanel(container, this);
//   panel->setOnSelected([this](const QString& emoji) { insertAtCaret(emoji); });
//   auto* onSheet = new EmojiComposerPanel(container, sheet, EmojiComposerPanel::Frame::plain);
//
// The panel opens on the recently used emoji when there are any, else on the smileys; the catalogue comes
// from emojiCatalogLoaderProvider (parsed once) and the recent list from recentEmojiStoreProvider. A chosen
// emoji is recorded as used. UI thread only.
#pragma once

#include "app/features/chat/presentation/composer/emoji_picker_config.h"

#include "foundation/async/lifetime.h"
#include "foundation/di/consumer_scope.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace halvoren {

class FocusNode;
class KitTextInput;
class TextEditingController;

class EmojiComposerPanel : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHeight = 316;

  enum class Frame {
    glass,  // the composer's card: fixed height, inset from the edges
    plain,  // no card: the picker fills the widget, for a host that draws its own
  };

  explicit EmojiComposerPanel(foundation::ProviderContainer& container, QWidget* parent = nullptr,
                              Frame frame = Frame::glass);
  ~EmojiComposerPanel() override;

  void setOnSelected(std::function<void(const QString&)> onSelected) { onSelected_ = std::move(onSelected); }

  bool isReady() const { return catalog_ && initial_.has_value(); }
  EmojiCategory category() const { return category_; }
  void selectCategory(EmojiCategory category);
  void setQuery(const QString& query);
  // What the grid shows now.
  QList<EmojiEntry> shown() const { return shown_; }
  EmojiPickerConfig config() const;
  // Clicks the cell at `index` of the grid as a user would.
  void choose(int index);
  // Opens the skin tones of the cell at `index` as a right click does (a cell without tones is chosen).
  void openTones(int index);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  QCoro::Task<> start();
  void refill();
  void layOut();
  QRectF panelBox() const;
  QRectF gridBox() const;
  QRectF barBox() const;
  int cellAt(QPointF pos) const;

  foundation::ConsumerScope scope_;
  Frame frame_;
  std::shared_ptr<const EmojiCatalog> catalog_;
  std::optional<EmojiCategory> initial_;
  EmojiCategory category_ = EmojiCategory::smileys;
  QStringList recent_;
  QString query_;
  QList<EmojiEntry> shown_;
  double scroll_ = 0;
  std::unique_ptr<TextEditingController> search_;
  std::unique_ptr<FocusNode> searchFocus_;
  KitTextInput* searchInput_;
  std::function<void(const QString&)> onSelected_;
  foundation::Lifetime lifetime_;
};

}  // namespace halvoren
