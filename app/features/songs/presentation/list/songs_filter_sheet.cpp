#include "app/features/songs/presentation/list/songs_filter_sheet.h"

#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/common/rebuilt_part.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/features/songs/presentation/list/songs_list_filters.h"
#include "app/features/songs/presentation/list/songs_list_view.h"
#include "app/features/songs/presentation/widgets/songs_filter_controls.h"
#include "app/l10n/songs_list_strings.h"

#include "foundation/async/spawn.h"
#include "foundation/di/consumer_scope.h"

#include <QtCore/QPointer>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>
#include "app/core/ui/common/scroll_page_area.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kFilterArea = u"[SongsFilter]"_s;
constexpr int kSide = 16;
constexpr int kChipGap = 8;

// Chips in rows that wrap at the width.
class ChipFlow : public QWidget {
 public:
  explicit ChipFlow(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  }
  void add(QWidget* chip) {
    chip->setParent(this);
    chips_.append(chip);
    updateGeometry();
  }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override { return flow(width, false); }
  QSize sizeHint() const override { return QSize(320, flow(320, false)); }
  QSize minimumSizeHint() const override { return QSize(80, flow(80, false)); }

 protected:
  void resizeEvent(QResizeEvent*) override { flow(width(), true); }
  // The chips measure themselves with the fonts of the window they are shown in.
  void showEvent(QShowEvent*) override {
    updateGeometry();
    flow(width(), true);
  }

 private:
  int flow(int width, bool apply) const {
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    for (QWidget* chip : chips_) {
      const QSize size = chip->sizeHint();
      if (x > 0 && x + size.width() > width) {
        x = 0;
        y += rowHeight + kChipGap;
        rowHeight = 0;
      }
      if (apply) chip->setGeometry(QRect(QPoint(x, y), size));
      x += size.width() + kChipGap;
      rowHeight = std::max(rowHeight, size.height());
    }
    return chips_.isEmpty() ? 0 : y + rowHeight;
  }
  QList<QWidget*> chips_;
};

class FilterSheetBody : public ScrollPageArea {
 public:
  FilterSheetBody(foundation::ProviderContainer* container, QStringList themes, QWidget* parent)
      : ScrollPageArea(parent),
        container_(container),
        offeredThemes_(std::move(themes)),
        scope_(*container, this) {
    setObjectName(u"songs-filter-sheet"_s);
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The sheet paints the surface; the scroll area and its page stay transparent over it.
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    scope_.watch(songsListViewProvider, [this](const SongsListView& view) {
      view_ = view;
      rebuild();
    });
    scope_.watch(songsThemesFilterProvider, [this](const QSet<QString>& themes) {
      themes_ = themes;
      rebuild();
    });
    scope_.watch(songsWithChordsFilterProvider, [this](bool on) {
      withChords_ = on;
      rebuild();
    });
    built_ = true;
    rebuildNow();
  }

 protected:
  void changeEvent(QEvent* event) override {
    ScrollPageArea::changeEvent(event);
    // Built before the sheet joined its window: the texts follow the window's language.
    if (event->type() == QEvent::LocaleChange) rebuild();
  }

 private:
  KitLabel* caption(const QString& text, QWidget* parent) {
    auto* label = new KitLabel(
        text, TextStyles::footnote, [](const QWidget* w) { return kitColors(w).labelSecondary; }, parent);
    return label;
  }
  KitLabel* note(const QString& text, const QString& key, QWidget* parent) {
    auto* label = new KitLabel(
        text, TextStyles::footnote, [](const QWidget* w) { return kitColors(w).labelSecondary; }, parent);
    label->setObjectName(key);
    label->setMaxLines(0);
    return label;
  }

  void storeScope(SongsScope scope) {
    foundation::spawn(container_->read(songsScopeChoiceWriterProvider)->set(scope), kFilterArea);
  }
  void storeLanguage(std::optional<QString> code) {
    foundation::spawn(container_->read(songsLanguageChoiceWriterProvider)->set(std::move(code)), kFilterArea);
  }
  static QCoro::Task<> resetAll(foundation::ProviderContainer* container) {
    container->read(songsThemesFilterProvider.notifier())->clear();
    container->read(songsWithChordsFilterProvider.notifier())->clear();
    co_await container->read(songsScopeChoiceWriterProvider)->clear();
    co_await container->read(songsLanguageChoiceWriterProvider)->clear();
  }

  // A tap inside the sheet changes what it shows: the rows are built again on a later turn, never inside the
  // tapped row's own event handler.
  void rebuild() {
    if (!built_ || rebuildQueued_) return;
    rebuildQueued_ = true;
    QMetaObject::invokeMethod(
        this, [this] { rebuildNow(); }, Qt::QueuedConnection);
  }

  void rebuildNow() {
    rebuildQueued_ = false;
    const SongsListStrings s = SongsListStrings::of(this);
    const int scrollTop = verticalScrollBar() ? verticalScrollBar()->value() : 0;
    auto* page = new QWidget;
    page->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(kSide, 0, kSide, kSide);
    column->setSpacing(4);
    addScopeRows(s, column, page);
    if (view_.languages.size() >= 2 || view_.catalogLanguage) addLanguageChips(s, column, page);
    if (!offeredThemes_.isEmpty()) addThemeChips(s, column, page);
    addResetButton(s, column, page);
    column->addStretch(1);

    // The keyboard stays on the chip or row it was on: the page goes only once the new one has it.
    replaceScrollPage(this, page);
    verticalScrollBar()->setValue(scrollTop);
  }

  // All songs or only the active ones (or the note that only active ones are offered), then with chords only.
  void addScopeRows(const SongsListStrings& s, QVBoxLayout* column, QWidget* page) {
    if (view_.scopeToggleAvailable) {
      auto* all = new SongsScopeRow(s.songsListFilterAllSongs(), page);
      all->setObjectName(u"songs-filter-scope-all"_s);
      all->setSelected(view_.scope == SongsScope::all);
      all->setOnTap([this] { storeScope(SongsScope::all); });
      column->addWidget(all);
      auto* active = new SongsScopeRow(s.songsListFilterActiveSongs(), page);
      active->setObjectName(u"songs-filter-scope-active"_s);
      active->setSelected(view_.scope == SongsScope::active);
      active->setOnTap([this] { storeScope(SongsScope::active); });
      column->addWidget(active);
    } else {
      column->addWidget(note(s.songsListFilterActiveOnlyNote(), u"songs-filter-active-only-note"_s, page));
    }
    column->addSpacing(8);
    auto* chords = new SongsScopeRow(s.songsListFilterWithChords(), page, ToggleKind::check);
    chords->setObjectName(u"songs-filter-chords"_s);
    chords->setSelected(withChords_);
    chords->setOnTap([this] { container_->read(songsWithChordsFilterProvider.notifier())->toggle(); });
    column->addWidget(chords);
  }

  // Every language with its count of songs, and the note when the church's language had none.
  void addLanguageChips(const SongsListStrings& s, QVBoxLayout* column, QWidget* page) {
    column->addSpacing(12);
    column->addWidget(caption(s.songsListFilterLanguage(), page));
    column->addSpacing(4);
    auto* flow = new ChipFlow(page);
    auto* all = new SongsThemeChip(s.songsListFilterAllLanguages(), nullptr, ToggleKind::radio);
    all->setObjectName(u"songs-filter-language-all"_s);
    all->setSelected(!view_.language);
    all->setOnTap([this] { storeLanguage(std::nullopt); });
    flow->add(all);
    for (const SongLanguageCount& language : view_.languages) {
      auto* chip = new SongsThemeChip(
          songLanguageName(language.code) + u" ("_s + QString::number(language.count) + u')', nullptr,
          ToggleKind::radio);
      chip->setObjectName(u"songs-filter-language-"_s + language.code);
      chip->setSelected(view_.language == language.code);
      const QString code = language.code;
      chip->setOnTap([this, code] { storeLanguage(code); });
      flow->add(chip);
    }
    column->addWidget(flow);
    if (view_.languageWidened) {
      column->addSpacing(4);
      column->addWidget(note(s.songsListFilterWidenedNote(), u"songs-filter-widened-note"_s, page));
    }
  }

  void addThemeChips(const SongsListStrings& s, QVBoxLayout* column, QWidget* page) {
    column->addSpacing(12);
    column->addWidget(caption(s.songsListFilterThemes(), page));
    column->addSpacing(4);
    auto* flow = new ChipFlow(page);
    for (const QString& theme : offeredThemes_) {
      auto* chip = new SongsThemeChip(theme);
      chip->setObjectName(u"songs-filter-theme-"_s + theme);
      chip->setSelected(themes_.contains(theme));
      chip->setOnTap(
          [this, theme] { container_->read(songsThemesFilterProvider.notifier())->toggle(theme); });
      flow->add(chip);
    }
    column->addWidget(flow);
  }

  void addResetButton(const SongsListStrings& s, QVBoxLayout* column, QWidget* page) {
    column->addSpacing(16);
    auto* reset = new KitTextButton(page);
    reset->setObjectName(u"songs-filter-reset"_s);
    reset->setText(s.songsListFilterReset());
    reset->setStyle(TextStyles::calloutSemibold, [](const QWidget* w) { return colors(w).accent; });
    foundation::ProviderContainer* container = container_;
    reset->setOnTap([container] { foundation::spawn(resetAll(container), kFilterArea); });
    column->addWidget(reset, 0, Qt::AlignHCenter);
  }

  foundation::ProviderContainer* container_;
  QStringList offeredThemes_;
  foundation::ConsumerScope scope_;
  SongsListView view_;
  QSet<QString> themes_;
  bool withChords_ = false;
  bool built_ = false;
  bool rebuildQueued_ = false;
};

}  // namespace

QString songLanguageName(const QString& code) {
  if (code == u"ru"_s) return u"Русский"_s;
  if (code == u"en"_s) return u"English"_s;
  return code.toUpper();
}

QWidget* buildSongsFilterSheetBody(foundation::ProviderContainer* container, QStringList offeredThemes,
                                   QWidget* parent) {
  return new FilterSheetBody(container, std::move(offeredThemes), parent);
}

QCoro::Task<> showSongsFilterSheet(QWidget* context, foundation::ProviderContainer* container,
                                   QStringList offeredThemes) {
  // Named before the await: a temporary in the awaited expression would be destroyed twice by g++ 12.
  SheetContentBuilder content = [container, offeredThemes](QWidget* sheet) {
    return buildSongsFilterSheetBody(container, offeredThemes, sheet);
  };
  QString title = SongsListStrings::of(context).songsListFilterTitle();
  co_await showHalvorenSheet<bool>(context, std::move(content), std::move(title), 0.85);
}

}  // namespace halvoren
