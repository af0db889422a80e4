#include "app/features/calendar/presentation/form_sheets/event_audience_sheet.h"

#include "app/core/ui/common/rebuilt_part.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/inputs/halvoren_search_field.h"
#include "app/core/ui/inputs/halvoren_segmented_bar.h"
#include "app/core/ui/inputs/list_search_empty.h"
#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/features/calendar/application/calendar_providers.h"
#include "app/features/calendar/application/event_form_controller.h"
#include "app/features/calendar/domain/event_form_state.h"
#include "app/features/calendar/domain/named_audience.h"
#include "app/features/calendar/presentation/form_sheets/event_sheet_option_row.h"
#include "app/features/groups/application/groups_list_controller.h"
#include "app/features/ministries/application/ministries_list_controller.h"
#include "app/l10n/calendar_sheets_strings.h"

#include "foundation/di/consumer_scope.h"

#include <QtCore/QPointer>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kListAreaMinHeight = 176;
constexpr int kListMaxHeight = 264;

enum class AudienceSource { named, ministries, groups };

struct AudienceOption {
  qint64 id = 0;
  QString name;
  bool selected = false;
};

// Loading, or failed without a value, or a list: what the sheet needs of each source's provider.
struct SourceList {
  bool loading = false;
  bool failedEmpty = false;
  QList<AudienceOption> options;
};

template <typename T, typename F>
SourceList sourceListOf(const foundation::AsyncValue<QList<T>>& value, F toOption) {
  SourceList list;
  list.loading = value.isLoading() && !value.hasValue();
  list.failedEmpty = value.hasError() && !value.hasValue();
  if (const QList<T>* items = value.valueOrNull()) {
    for (const T& item : *items) {
      if (std::optional<AudienceOption> option = toOption(item)) list.options.append(*option);
    }
  }
  return list;
}

class AudienceSheetBody : public QWidget {
 public:
  AudienceSheetBody(foundation::ProviderContainer& container, EventFormArgs args, QWidget* parent)
      : QWidget(parent), scope_(container, this), args_(std::move(args)) {
    setObjectName(u"calendar-audience-sheet"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 4, 16, 24);
    column->setSpacing(0);
    top_ = new QWidget(this);
    topLayout_ = new QVBoxLayout(top_);
    topLayout_->setContentsMargins(0, 0, 0, 0);
    topLayout_->setSpacing(0);
    column->addWidget(top_);
    sourceArea_ = new QWidget(this);
    auto* area = new QVBoxLayout(sourceArea_);
    area->setContentsMargins(0, 8, 0, 0);
    area->setSpacing(8);
    switcher_ = new HalvorenSegmentedBar(
        {}, 0, [this](int index) { chooseSource(index); }, sourceArea_);
    area->addWidget(switcher_);
    search_ = new HalvorenSearchField(&query_, sourceArea_);
    search_->setObjectName(u"calendar-audience-search"_s);
    area->addWidget(search_);
    list_ = makeTransparentScrollArea(sourceArea_);
    list_->setMinimumHeight(kListAreaMinHeight - 90);
    area->addWidget(list_);
    sourceArea_->setMinimumHeight(kListAreaMinHeight);
    column->addWidget(sourceArea_);
    connect(&query_, &TextEditingController::changed, this, [this] { render(); });

    scope_.listen(eventFormControllerProvider(args_),
                  [this](const std::optional<EventFormState>&, const EventFormState&) { render(); });
    controller_ = container.read(eventFormControllerProvider(args_).notifier());
    const auto rerender = [this](const auto&, const auto&) { render(); };
    scope_.listen(workspaceAudiencesProvider, rerender);
    scope_.listen(ministriesListControllerProvider, rerender);
    scope_.listen(groupsListControllerProvider, rerender);
    render();
  }

 private:
  SourceList listOf(AudienceSource source, const EventAudience& audience) const {
    switch (source) {
      case AudienceSource::named:
        return sourceListOf(scope_.read(workspaceAudiencesProvider), [&](const NamedAudience& a) {
          std::optional<AudienceOption> option;
          if (a.isArchived) return option;
          const auto* named = audience.as<EventAudienceNamed>();
          option = AudienceOption{a.id, a.name, named && named->audienceId == a.id};
          return option;
        });
      case AudienceSource::ministries:
        return sourceListOf(scope_.read(ministriesListControllerProvider), [&](const Ministry& m) {
          std::optional<AudienceOption> option;
          if (m.archivedAt) return option;
          const auto* c = audience.as<EventAudienceCollective>();
          option = AudienceOption{m.id, m.name, c && c->ownerType == u"MINISTRY"_s && c->ownerId == m.id};
          return option;
        });
      case AudienceSource::groups:
        return sourceListOf(scope_.read(groupsListControllerProvider), [&](const SmallGroup& g) {
          std::optional<AudienceOption> option;
          if (g.archivedAt) return option;
          const auto* c = audience.as<EventAudienceCollective>();
          option = AudienceOption{g.id, g.name, c && c->ownerType == u"GROUP"_s && c->ownerId == g.id};
          return option;
        });
    }
    return {};
  }

  void chooseSource(int index) {
    if (index < 0 || index >= available_.size()) return;
    selected_ = available_[index];
    render();
  }

  void pick(const EventAudience& audience) {
    controller_->setAudience(audience);
    closeHalvorenSheet(this, true);
  }

  static void clear(QVBoxLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
      if (QWidget* w = item->widget()) {
        // A rebuild can run inside a row's own tap.
        w->hide();
        w->deleteLater();
      }
      delete item;
    }
  }

  void render() {
    const CalendarSheetsStrings s = CalendarSheetsStrings::of(this);
    const EventAudience audience = controller_->state().audience;
    renderTopRows(s, audience);

    QHash<AudienceSource, SourceList> lists;
    available_.clear();
    for (AudienceSource source :
         {AudienceSource::named, AudienceSource::ministries, AudienceSource::groups}) {
      SourceList list = listOf(source, audience);
      if (list.failedEmpty) continue;
      lists.insert(source, list);
      available_.append(source);
    }
    sourceArea_->setVisible(!available_.isEmpty());
    if (available_.isEmpty()) return;
    const AudienceSource shown = available_.contains(selected_) ? selected_ : available_.first();

    QList<HalvorenSegment> segments;
    for (AudienceSource source : available_) {
      segments.append(
          {.label = tabLabel(s, source), .key = u"calendar-audience-tab-"_s + sourceName(source)});
    }
    switcher_->setSegments(segments);
    switcher_->setSelectedIndex(int(available_.indexOf(shown)));
    search_->setHint(searchHint(s, shown));
    renderSourceList(s, shown, lists[shown]);
  }

  // "No audience", and the event's custom audience while it has one: a tap on that keeps it.
  void renderTopRows(const CalendarSheetsStrings& s, const EventAudience& audience) {
    QPointer<AudienceSheetBody> self(this);
    clear(topLayout_);
    auto* none = new EventSheetOptionRow(s.calendarSheetsAudienceNone(), audience.isNone(), top_);
    none->setObjectName(u"calendar-audience-none"_s);
    none->setOnTap([self] {
      if (self) self->pick(EventAudience(EventAudienceNone{}));
    });
    topLayout_->addWidget(none);
    if (audience.as<EventAudienceCustom>()) {
      auto* custom = new EventSheetOptionRow(s.calendarSheetsAudienceCustom(), true, top_);
      custom->setObjectName(u"calendar-audience-custom"_s);
      custom->setOnTap([self] {
        if (self) closeHalvorenSheet(self.data(), false);
      });
      topLayout_->addWidget(custom);
    }
  }

  // The shown source's options that match the search, or its spinner while it loads, or "nothing found".
  void renderSourceList(const CalendarSheetsStrings& s, AudienceSource shown, const SourceList& list) {
    QPointer<AudienceSheetBody> self(this);
    const QString query = query_.text().trimmed().toLower();
    QList<AudienceOption> options;
    for (const AudienceOption& option : list.options) {
      if (query.isEmpty() || option.name.toLower().contains(query)) options.append(option);
    }
    auto* page = new QWidget;
    page->setAutoFillBackground(false);
    auto* rows = new QVBoxLayout(page);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    if (options.isEmpty()) {
      if (list.loading) {
        auto* spinner = new Spinner(page);
        spinner->setObjectName(u"calendar-audience-loading"_s);
        spinner->setFixedSize(28, 28);
        rows->addWidget(spinner, 0, Qt::AlignHCenter | Qt::AlignVCenter);
      } else {
        auto* empty = new ListSearchEmptyContent(s.calendarSheetsNothingFound(), page);
        empty->setObjectName(u"calendar-audience-empty"_s);
        rows->addWidget(empty);
      }
    }
    for (const AudienceOption& option : options) {
      auto* row = new EventSheetOptionRow(option.name, option.selected, page);
      row->setObjectName(rowKey(shown, option.id));
      EventAudience picked = shown == AudienceSource::named
                                 ? EventAudience(EventAudienceNamed{option.id, option.name})
                                 : EventAudience(EventAudienceCollective{
                                       shown == AudienceSource::ministries ? u"MINISTRY"_s : u"GROUP"_s,
                                       option.id, option.name});
      row->setOnTap([self, picked] {
        if (self) self->pick(picked);
      });
      rows->addWidget(row);
    }
    rows->addStretch(1);
    // A source's tick builds the list again from inside its own tap: the keyboard stays on that source's row.
    replaceScrollPage(list_, page);
    const int wanted = std::min(kListMaxHeight, list_->widget()->sizeHint().height());
    list_->setFixedHeight(std::max(wanted, kListAreaMinHeight - 90));
  }

  static QString sourceName(AudienceSource source) {
    switch (source) {
      case AudienceSource::named:
        return u"named"_s;
      case AudienceSource::ministries:
        return u"ministries"_s;
      case AudienceSource::groups:
        return u"groups"_s;
    }
    return {};
  }
  static QString rowKey(AudienceSource source, qint64 id) {
    const QString kind = source == AudienceSource::named        ? u"named"_s
                         : source == AudienceSource::ministries ? u"ministry"_s
                                                                : u"group"_s;
    return u"calendar-audience-"_s + kind + u'-' + QString::number(id);
  }
  static QString tabLabel(const CalendarSheetsStrings& s, AudienceSource source) {
    switch (source) {
      case AudienceSource::named:
        return s.calendarSheetsAudienceTabNamed();
      case AudienceSource::ministries:
        return s.calendarSheetsAudienceTabMinistries();
      case AudienceSource::groups:
        return s.calendarSheetsAudienceTabGroups();
    }
    return {};
  }
  static QString searchHint(const CalendarSheetsStrings& s, AudienceSource source) {
    switch (source) {
      case AudienceSource::named:
        return s.calendarSheetsSearchNamed();
      case AudienceSource::ministries:
        return s.calendarSheetsSearchMinistries();
      case AudienceSource::groups:
        return s.calendarSheetsSearchGroups();
    }
    return {};
  }

  foundation::ConsumerScope scope_;
  EventFormArgs args_;
  std::shared_ptr<EventFormController> controller_;
  TextEditingController query_;
  AudienceSource selected_ = AudienceSource::named;
  QList<AudienceSource> available_;
  QWidget* top_ = nullptr;
  QVBoxLayout* topLayout_ = nullptr;
  QWidget* sourceArea_ = nullptr;
  HalvorenSegmentedBar* switcher_ = nullptr;
  HalvorenSearchField* search_ = nullptr;
  QScrollArea* list_ = nullptr;
};

}  // namespace

QCoro::Task<> showEventAudienceSheet(foundation::ProviderContainer& container, QWidget* context,
                                     EventFormArgs formArgs) {
  if (!context) co_return;
  const QString title = CalendarSheetsStrings::of(context).calendarSheetsAudienceTitle();
  foundation::ProviderContainer* c = &container;
  SheetContentBuilder content = [c, formArgs](QWidget* sheet) -> QWidget* {
    return new AudienceSheetBody(*c, formArgs, sheet);
  };
  auto shown = showHalvorenSheet<bool>(context, std::move(content), title);
  co_await shown;
}

}  // namespace halvoren
