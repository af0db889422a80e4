#include "app/features/chat/presentation/composer/emoji_composer_panel.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/glass/glass_surface.h"
#include "app/core/ui/inputs/focus_node.h"
#include "app/core/ui/inputs/kit_text_input.h"
#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/core/ui/menus/action_menu.h"
#include "app/features/chat/presentation/composer/composer_glyphs.h"
#include "app/features/chat/presentation/composer/stored_recent_emojis.h"
#include "app/features/chat/presentation/message_text_spans.h"
#include "app/l10n/chat_composer_strings.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtGui/QCursor>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QWheelEvent>

#include <algorithm>
#include <cmath>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr double kSideInset = 8;
constexpr double kTopInset = 6;
constexpr double kPanelRadius = 21;
constexpr double kSearchHeight = 40;

struct CategoryTab {
  EmojiCategory category;
  char32_t glyph;
};

const QList<CategoryTab>& categoryTabs() {
  static const QList<CategoryTab> tabs{{EmojiCategory::recent, 0xE1A0},     {EmojiCategory::smileys, 0xE436},
                                       {EmojiCategory::people, 0xE580},     {EmojiCategory::animals, 0xE2DA},
                                       {EmojiCategory::food, 0xE262},       {EmojiCategory::travel, 0xE5D6},
                                       {EmojiCategory::activities, 0xE716}, {EmojiCategory::objects, 0xE2DC},
                                       {EmojiCategory::symbols, 0xE2A8},    {EmojiCategory::flags, 0xE244}};
  return tabs;
}

QFont emojiFont(double size) {
  QFont font;
  font.setFamilies(emojiFontFamilies(QString()));
  font.setPixelSize(std::max(8, static_cast<int>(std::round(size * 0.72))));
  return font;
}

}  // namespace

EmojiComposerPanel::EmojiComposerPanel(foundation::ProviderContainer& container, QWidget* parent, Frame frame)
    : QWidget(parent),
      scope_(container, this),
      frame_(frame),
      search_(std::make_unique<TextEditingController>()),
      searchFocus_(std::make_unique<FocusNode>()),
      searchInput_(new KitTextInput(search_.get(), searchFocus_.get(), KitTextInput::Lines::single, this)) {
  setObjectName(QStringLiteral("emoji-panel"));
  setSizePolicy(QSizePolicy::Expanding, frame_ == Frame::glass ? QSizePolicy::Fixed : QSizePolicy::Expanding);
  searchInput_->setObjectName(QStringLiteral("emoji-panel-search"));
  searchInput_->setTextStyle(TextStyles::body, [](const QWidget* w) { return kitColors(w).labelPrimary; });
  searchInput_->setHint(ChatComposerStrings::of(this).emojiPanelSearchHint(),
                        [](const QWidget* w) { return kitColors(w).labelSecondary; });
  searchInput_->setOnChanged([this](const QString& text) { setQuery(text); });
  searchInput_->hide();
  foundation::spawn(start(), QStringLiteral("[EmojiPanel]"));
}

EmojiComposerPanel::~EmojiComposerPanel() { lifetime_.end(); }

QCoro::Task<> EmojiComposerPanel::start() {
  auto alive = lifetime_.token();
  std::shared_ptr<RecentEmojiStore> store = scope_.read(recentEmojiStoreProvider);
  std::shared_ptr<EmojiCatalogLoader> loader = scope_.read(emojiCatalogLoaderProvider);
  const EmojiCategory initial = co_await resolveInitialEmojiCategory(store);
  if (!alive) co_return;
  QStringList recent;
  try {
    recent = co_await store->recentEmojis();
  } catch (...) {
    recent.clear();
  }
  if (!alive) co_return;
  auto pending = loader->catalog();
  std::shared_ptr<const EmojiCatalog> catalog = co_await pending;
  if (!alive) co_return;
  recent_ = recent.mid(0, 28);
  catalog_ = std::move(catalog);
  initial_ = initial;
  category_ = initial;
  searchInput_->show();
  layOut();
  refill();
}

EmojiPickerConfig EmojiComposerPanel::config() const {
  return buildEmojiPickerConfig(initial_.value_or(EmojiCategory::smileys), gridBox().width());
}

void EmojiComposerPanel::selectCategory(EmojiCategory category) {
  category_ = category;
  scroll_ = 0;
  refill();
}

void EmojiComposerPanel::setQuery(const QString& query) {
  query_ = query.trimmed();
  scroll_ = 0;
  refill();
}

void EmojiComposerPanel::refill() {
  shown_.clear();
  if (catalog_) {
    if (!query_.isEmpty()) {
      shown_ = catalog_->search(query_);
    } else if (category_ == EmojiCategory::recent) {
      for (const QString& e : recent_) shown_.append(EmojiEntry{e, QString(), {}});
    } else if (const EmojiGroup* group = catalog_->group(category_)) {
      shown_ = group->emojis;
    }
  }
  update();
}

QSize EmojiComposerPanel::sizeHint() const {
  return frame_ == Frame::glass ? QSize(360, kHeight + 10) : QSize(360, kHeight);
}

QRectF EmojiComposerPanel::panelBox() const {
  if (frame_ == Frame::plain) return QRectF(rect());
  return QRectF(kSideInset, kTopInset, width() - 2 * kSideInset, kHeight);
}

QRectF EmojiComposerPanel::barBox() const {
  const QRectF p = panelBox();
  return QRectF(p.left() + 8, p.top(), p.width() - 16,
                buildEmojiPickerConfig(EmojiCategory::smileys, 0).categoryBarHeight);
}

QRectF EmojiComposerPanel::gridBox() const {
  const QRectF p = panelBox();
  const QRectF bar = barBox();
  return QRectF(p.left() + 8, bar.bottom(), p.width() - 16, p.bottom() - bar.bottom() - kSearchHeight);
}

void EmojiComposerPanel::layOut() {
  const QRectF p = panelBox();
  searchInput_->setGeometry(
      QRectF(p.left() + 40, p.bottom() - kSearchHeight + 4, p.width() - 56, kSearchHeight - 8).toRect());
}

void EmojiComposerPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layOut();
}

int EmojiComposerPanel::cellAt(QPointF pos) const {
  const QRectF grid = gridBox();
  if (!grid.contains(pos)) return -1;
  const EmojiPickerConfig c = config();
  const double cell = grid.width() / c.columns;
  const int col = static_cast<int>((pos.x() - grid.left()) / cell);
  const int row = static_cast<int>((pos.y() - grid.top() + scroll_) / cell);
  const int index = row * c.columns + std::clamp(col, 0, c.columns - 1);
  return index < shown_.size() ? index : -1;
}

void EmojiComposerPanel::choose(int index) {
  if (index < 0 || index >= shown_.size()) return;
  const QString emoji = shown_[index].emoji;
  scope_.read(recentEmojiStoreProvider)->recordUse(emoji);
  if (onSelected_) onSelected_(emoji);
}

void EmojiComposerPanel::openTones(int index) {
  const EmojiEntry entry = shown_.value(index);
  if (entry.skinTones.isEmpty()) return choose(index);
  ActionMenuItems items;
  const QStringList tones = QStringList{entry.emoji} + entry.skinTones;
  for (qsizetype i = 0; i < tones.size(); ++i) {
    const QString tone = tones[i];
    items.actions.append({.icon = 0,
                          .label = tone,
                          .onSelected =
                              [self = QPointer<EmojiComposerPanel>(this), tone] {
                                if (!self) return;
                                self->scope_.read(recentEmojiStoreProvider)->recordUse(tone);
                                if (self->onSelected_) self->onSelected_(tone);
                              },
                          .key = u"emoji-tones-menu-"_s + QString::number(i)});
  }
  openActionMenu(this, ActionMenuAnchor::pointer(QCursor::pos()), items, u"emoji-tones-menu"_s);
}

void EmojiComposerPanel::mousePressEvent(QMouseEvent* event) {
  const QPointF pos = event->position();
  const QRectF bar = barBox();
  if (bar.contains(pos)) {
    const double slot = bar.width() / categoryTabs().size();
    const int tab = std::clamp(static_cast<int>((pos.x() - bar.left()) / slot), 0,
                               static_cast<int>(categoryTabs().size()) - 1);
    search_->clear();
    query_.clear();
    selectCategory(categoryTabs()[tab].category);
    return;
  }
  const int index = cellAt(pos);
  if (index < 0) return;
  if (event->button() == Qt::RightButton) {
    openTones(index);
  } else if (event->button() == Qt::LeftButton) {
    choose(index);
  }
}

void EmojiComposerPanel::wheelEvent(QWheelEvent* event) {
  const EmojiPickerConfig c = config();
  const double cell = gridBox().width() / c.columns;
  const int rows = static_cast<int>((shown_.size() + c.columns - 1) / c.columns);
  const double maxScroll = std::max(0.0, rows * cell - gridBox().height());
  scroll_ = std::clamp(scroll_ - event->angleDelta().y() / 2.0, 0.0, maxScroll);
  update();
}

void EmojiComposerPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF panel = panelBox();
  if (frame_ == Frame::glass) paintGlass(p, this, panel, kPanelRadius);
  if (!isReady()) return;  // nothing while the picker loads
  const auto c = colors(this);
  const auto k = kitColors(this);
  // Category bar: the selected tab's glyph and underline in the accent colour.
  const QRectF bar = barBox();
  const double slot = bar.width() / categoryTabs().size();
  for (int i = 0; i < categoryTabs().size(); ++i) {
    const bool selected = query_.isEmpty() && categoryTabs()[i].category == category_;
    const QRectF box(bar.left() + i * slot, bar.top(), slot, bar.height());
    paintIcon(p, box, categoryTabs()[i].glyph, 22, selected ? c.accent : k.labelSecondary,
              selected ? IconStyle::fill : IconStyle::regular);
    if (selected) p.fillRect(QRectF(box.center().x() - 12, box.bottom() - 3, 24, 2), c.accent);
  }
  p.fillRect(QRectF(panel.left(), bar.bottom() - 0.5, panel.width(), 0.5), k.separator);
  // Grid: only the rows in view are drawn.
  const QRectF grid = gridBox();
  const EmojiPickerConfig conf = config();
  const double cell = grid.width() / conf.columns;
  p.save();
  p.setClipRect(grid);
  if (shown_.isEmpty() && category_ == EmojiCategory::recent && query_.isEmpty()) {
    drawText(p, grid.adjusted(16, 0, -16, 0), ChatComposerStrings::of(this).emojiPanelNoRecent(),
             kitFont(this, TextStyles::body), k.labelSecondary,
             {.maxLines = 0, .alignment = Qt::AlignCenter});
  }
  p.setFont(emojiFont(conf.emojiSize));
  p.setPen(k.labelPrimary);
  const int firstRow = static_cast<int>(scroll_ / cell);
  const int lastRow = static_cast<int>((scroll_ + grid.height()) / cell);
  for (int row = firstRow; row <= lastRow; ++row) {
    for (int col = 0; col < conf.columns; ++col) {
      const int index = row * conf.columns + col;
      if (index >= shown_.size()) break;
      const QRectF box(grid.left() + col * cell, grid.top() + row * cell - scroll_, cell, cell);
      const QRectF glyph(box.center().x() - conf.emojiSize / 2, box.center().y() - conf.emojiSize / 2,
                         conf.emojiSize, conf.emojiSize);
      p.drawText(glyph, Qt::AlignCenter, shown_[index].emoji);
    }
  }
  p.restore();
  // Search row: the magnifier before the field.
  p.fillRect(QRectF(panel.left(), panel.bottom() - kSearchHeight, panel.width(), 0.5), k.separator);
  paintIcon(p, QRectF(panel.left() + 8, panel.bottom() - kSearchHeight, 32, kSearchHeight),
            composer_glyphs::search, 20, k.labelSecondary);
}

}  // namespace halvoren
