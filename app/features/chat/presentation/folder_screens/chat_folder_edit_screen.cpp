#include "app/features/chat/presentation/folder_screens/chat_folder_edit_screen.h"

#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/auth_top_bar_check_button.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/chat/domain/folders/chat_folder_glyph.h"
#include "app/features/chat/domain/folders/chat_folder_pins.h"
#include "app/features/chat/presentation/folder_screens/chat_folder_edit_model.h"
#include "app/features/chat/presentation/folder_screens/chat_folder_switch_row.h"
#include "app/features/chat/presentation/folder_views/chat_folder_dialogs.h"
#include "app/features/chat/presentation/folder_views/chat_folder_icon_sheet.h"
#include "app/features/chat/presentation/folder_views/chat_folder_icon_views.h"
#include "app/features/chat/presentation/folder_views/chat_folder_pins_sheet.h"
#include "app/features/chat/presentation/folder_views/chat_list_view_sources.h"
#include "app/features/chat/presentation/folder_views/mutate_chat_folders.h"
#include "app/features/chat/presentation/message_menus/choice_row.h"
#include "app/l10n/chat_folder_screens_strings.h"
#include "app/l10n/chat_folders_strings.h"

#include "foundation/async/clock.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kFolderEditArea = u"[ChatFolderEdit]"_s;

// A glyph of the icon font in a fixed box: the leading icon of a row, or the check mark of a chosen kind.
class FolderEditGlyph : public QWidget {
 public:
  FolderEditGlyph(char32_t glyph, bool accent, QWidget* parent)
      : QWidget(parent), glyph_(glyph), accent_(accent) {
    setFixedSize(28, 28);
  }
  QSize sizeHint() const override { return QSize(28, 28); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintIcon(p, rect(), glyph_, 22, accent_ ? colors(this).accent : kitColors(this).labelSecondary,
              accent_ ? IconStyle::bold : IconStyle::regular);
  }

 private:
  char32_t glyph_;
  bool accent_;
};

void addTo(QWidget* box, QWidget* child) { box->layout()->addWidget(child); }

QWidget* folderEditCentred(QWidget* content, QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(16, 16, 16, 16);
  layout->addStretch(1);
  layout->addWidget(content, 0, Qt::AlignHCenter);
  layout->addStretch(2);
  return box;
}

}  // namespace

ChatFolderEditScreen::ChatFolderEditScreen(foundation::ProviderContainer& container,
                                           std::optional<QString> id, QWidget* parent)
    : QWidget(parent), scope_(container, this), id_(std::move(id)) {
  setObjectName(u"chat-folder-edit-screen"_s);
  const ChatFolderScreensStrings s = ChatFolderScreensStrings::of(this);
  QPointer<ChatFolderEditScreen> self(this);

  auto* bar = new HalvorenAppBar(this);
  topBar_ = bar->topBar();
  topBar_->setTitle(id_ ? s.folderEditTitle() : s.folderEditNewTitle());
  topBar_->setOnBack([self] {
    if (self) foundation::spawn(self->close(), kFolderEditArea);
  });
  saveButton_ = new AuthTopBarCheckButton(s.folderEditSave());
  saveButton_->setObjectName(u"chat-folder-edit-save"_s);
  topBar_->setTrailing(saveButton_);

  stack_ = new QStackedWidget(this);
  auto* spinner = new Spinner;
  spinner->setFixedSize(24, 24);
  loadingView_ = folderEditCentred(spinner, stack_);
  loadingView_->setObjectName(u"chat-folder-edit-loading"_s);
  auto* unavailableText = new KitLabel(s.folderEditUnavailable(), TextStyles::callout,
                                       [](const QWidget* w) { return kitColors(w).labelSecondary; });
  unavailableText->setAlignment(Qt::AlignHCenter);
  unavailableText->setMaxLines(0);
  unavailableView_ = folderEditCentred(unavailableText, stack_);
  unavailableView_->setObjectName(u"chat-folder-edit-unavailable"_s);
  QWidget* scroll = buildForm();
  stack_->addWidget(loadingView_);
  stack_->addWidget(unavailableView_);
  stack_->addWidget(scroll);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar);
  layout->addWidget(stack_, 1);

  scope_.watch(chatListViewFoldersProvider, [self](const auto&) {
    if (self) self->onFolders();
  });
  onFolders();
}

// The icon, the name and the sections under them, in a scroll area.
QWidget* ChatFolderEditScreen::buildForm() {
  const ChatFolderScreensStrings s = ChatFolderScreensStrings::of(this);
  QPointer<ChatFolderEditScreen> self(this);
  QScrollArea* scroll = makeTransparentScrollArea(stack_);
  form_ = new QWidget;
  setScrollPageWidget(scroll, form_);
  auto* body = new QVBoxLayout(form_);
  body->setContentsMargins(16, 12, 16, 24);
  body->setSpacing(0);
  icon_ = new ChatFolderIconButton(
      std::nullopt,
      [self] {
        if (self) foundation::spawn(self->pickIcon(), kFolderEditArea);
      },
      form_);
  icon_->setObjectName(u"chat-folder-icon-button"_s);
  body->addWidget(icon_, 0, Qt::AlignHCenter);
  body->addSpacing(8);
  auto* chooseIcon = new KitLabel(
      ChatFoldersStrings::of(this).chatFolderIconChoose(), TextStyles::footnote,
      [](const QWidget* w) { return colors(w).accent; }, form_);
  chooseIcon->setAlignment(Qt::AlignHCenter);
  body->addWidget(chooseIcon);
  body->addSpacing(20);
  nameField_ = new HalvorenTextField(s.folderEditNameLabel(), &name_, form_);
  nameField_->setObjectName(u"chat-folder-name-input"_s);
  nameField_->setHint(s.folderEditNameHint());
  nameField_->setMaxLines(1);
  connect(&name_, &TextEditingController::changed, this, [self] {
    if (self) self->render();
  });
  body->addWidget(nameField_);
  body->addWidget(new ChatFolderCaption(s.folderEditNameCaption(), ChatFolderCaptionTone::muted, form_));
  sections_ = new QWidget(form_);
  sectionsLayout_ = new QVBoxLayout(sections_);
  sectionsLayout_->setContentsMargins(0, 0, 0, 0);
  sectionsLayout_->setSpacing(0);
  body->addWidget(sections_);
  body->addStretch(1);
  return scroll;
}

ChatFolderEditScreen::~ChatFolderEditScreen() { lifetime_.end(); }

void ChatFolderEditScreen::onFolders() {
  if (applied_) return;
  const foundation::AsyncValue<QList<ChatFolderDef>> folders = scope_.read(chatListViewFoldersProvider);
  if (folders.hasValue()) {
    loading_ = false;
    applied_ = true;
    apply(*folders.valueOrNull());
  } else if (folders.hasError() && !folders.isLoading()) {
    loading_ = false;
    unavailable_ = true;
    applied_ = true;
  } else {
    loading_ = true;
  }
  rebuildSections();
  render();
}

void ChatFolderEditScreen::apply(const QList<ChatFolderDef>& folders) {
  if (!id_) {
    if (folders.isEmpty()) {
      unavailable_ = true;
      return;
    }
    iconKey_ = nextFreeChatFolderIconKey(folders);
    suggestedIconKey_ = iconKey_;
    position_ = int(folders.size());
    return;
  }
  const auto found =
      std::find_if(folders.cbegin(), folders.cend(), [this](const ChatFolderDef& f) { return f.id == *id_; });
  if (found == folders.cend() || found->kind != ChatFolderKind::custom) {
    unavailable_ = true;
    return;
  }
  existing_ = *found;
  name_.setText(found->title.value_or(QString()));
  iconKey_ = found->iconKey;
  rules_ = found->rules;
  position_ = found->position;
  std::tie(always_, never_) = normalizedChatFolderPins(found->alwaysChatIds, found->neverChatIds);
}

bool ChatFolderEditScreen::canSave() const {
  return !loading_ && !unavailable_ && !busy_ && !chatFolderNameTooLong(name_.text());
}

void ChatFolderEditScreen::render() {
  const ChatFolderScreensStrings s = ChatFolderScreensStrings::of(this);
  stack_->setCurrentIndex(loading_ ? 0 : unavailable_ ? 1 : 2);
  saveButton_->setVisible(!loading_ && !unavailable_);
  QPointer<ChatFolderEditScreen> self(this);
  saveButton_->setOnTap(canSave() ? std::function<void()>([self] {
    if (self) foundation::spawn(self->save(), kFolderEditArea);
  })
                                  : std::function<void()>());
  icon_->setIconKey(iconKey_);
  nameField_->setErrorText(
      chatFolderNameTooLong(name_.text()) ? std::optional<QString>(s.folderEditNameTooLong()) : std::nullopt);
}

QWidget* ChatFolderEditScreen::section(QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 20, 0, 0);
  layout->setSpacing(6);
  sectionsLayout_->addWidget(box);
  return box;
}

void ChatFolderEditScreen::rebuildSections() {
  // A rebuild may start inside a handler of a widget it replaces: the old ones leave the tree now and are
  // deleted once that handler has returned.
  for (QWidget* old : sections_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    old->hide();
    old->setParent(nullptr);
    old->deleteLater();
  }
  if (loading_ || unavailable_) return;
  if (!existing_) buildPresetsSection();
  buildWhatSection();
  buildRefineSection();
  if (!rules_.manualOnly) buildChatsSection();
  if (existing_) buildDangerSection();
}

std::function<void(std::function<void(ChatFolderRules&)>)> ChatFolderEditScreen::rulesChanger() {
  QPointer<ChatFolderEditScreen> self(this);
  return [self](std::function<void(ChatFolderRules&)> change) {
    if (!self) return;
    change(self->rules_);
    self->rebuildSections();
    self->render();
  };
}

void ChatFolderEditScreen::buildPresetsSection() {
  const ChatFolderScreensStrings s = ChatFolderScreensStrings::of(this);
  QPointer<ChatFolderEditScreen> self(this);
  QWidget* presets = section(sections_);
  addTo(presets, new ChatFolderSectionHeader(s.folderEditPresetsHeader(), presets));
  QList<QWidget*> rows;
  for (const ChatFolderPreset& preset : chatFolderPresets()) {
    auto* row = new HalvorenFormRow(chatFolderPresetLabel(preset.id, s));
    row->setObjectName(u"chat-folder-preset-"_s + preset.id);
    row->setLeading(new FolderEditGlyph(chatFolderGlyph(preset.iconKey).regular, false, row));
    row->setChevron(true);
    row->setOnTap([self, id = preset.id] {
      if (self) foundation::spawn(self->applyPreset(id), kFolderEditArea);
    });
    rows.append(row);
  }
  addTo(presets, new HalvorenFormCard(rows, presets));
  addTo(presets, new ChatFolderCaption(s.folderEditPresetsCaption(), ChatFolderCaptionTone::muted, presets));
}

void ChatFolderEditScreen::buildChatsSection() {
  const ChatFolderScreensStrings s = ChatFolderScreensStrings::of(this);
  const ChatFoldersStrings names = ChatFoldersStrings::of(this);
  QPointer<ChatFolderEditScreen> self(this);
  const auto changeRules = rulesChanger();
  const bool manual = rules_.manualOnly;
  QWidget* box = section(sections_);
  addTo(box, new ChatFolderSectionHeader(
                 manual ? s.folderEditChatsManualHeader() : s.folderEditChatsRulesHeader(), box));
  QList<QWidget*> rows;
  rows.append(chatFolderSwitchRow(
      s.folderEditManualOnly(), u"chat-folder-rule-manual-only"_s, manual,
      [changeRules](bool on) { changeRules([on](ChatFolderRules& r) { r.manualOnly = on; }); }, box));
  const auto pinsRow = [&](ChatFolderPinList list, const QString& title, const QList<qint64>& ids) {
    const QString listName = list == ChatFolderPinList::always ? u"always"_s : u"never"_s;
    auto* row = new HalvorenFormRow(title);
    row->setObjectName(u"chat-folder-pins-"_s + listName);
    auto* count = new KitLabel(
        ids.isEmpty() ? u"—"_s : names.chatFolderPinsCount(int(ids.size())), TextStyles::body,
        [](const QWidget* w) { return kitColors(w).labelSecondary; }, row);
    count->setObjectName(u"chat-folder-pins-count-"_s + listName);
    row->setValueWidget(count);
    row->setChevron(true);
    if (!busy_) {
      row->setOnTap([self, list] {
        if (self) foundation::spawn(self->pickPins(list), kFolderEditArea);
      });
    }
    rows.append(row);
  };
  pinsRow(ChatFolderPinList::always, manual ? s.folderEditSelectedChats() : s.folderEditAlwaysShow(),
          always_);
  if (!manual) pinsRow(ChatFolderPinList::never, s.folderEditNeverShow(), never_);
  addTo(box, new HalvorenFormCard(rows, box));
  auto* hint = new ChatFolderCaption(manual ? s.folderEditPinsManualHint() : s.folderEditPinsRulesHint(),
                                     ChatFolderCaptionTone::muted, box);
  hint->setObjectName(u"chat-folder-pins-hint"_s);
  addTo(box, hint);
}

void ChatFolderEditScreen::buildWhatSection() {
  const ChatFolderScreensStrings s = ChatFolderScreensStrings::of(this);
  const ChatFoldersStrings names = ChatFoldersStrings::of(this);
  const auto changeRules = rulesChanger();
  QWidget* what = section(sections_);
  if (rules_.manualOnly) {
    sectionsLayout_->removeWidget(what);
    delete what;
    buildChatsSection();
    what = section(sections_);
  } else {
    addTo(what, new ChatFolderSectionHeader(s.folderEditKindsHeader(), what));
    QList<QWidget*> rows;
    for (const ChatFolderKindRow& kind : chatFolderKindRows()) {
      auto* row = new HalvorenFormRow(chatFolderKindLabel(kind.key, s));
      row->setObjectName(u"chat-folder-rule-"_s + kind.key);
      row->setLeading(new FolderEditGlyph(kind.glyph, false, row));
      const bool on = rules_.*kind.flag;
      row->setAccessibleDescription(on ? u"checked"_s : u"unchecked"_s);
      if (on) {
        auto* check = new FolderEditGlyph(Icons::check, true, row);
        check->setObjectName(u"chat-folder-rule-check-"_s + kind.key);
        row->setValueWidget(check);
      }
      row->setOnTap([changeRules, flag = kind.flag] {
        changeRules([flag](ChatFolderRules& r) { r.*flag = !(r.*flag); });
      });
      rows.append(row);
    }
    addTo(what, new HalvorenFormCard(rows, what));
  }
  auto* summary = new ChatFolderCaption(chatFolderRulesSummary(rules_, s, names, int(always_.size())),
                                        chatFolderRulesAreWorthWarning(rules_, int(always_.size()))
                                            ? ChatFolderCaptionTone::warning
                                            : ChatFolderCaptionTone::muted,
                                        what);
  summary->setObjectName(u"chat-folder-rules-summary"_s);
  addTo(what, summary);
  if (!rules_.manualOnly && !anyChatFolderKindSelected(rules_)) {
    auto* warning =
        new ChatFolderCaption(s.folderEditAllKindsWarning(), ChatFolderCaptionTone::warning, what);
    warning->setObjectName(u"chat-folder-rules-all-warning"_s);
    addTo(what, warning);
  }
  if (!rules_.manualOnly && (rules_.includeSmallGroups || rules_.includeMinistries || rules_.includeTasks)) {
    auto* origin = new ChatFolderCaption(s.folderEditOriginHint(), ChatFolderCaptionTone::muted, what);
    origin->setObjectName(u"chat-folder-rules-origin-hint"_s);
    addTo(what, origin);
  }
}

void ChatFolderEditScreen::buildRefineSection() {
  const ChatFolderScreensStrings s = ChatFolderScreensStrings::of(this);
  const auto changeRules = rulesChanger();
  QWidget* refine = section(sections_);
  addTo(refine, new ChatFolderSectionHeader(s.folderEditRefineHeader(), refine));
  addTo(refine,
        new HalvorenFormCard(
            {chatFolderSwitchRow(
                 s.folderEditOnlyUnread(), u"chat-folder-rule-only-unread"_s, rules_.onlyUnread,
                 [changeRules](bool on) { changeRules([on](ChatFolderRules& r) { r.onlyUnread = on; }); },
                 refine),
             chatFolderSwitchRow(
                 s.folderEditHideMuted(), u"chat-folder-rule-hide-muted"_s, rules_.hideMuted,
                 [changeRules](bool on) { changeRules([on](ChatFolderRules& r) { r.hideMuted = on; }); },
                 refine)},
            refine));
}

void ChatFolderEditScreen::buildDangerSection() {
  const ChatFolderScreensStrings s = ChatFolderScreensStrings::of(this);
  QPointer<ChatFolderEditScreen> self(this);
  QWidget* danger = section(sections_);
  auto* remove = new ChoiceRow(s.folderEditDelete(), QString(), danger);
  remove->setObjectName(u"chat-folder-edit-delete"_s);
  remove->setCentered(true);
  remove->setTitleColor([](const QWidget* w) { return colors(w).warning; });
  if (!busy_) {
    remove->setOnTap([self] {
      if (self) foundation::spawn(self->remove(), kFolderEditArea);
    });
  }
  addTo(danger, new HalvorenFormCard({remove}, danger));
}

bool ChatFolderEditScreen::touched() const {
  return !name_.text().trimmed().isEmpty() || iconKey_ != suggestedIconKey_ || rules_ != ChatFolderRules();
}

QCoro::Task<> ChatFolderEditScreen::applyPreset(QString presetId) {
  auto alive = lifetime_.token();
  const auto found = std::find_if(chatFolderPresets().cbegin(), chatFolderPresets().cend(),
                                  [&](const ChatFolderPreset& p) { return p.id == presetId; });
  if (found == chatFolderPresets().cend()) co_return;
  const ChatFolderPreset preset = *found;
  const QString label = chatFolderPresetLabel(preset.id, ChatFolderScreensStrings::of(this));
  if (touched()) {
    const bool confirmed = co_await confirmChatFolderPreset(this, label);
    if (!confirmed || !alive) co_return;
  }
  name_.setText(label);
  iconKey_ = preset.iconKey;
  rules_ = preset.rules;
  rebuildSections();
  render();
}

void ChatFolderEditScreen::replacePins(ChatFolderPinList list, const QList<qint64>& ids) {
  QList<qint64>& edited = list == ChatFolderPinList::always ? always_ : never_;
  QList<qint64>& other = list == ChatFolderPinList::always ? never_ : always_;
  edited = ids;
  for (qint64 id : ids) other.removeAll(id);
  rebuildSections();
  render();
}

QCoro::Task<> ChatFolderEditScreen::pickIcon() {
  auto alive = lifetime_.token();
  const std::optional<QString> key = co_await showChatFolderIconSheet(this, iconKey_);
  if (!alive || !key) co_return;
  iconKey_ = *key;
  render();
}

QCoro::Task<> ChatFolderEditScreen::pickPins(ChatFolderPinList list) {
  auto alive = lifetime_.token();
  const QList<qint64> current = list == ChatFolderPinList::always ? always_ : never_;
  const std::optional<QList<qint64>> ids =
      co_await showChatFolderPinsSheet(&scope_.container(), QPointer<QWidget>(this), list, current);
  if (!alive || !ids) co_return;
  replacePins(list, *ids);
}

QCoro::Task<> ChatFolderEditScreen::save() {
  if (busy_ || !canSave()) co_return;
  auto alive = lifetime_.token();
  const QString trimmed = name_.text().trimmed();
  const std::optional<QString> name = trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
  ChatFolderDef folder;
  if (existing_) {
    folder = *existing_;
    folder.title = name;
    folder.iconKey = iconKey_;
  } else {
    folder.id = newChatFolderId(scope_.read(foundation::clockProvider)->now().microsecondsSinceEpoch());
    folder.kind = ChatFolderKind::custom;
    folder.title = name;
    folder.iconKey = iconKey_;
    folder.position = position_;
  }
  folder.rules = rules_;
  folder.alwaysChatIds = always_;
  folder.neverChatIds = never_;
  folder = withNormalizedChatFolderPins(std::move(folder));
  busy_ = true;
  rebuildSections();
  render();
  ChatListViewOps ops = scope_.read(chatListViewOpsProvider);
  ChatFoldersChange change = [ops, folder] { return ops.saveFolder(folder); };
  const bool saved = co_await mutateChatFolders(this, change);
  if (!alive) co_return;
  busy_ = false;
  rebuildSections();
  render();
  if (saved) co_await close();
}

QCoro::Task<> ChatFolderEditScreen::remove() {
  if (busy_ || !existing_) co_return;
  auto alive = lifetime_.token();
  const bool confirmed = co_await confirmChatFolderDelete(this, *existing_);
  if (!confirmed || !alive || busy_) co_return;
  busy_ = true;
  rebuildSections();
  render();
  ChatListViewOps ops = scope_.read(chatListViewOpsProvider);
  ChatFoldersChange change = [ops, id = existing_->id] { return ops.deleteFolder(id); };
  const bool deleted = co_await mutateChatFolders(this, change);
  if (!alive) co_return;
  busy_ = false;
  rebuildSections();
  render();
  if (deleted) co_await close();
}

QCoro::Task<> ChatFolderEditScreen::close() {
  co_await BackNavigation::popOrGo(scope_.container(), this, u"/settings/chat-folders"_s);
}

void ChatFolderEditScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

}  // namespace halvoren
