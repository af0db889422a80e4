// ChatFolderEditScreen: "/settings/chat-folders/edit" (a new folder) or the same with "?id=" (that custom
// folder): its icon, name, ready-made presets, kinds or hand-picked chats, refinements, the always and never
// lists, and Save / Delete through the shared folder mutation. A folder that is not in the set (or a system
// folder) shows the unavailable text and offers no Save.
//
//   auto* editor = new ChatFolderEditScreen(container, std::nullopt, this);     // a new folder
//
// Keys: "chat-folder-edit-loading", "chat-folder-edit-unavailable", "chat-folder-edit-save",
// "chat-folder-icon-button", "chat-folder-name-input", "chat-folder-preset-<id>", "chat-folder-rule-<kind>",
// "chat-folder-rule-check-<kind>", "chat-folder-rules-summary", "chat-folder-rules-all-warning",
// "chat-folder-rules-origin-hint", "chat-folder-rule-only-unread", "chat-folder-rule-hide-muted",
// "chat-folder-rule-manual-only", "chat-folder-pins-always|never", "chat-folder-pins-count-always|never",
// "chat-folder-pins-hint", "chat-folder-edit-delete". UI thread only; the container outlives the screen.
#pragma once

#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/features/chat/domain/folders/chat_folder_def.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class QStackedWidget;
class QVBoxLayout;

namespace halvoren {

class AuthTopBar;
class AuthTopBarCheckButton;
class ChatFolderCaption;
class ChatFolderIconButton;
class HalvorenTextField;

class ChatFolderEditScreen : public QWidget {
  Q_OBJECT

 public:
  ChatFolderEditScreen(foundation::ProviderContainer& container, std::optional<QString> id,
                       QWidget* parent = nullptr);
  ~ChatFolderEditScreen() override;

  bool isLoading() const { return loading_; }
  bool isUnavailable() const { return unavailable_; }
  bool isBusy() const { return busy_; }
  bool canSave() const;
  const ChatFolderRules& rules() const { return rules_; }
  const std::optional<QString>& iconKey() const { return iconKey_; }
  int position() const { return position_; }
  const QList<qint64>& alwaysIds() const { return always_; }
  const QList<qint64>& neverIds() const { return never_; }
  TextEditingController* name() { return &name_; }

  // What the chats sheet returns for `list` does to the draft.
  void replacePins(ChatFolderPinList list, const QList<qint64>& ids);
  QCoro::Task<> applyPreset(QString presetId);
  QCoro::Task<> save();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void apply(const QList<ChatFolderDef>& folders);
  void onFolders();
  void render();
  QWidget* buildForm();
  void rebuildSections();
  void buildPresetsSection();
  void buildChatsSection();
  // The kinds of chats the rules take, or (manual only) the chats section; either with the rules' summary.
  void buildWhatSection();
  void buildRefineSection();
  void buildDangerSection();
  // Changes the rules, then lays the sections out again.
  std::function<void(std::function<void(ChatFolderRules&)>)> rulesChanger();
  bool touched() const;
  QCoro::Task<> pickIcon();
  QCoro::Task<> pickPins(ChatFolderPinList list);
  QCoro::Task<> remove();
  QCoro::Task<> close();
  QWidget* section(QWidget* parent);

  foundation::ConsumerScope scope_;
  foundation::Lifetime lifetime_;
  std::optional<QString> id_;
  bool applied_ = false;
  bool loading_ = false;
  bool unavailable_ = false;
  bool busy_ = false;
  std::optional<ChatFolderDef> existing_;
  std::optional<QString> iconKey_;
  std::optional<QString> suggestedIconKey_;
  ChatFolderRules rules_;
  int position_ = 0;
  QList<qint64> always_;
  QList<qint64> never_;
  TextEditingController name_;

  AuthTopBar* topBar_ = nullptr;
  AuthTopBarCheckButton* saveButton_ = nullptr;
  QStackedWidget* stack_ = nullptr;
  QWidget* loadingView_ = nullptr;
  QWidget* unavailableView_ = nullptr;
  QWidget* form_ = nullptr;
  ChatFolderIconButton* icon_ = nullptr;
  HalvorenTextField* nameField_ = nullptr;
  QWidget* sections_ = nullptr;
  QVBoxLayout* sectionsLayout_ = nullptr;
};

}  // namespace halvoren
