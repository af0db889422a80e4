#include "app/features/songs/presentation/set_sheets/song_set_edit_sheet.h"

#include "app/features/songs/application/sets/song_set_failure_text.h"
#include "app/features/songs/data/song_api_error.h"
#include "app/features/songs/data/song_sets_repository.h"
#include "app/features/songs/presentation/set_sheets/song_set_glyphs.h"
#include "app/l10n/songs_sets_strings.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/buttons/secondary_button.h"
#include "app/core/ui/calendar/halvoren_date_picker_sheet.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/dialogs/halvoren_dialog.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/inputs/halvoren_choice_pills.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/l10n/songs_set_sheets_strings.h"

#include "foundation/async/clock.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/consumer_scope.h"

#include <QtCore/QPointer>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

SongSetSharing songSetSharingOf(const foundation::AsyncValue<MyWorkspaceMembership>& membership) {
  if (membership.isLoading() || membership.hasError() || !membership.hasValue())
    return SongSetSharing::unknown;
  const MyWorkspaceMembership& m = *membership.value();
  if (m.isGuest()) return SongSetSharing::guest;
  if (m.permissions.contains(kSongSetManagePermission)) return SongSetSharing::allowed;
  return SongSetSharing::noPermission;
}

foundation::DateTime songSetServiceDay(const foundation::DateTime& picked) {
  return foundation::DateTime::utc(picked.year(), picked.month(), picked.day());
}

namespace {

constexpr char kEditSheetArea[] = "[SongSets]";
constexpr int kEditSheetNameMax = 200;

QColor editSheetSecondary(const QWidget* w) { return kitColors(w).labelSecondary; }

class SongSetEditBody : public QWidget {
 public:
  SongSetEditBody(foundation::ProviderContainer& container, std::optional<SongSet> existing,
                  const QLocale& locale, QWidget* parent)
      : QWidget(parent),
        scope_(container, this),
        existing_(std::move(existing)),
        title_(existing_ ? existing_->title : QString()),
        date_(existing_ ? existing_->serviceDate : std::nullopt),
        shared_(existing_ && existing_->isShared()) {
    // The sheet is built before it joins the window: its texts follow the caller's language.
    setLocale(locale);
    const SongsSetSheetsStrings s = SongsSetSheetsStrings::of(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 4, 16, 16);
    column->setSpacing(0);
    auto* intro = new KitLabel(s.songSetEditIntro(), TextStyles::footnote, editSheetSecondary, this);
    intro->setMaxLines(0);
    column->addWidget(intro);
    column->addSpacing(16);
    name_ = new HalvorenTextField(s.songSetEditName(), &title_, this);
    name_->setObjectName(u"song-set-edit-name"_s);
    name_->setTextCapitalization(TextCapitalization::sentences);
    name_->setMaxLength(kEditSheetNameMax);
    name_->setAutofocus(!existing_);
    name_->setOnChanged([this](const QString&) { render(); });
    column->addWidget(name_);
    column->addSpacing(16);
    dateRow_ = new HalvorenFormRow(s.songSetEditDate(), this);
    dateRow_->setObjectName(u"song-set-edit-date"_s);
    dateRow_->setChevron(true);
    auto* dateCard = new HalvorenFormCard({dateRow_}, this);
    dateCard->setOnSheet(true);
    column->addWidget(dateCard);
    visibility_ = new QWidget(this);
    auto* visibilityLayout = new QVBoxLayout(visibility_);
    visibilityLayout->setContentsMargins(0, 0, 0, 0);
    visibilityLayout->setSpacing(0);
    column->addWidget(visibility_);
    column->addSpacing(16);
    error_ = new KitLabel(
        QString(), TextStyles::footnote, [](const QWidget* w) { return colors(w).error; }, this);
    error_->setObjectName(u"song-set-edit-error"_s);
    error_->setMaxLines(0);
    column->addWidget(error_);
    errorGap_ = new QWidget(this);
    errorGap_->setFixedHeight(12);
    column->addWidget(errorGap_);
    submit_ = new PrimaryButton(existing_ ? s.songSetSave() : s.songSetEditCreate(), this);
    submit_->setObjectName(u"song-set-edit-submit"_s);
    column->addWidget(submit_);
    if (existing_) {
      column->addSpacing(8);
      delete_ = new SecondaryButton(s.songSetEditDelete(), this);
      delete_->setObjectName(u"song-set-delete-action"_s);
      delete_->setDestructive(true);
      column->addWidget(delete_);
    }
    scope_.watch(myWorkspaceMembershipProvider,
                 [this](const foundation::AsyncValue<MyWorkspaceMembership>& v) {
                   const SongSetSharing next = songSetSharingOf(v);
                   if (next == sharing_ && visibilityBuilt_) return;
                   sharing_ = next;
                   renderVisibility();
                 });
    render();
  }
  // The field goes before the name text it is bound to.
  ~SongSetEditBody() override { delete name_; }

 private:
  bool busy() const { return submitting_; }
  bool canSubmit() const { return !submitting_ && !title_.text().trimmed().isEmpty(); }

  void render() {
    const SongsSetSheetsStrings s = SongsSetSheetsStrings::of(this);
    dateRow_->setValue(date_ ? QLocale(locale()).toString(date_->date(), u"d MMMM"_s)
                             : s.songSetEditDateNotSet());
    if (busy()) {
      dateRow_->setOnTap({});
    } else {
      dateRow_->setOnTap(
          [this] { foundation::spawn(pickDate(QPointer<SongSetEditBody>(this)), kEditSheetArea); });
    }
    error_->setText(errorText_.value_or(QString()));
    error_->setVisible(errorText_.has_value());
    errorGap_->setVisible(errorText_.has_value());
    submit_->setLoading(submitting_ && !deleting_);
    if (canSubmit()) {
      submit_->setOnPressed(
          [this] { foundation::spawn(submit(QPointer<SongSetEditBody>(this)), kEditSheetArea); });
    } else {
      submit_->setOnPressed({});
    }
    if (delete_) {
      delete_->setLoading(deleting_);
      if (submitting_) {
        delete_->setOnPressed({});
      } else {
        delete_->setOnPressed(
            [this] { foundation::spawn(confirmDelete(QPointer<SongSetEditBody>(this)), kEditSheetArea); });
      }
    }
    if (pills_) {
      pills_->setSingleChoice(
          shared_ ? u"true"_s : u"false"_s, busy() ? std::function<void(const QString&)>()
                                                   : [this](const QString& v) { pick(v == u"true"_s); });
    }
  }

  void renderVisibility() {
    visibilityBuilt_ = true;
    pills_ = nullptr;
    auto* layout = static_cast<QVBoxLayout*>(visibility_->layout());
    while (QLayoutItem* item = layout->takeAt(0)) {
      if (QWidget* w = item->widget()) w->deleteLater();
      delete item;
    }
    const SongsSetSheetsStrings s = SongsSetSheetsStrings::of(this);
    auto hint = [&](const QString& text, const QString& key) {
      auto* label = new KitLabel(text, TextStyles::footnote, editSheetSecondary, visibility_);
      label->setObjectName(key);
      label->setMaxLines(0);
      layout->addWidget(label);
    };
    const bool editingShared = existing_ && existing_->isShared();
    switch (sharing_) {
      case SongSetSharing::allowed:
        layout->addSpacing(12);
        pills_ =
            new HalvorenChoicePills({{u"false"_s, s.songSetPersonal(), u"song-set-visibility-personal"_s},
                                     {u"true"_s, s.songSetShared(), u"song-set-visibility-shared"_s}},
                                    visibility_);
        layout->addWidget(pills_);
        layout->addSpacing(8);
        hint(s.songSetVisibilityHint(), u"song-set-visibility-hint"_s);
        break;
      case SongSetSharing::unknown:
        break;
      case SongSetSharing::guest:
      case SongSetSharing::noPermission:
        layout->addSpacing(8);
        if (editingShared) {
          hint(s.songSetVisibilityStaysShared(), u"song-set-visibility-stays-shared-hint"_s);
        } else if (sharing_ == SongSetSharing::guest) {
          hint(s.songSetVisibilityGuest(), u"song-set-visibility-guest-hint"_s);
        } else {
          hint(s.songSetVisibilityNoPermission(), u"song-set-visibility-no-permission-hint"_s);
        }
        break;
    }
    render();
  }

  void pick(bool shared) {
    if (busy()) return;
    shared_ = shared;
    visibilityTouched_ = true;
    errorText_.reset();
    render();
  }

  static QCoro::Task<> pickDate(QPointer<SongSetEditBody> self) {
    if (!self || self->busy()) co_return;
    const SongsSetSheetsStrings s = SongsSetSheetsStrings::of(self);
    const foundation::DateTime initial =
        self->date_ ? *self->date_ : self->scope_.read(foundation::clockProvider)->now().toLocal();
    std::optional<foundation::DateTime> picked = co_await HalvorenDatePickerSheet::show(
        self, initial, HalvorenDatePickerMode::date, s.songSetEditServiceDate());
    if (!self || !picked) co_return;
    self->date_ = songSetServiceDay(*picked);
    self->render();
  }

  static QCoro::Task<> submit(QPointer<SongSetEditBody> self) {
    if (!self || !self->canSubmit()) co_return;
    self->submitting_ = true;
    self->deleting_ = false;
    self->errorText_.reset();
    self->render();
    const bool sendVisibility = self->sharing_ == SongSetSharing::allowed || self->visibilityTouched_;
    const QString title = self->title_.text().trimmed();
    const std::optional<foundation::DateTime> date = self->date_;
    const bool shared = self->shared_;
    const std::optional<SongSet> existing = self->existing_;
    auto repo = self->scope_.read(songSetsRepositoryProvider);
    std::exception_ptr failure;
    std::optional<SongSet> saved;
    try {
      if (existing) {
        saved = co_await repo->updateSet(existing->id, date,
                                         sendVisibility ? std::optional<bool>(shared) : std::nullopt, title);
      } else {
        saved = co_await repo->createSet(date, sendVisibility && shared, title);
      }
    } catch (...) {
      failure = std::current_exception();
    }
    if (!self) co_return;
    if (saved) {
      closeHalvorenSheet(self, SongSetEditResult(SongSetSaved{*saved}));
      co_return;
    }
    self->submitting_ = false;
    self->deleting_ = false;
    self->errorText_ = songSetFailureText(SongsSetsStrings::of(self), failure,
                                          SongsSetSheetsStrings::of(self).songSetSaveFailed());
    self->render();
  }

  static QCoro::Task<> confirmDelete(QPointer<SongSetEditBody> self) {
    if (!self || self->submitting_ || !self->existing_) co_return;
    const SongsSetSheetsStrings s = SongsSetSheetsStrings::of(self);
    auto confirmed = std::make_shared<bool>(false);
    HalvorenDialogOptions options;
    options.destructivePrimary = true;
    options.secondaryLabel = s.songSetCancel();
    options.onPrimary = [confirmed](QWidget* dialog) {
      *confirmed = true;
      closeModal(dialog);
    };
    co_await showHalvorenDialog(self, SongSetGlyphs::trash, s.songSetDeleteTitle(),
                                s.songSetDeleteMessage(self->existing_->title), s.songSetDeleteConfirm(),
                                std::move(options));
    if (!self || !*confirmed || self->submitting_) co_return;
    self->submitting_ = true;
    self->deleting_ = true;
    self->errorText_.reset();
    self->render();
    auto repo = self->scope_.read(songSetsRepositoryProvider);
    const qint64 setId = self->existing_->id;
    std::exception_ptr failure;
    try {
      co_await repo->deleteSet(setId);
    } catch (...) {
      failure = std::current_exception();
    }
    if (!self) co_return;
    // A set the server no longer has is gone all the same.
    if (!failure || songApiErrorCode(failure) == u"SONG_SET.NOT_FOUND"_s) {
      closeHalvorenSheet(self, SongSetEditResult(SongSetDeleted{}));
      co_return;
    }
    self->submitting_ = false;
    self->deleting_ = false;
    self->errorText_ = songSetFailureText(SongsSetsStrings::of(self), failure, s.songSetDeleteFailed());
    self->render();
  }

  foundation::ConsumerScope scope_;
  std::optional<SongSet> existing_;
  TextEditingController title_;
  std::optional<foundation::DateTime> date_;
  bool shared_ = false;
  bool submitting_ = false;
  bool deleting_ = false;
  std::optional<QString> errorText_;
  bool visibilityTouched_ = false;
  SongSetSharing sharing_ = SongSetSharing::unknown;
  bool visibilityBuilt_ = false;
  HalvorenTextField* name_ = nullptr;
  HalvorenFormRow* dateRow_ = nullptr;
  QWidget* visibility_ = nullptr;
  HalvorenChoicePills* pills_ = nullptr;
  KitLabel* error_ = nullptr;
  QWidget* errorGap_ = nullptr;
  PrimaryButton* submit_ = nullptr;
  SecondaryButton* delete_ = nullptr;
};

}  // namespace

QCoro::Task<std::optional<SongSetEditResult>> showSongSetEditSheet(QWidget* context,
                                                                   foundation::ProviderContainer* container,
                                                                   std::optional<SongSet> existing) {
  const SongsSetSheetsStrings s = SongsSetSheetsStrings::of(context);
  QString title = existing ? s.songSetEditTitle() : s.songSetEditNewTitle();
  const QLocale locale = context ? context->locale() : QLocale();
  SheetContentBuilder content = [container, existing, locale](QWidget* sheet) -> QWidget* {
    return new SongSetEditBody(*container, existing, locale, sheet);
  };
  std::optional<SongSetEditResult> result =
      co_await showHalvorenSheet<SongSetEditResult>(context, std::move(content), std::move(title));
  co_return result;
}

}  // namespace halvoren
