// The reactors, readers and voters sheets of a message: one frame (a title, then a spinner, a hint or the
// rows, scrolling inside a card at most 60 % of the window's height) and three views that load their data
// when they are made. Only the readers sheet pages: it asks for the next page when a scroll comes within
// 52 px of the end, one page at a time; a failed next page is silent and the next scroll tries again.
//
//   co_await showMessageReactorsSheet(this, container, chatId, messageId);
//   co_await showMessageReadersSheet(this, container, chatId, messageId, readCount);
//   co_await showPollVotersSheet(this, container, chatId, poll, messageId);
//
// Keys: "people-sheet-loading", "people-sheet-hint", rows "people-row-" + position. A result that arrives
// after the sheet went is dropped. UI thread only.
#pragma once

#include "app/features/chat/domain/message_content.h"
#include "app/features/chat/presentation/message_menus/message_people_rows.h"
#include "app/features/chat/presentation/message_menus/message_people_source.h"

#include "foundation/async/task.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

class KitLabel;

class MessagePeopleSheet : public QWidget {
  Q_OBJECT

 public:
  enum class Phase { loading, failed, loaded };

  Phase phase() const { return phase_; }
  const QList<PeopleRow>& rows() const { return rows_; }
  QString titleText() const;
  QScrollArea* scrollArea() const { return scroll_; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override { return QSize(400, heightForWidth(400)); }

 protected:
  MessagePeopleSheet(QString title, QString failureHint, QString emptyHint, QWidget* parent);

  void showLoading();
  void showFailed();
  void showRows(QList<PeopleRow> rows);
  // The text of a hidden-tail row ("and 2 more") and the trailing text of a person row (read time).
  virtual QString hiddenTailText(qint64 count) const;
  virtual QString trailingText(const PeopleRow&) const { return {}; }
  virtual bool separatesPeople() const { return false; }
  virtual bool emojiHeaders() const { return false; }
  // Every scroll movement: position and largest position.
  virtual void scrolled(int, int) {}

 private:
  void rebuild();

  QString failureHint_;
  QString emptyHint_;
  Phase phase_ = Phase::loading;
  QList<PeopleRow> rows_;
  KitLabel* title_;
  QScrollArea* scroll_;
  QWidget* body_;
  QVBoxLayout* column_;
};

class MessageReactorsView : public MessagePeopleSheet {
  Q_OBJECT

 public:
  MessageReactorsView(std::shared_ptr<MessagePeopleSource> source, qint64 chatId, qint64 messageId,
                      QWidget* parent = nullptr);

 protected:
  bool emojiHeaders() const override { return true; }

 private:
  static QCoro::Task<> load(QPointer<MessageReactorsView> self, std::shared_ptr<MessagePeopleSource> source,
                            qint64 chatId, qint64 messageId);
};

class PollVotersView : public MessagePeopleSheet {
  Q_OBJECT

 public:
  PollVotersView(std::shared_ptr<MessagePeopleSource> source, qint64 chatId, qint64 messageId,
                 PollContent poll, QWidget* parent = nullptr);

 protected:
  QString hiddenTailText(qint64) const override { return {}; }

 private:
  static QCoro::Task<> load(QPointer<PollVotersView> self, std::shared_ptr<MessagePeopleSource> source,
                            qint64 chatId, qint64 messageId, PollContent poll);
};

class MessageReadersView : public MessagePeopleSheet {
  Q_OBJECT

 public:
  static constexpr int kNearEnd = 52;

  MessageReadersView(std::shared_ptr<MessagePeopleSource> source, std::shared_ptr<foundation::Clock> clock,
                     qint64 chatId, qint64 messageId, std::optional<qint64> readCount,
                     QWidget* parent = nullptr);

  bool hasMore() const { return hasMore_; }
  bool isLoadingMore() const { return loadingMore_; }
  // Asks for the next page when one may be asked for (the scroll rule calls it).
  void requestMore();

 protected:
  QString trailingText(const PeopleRow& row) const override;
  bool separatesPeople() const override { return true; }
  void scrolled(int position, int maximum) override;

 private:
  static QCoro::Task<> loadFirst(QPointer<MessageReadersView> self);
  static QCoro::Task<> loadNext(QPointer<MessageReadersView> self, QString cursor);

  std::shared_ptr<MessagePeopleSource> source_;
  std::shared_ptr<foundation::Clock> clock_;
  qint64 chatId_;
  qint64 messageId_;
  QList<MessageReaderInfo> readers_;
  std::optional<QString> cursor_;
  bool hasMore_ = false;
  bool firstArrived_ = false;
  bool loadingMore_ = false;
};

QCoro::Task<> showMessageReactorsSheet(QPointer<QWidget> context, foundation::ProviderContainer& container,
                                       qint64 chatId, qint64 messageId);
QCoro::Task<> showMessageReadersSheet(QPointer<QWidget> context, foundation::ProviderContainer& container,
                                      qint64 chatId, qint64 messageId, std::optional<qint64> readCount);
QCoro::Task<> showPollVotersSheet(QPointer<QWidget> context, foundation::ProviderContainer& container,
                                  qint64 chatId, PollContent poll, qint64 messageId);

}  // namespace halvoren
