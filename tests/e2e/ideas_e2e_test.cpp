// The idea board and the questions to a church's leaders through the real client and the local test backend on
// a virtual X server, driven only by input events. The demo user opens Ideas, votes for an open card from the
// list and sees the count the server answers, opens that card and sees the same vote on its page, then suggests
// an idea in the form beside the list — the similar ideas show while the title is typed — and sees the "Mine"
// tab count it. In the second case the demo user asks the church's leaders a question from the church page; a
// leader, in a second client, finds it in the church's questions chat and answers it with "Answer the author";
// the first client then shows the answer under the question in "My questions".

#include "tests/e2e/backend_process.h"
#include "tests/e2e/client_run.h"
#include "tests/e2e/e2e_steps.h"
#include "tests/e2e/virtual_display.h"

#include <gtest/gtest.h>

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtGui/QColor>
#include <QtGui/QImage>

#include <optional>

namespace {

// "…/row-board-row-<id>" → the id.
std::optional<qint64> cardOfRow(const QString& path) {
  static const QRegularExpression row(QStringLiteral("row-board-row-(\\d+)$"));
  const QRegularExpressionMatch m = row.match(path);
  if (!m.hasMatch()) return std::nullopt;
  return m.captured(1).toLongLong();
}

// The votes the backend holds for the card.
std::optional<qint64> votesOf(BackendProcess& backend, qint64 cardId) {
  const std::optional<QByteArray> records = backend.inspect(QStringLiteral("ideas"));
  if (!records) return std::nullopt;
  const QJsonObject root = QJsonDocument::fromJson(*records).object();
  for (const QJsonValue& card : root.value(QStringLiteral("board")).toArray()) {
    const QJsonObject c = card.toObject();
    if (c.value(QStringLiteral("id")).toInteger() == cardId)
      return c.value(QStringLiteral("voteCount")).toInteger();
  }
  return std::nullopt;
}

class IdeasE2ETest : public OneClientE2ETest {
 protected:
  IdeasE2ETest() : OneClientE2ETest(QStringLiteral("ideas")) {}
};

TEST_F(IdeasE2ETest, VoteForACardFromTheBoardAndSeeTheVoteOnItsPage) {
  ClientRun client(home_.path(), QStringLiteral("ideas"), backend_, display_, ClientRun::Keyring::none);
  ASSERT_TRUE(client.start());
  ASSERT_TRUE(steps_.signIn(client, kDemoPhoneDigits, kDemoPhone));

  // 1. Ideas: the open cards of the board.
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("home-rail"))) << E2ESteps::describe(client);
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("home-rail-module-idea")));
  const QString rowsPath = QStringLiteral("ideas-list/row-board-row-*");
  ASSERT_TRUE(client.waitForWidget(rowsPath)) << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("1-board"));
  // The first card that the window shows whole.
  const QStringList rows = client.widgets(rowsPath);
  std::optional<qint64> cardId;
  std::optional<QRect> cardRow;
  for (const QString& path : rows) {
    const std::optional<qint64> id = cardOfRow(path);
    const std::optional<QRect> box = client.widget(path);
    if (id && box && box->bottom() < 700) {
      cardId = id;
      cardRow = box;
      break;
    }
  }
  ASSERT_TRUE(cardId) << rows.join(u' ').toStdString();
  const std::optional<qint64> before = votesOf(backend_, *cardId);
  ASSERT_TRUE(before) << E2ESteps::describe(client);

  // 2. A vote from the list, on the pill painted at the row's end: one more once the server has answered.
  ASSERT_TRUE(display_.click(QPoint(cardRow->right() - 30, cardRow->center().y())));
  ASSERT_TRUE(eventually(
      [&] {
        client.waitForNextListing(2000);
        const std::optional<qint64> now = votesOf(backend_, *cardId);
        return now && *now == *before + 1;
      },
      30000))
      << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("2-voted"));

  // 3. The card's page shows the vote cast.
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("ideas-list/row-board-row-%1").arg(*cardId)));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("board-detail-vote"))) << E2ESteps::describe(client);
  EXPECT_EQ(client.spokenName(QStringLiteral("board-detail-vote")),
            QStringLiteral("Upvoted · %1").arg(*before + 1));
  steps_.keep(client, QStringLiteral("3-card"));

  // 4. A new idea from the form beside the list: the "Mine" tab counts one more.
  const std::optional<QString> mineBefore = client.spokenName(QStringLiteral("ideas-folder-mine"));
  ASSERT_TRUE(mineBefore) << E2ESteps::describe(client);
  const qint64 mineCount = mineBefore->section(u' ', -1).toLongLong();
  const QString title = QStringLiteral("Large print for the song sheets");
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("ideas-suggest")));
  ASSERT_TRUE(steps_.typeInto(client, QStringLiteral("idea-submit-title"), title));
  // "…the song sheets" is like the board's "Dark theme for the song sheets".
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("idea-submit-similar"))) << E2ESteps::describe(client);
  ASSERT_TRUE(
      steps_.typeInto(client, QStringLiteral("idea-submit-description"),
                      QStringLiteral("The older members read the words from the sheet, not the screen.")));
  steps_.keep(client, QStringLiteral("4-form"));
  ASSERT_TRUE(steps_.scrollIntoView(client, QStringLiteral("idea-submit-send"),
                                    QStringLiteral("idea-submit-pane/qt_scrollarea_viewport")));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("idea-submit-send")));
  // Sent, the form leaves the pane and the counts are read again.
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("idea-pane-empty"))) << E2ESteps::describe(client);
  ASSERT_TRUE(eventually(
      [&] {
        client.waitForNextListing(2000);
        return client.spokenName(QStringLiteral("ideas-folder-mine")) ==
               QStringLiteral("Mine %1").arg(mineCount + 1);
      },
      30000))
      << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("5-mine"));
}

// The middle of the widest run of one saturated colour inside `row` on the screen shot `image`, at least
// `minWidth` wide: a filled button painted inside a list row (the question bubble's "Answer the author").
std::optional<QPoint> filledButtonIn(const QImage& image, const QRect& row, int minWidth) {
  std::optional<QPoint> best;
  int bestWidth = minWidth - 1;
  const QRect area = row.intersected(image.rect());
  for (int y = area.top(); y <= area.bottom(); ++y) {
    int runStart = area.left();
    QRgb runColour = image.pixel(area.left(), y);
    for (int x = area.left() + 1; x <= area.right() + 1; ++x) {
      const QRgb colour = x <= area.right() ? image.pixel(x, y) : QRgb(0);
      if (x <= area.right() && colour == runColour) continue;
      const QColor c = QColor::fromRgb(runColour);
      const int width = x - runStart;
      if (c.hsvSaturation() > 90 && c.value() > 60 && width > bestWidth) {
        bestWidth = width;
        best = QPoint(runStart + width / 2, y);
      }
      runStart = x;
      runColour = colour;
    }
  }
  return best;
}

class QuestionsE2ETest : public TwoClientE2ETest {
 protected:
  QuestionsE2ETest() : TwoClientE2ETest(QStringLiteral("questions")) {}
};

TEST_F(QuestionsE2ETest, AQuestionToTheLeadersIsAnsweredFromTheChatAndShowsInMyQuestions) {
  ClientRun a(homeA_.path(), QStringLiteral("a"), backend_, displayA_, ClientRun::Keyring::none);
  ClientRun b(homeB_.path(), QStringLiteral("b"), backend_, displayB_, ClientRun::Keyring::none);
  ASSERT_TRUE(a.start() && b.start());
  ASSERT_TRUE(stepsA_.signIn(a, kDemoPhoneDigits, kDemoPhone));
  ASSERT_TRUE(stepsB_.signIn(b, kSecondDemoPhoneDigits, kSecondDemoPhone));

  // 1. The first user asks from the church page: a topic of the church's questions, then the form.
  const QString question = QStringLiteral("Is there parking near the church on Sundays?");
  ASSERT_TRUE(stepsA_.clickOn(a, QStringLiteral("home-rail-church")));
  ASSERT_TRUE(a.waitForWidget(QStringLiteral("church-tab-body"))) << E2ESteps::describe(a);
  // The wheel turns at the page's left margin: over the cards in the middle, a carousel would take it.
  ASSERT_TRUE(eventually(
      [&] {
        a.waitForNextListing(1000);
        const std::optional<QRect> row = a.widget(QStringLiteral("showcase-question-topic-1"));
        const std::optional<QRect> page = a.widget(QStringLiteral("church-vitrine-scroll"));
        if (!row || !page) return false;
        if (row->top() >= page->top() + 60 && row->bottom() <= page->bottom() - 10) return true;
        displayA_.scroll(QPoint(page->left() + 6, page->center().y()),
                         row->top() > page->center().y() ? 3 : -3);
        return false;
      },
      30000))
      << E2ESteps::describe(a);
  ASSERT_TRUE(stepsA_.clickOn(a, QStringLiteral("showcase-question-topic-1")));
  ASSERT_TRUE(eventually(
      [&] {
        a.waitForNextListing(1000);
        return a.widget(QStringLiteral("ask-question-screen")) ||
               a.widget(QStringLiteral("my-questions-screen"));
      },
      30000))
      << E2ESteps::describe(a);
  if (!a.widget(QStringLiteral("ask-question-screen"))) {
    ASSERT_TRUE(stepsA_.clickOn(a, QStringLiteral("my-questions-toolbar-ask")));
    ASSERT_TRUE(a.waitForWidget(QStringLiteral("ask-question-screen"))) << E2ESteps::describe(a);
  }
  ASSERT_TRUE(stepsA_.typeInto(a, QStringLiteral("ask-question-message-field"), question,
                               QStringLiteral("ask-question-message-field")));
  stepsA_.keep(a, QStringLiteral("1-ask"));
  ASSERT_TRUE(stepsA_.clickOn(a, QStringLiteral("ask-question-submit")));
  ASSERT_TRUE(a.waitForWidget(QStringLiteral("ask-question-success"))) << E2ESteps::describe(a);
  ASSERT_TRUE(stepsA_.clickOn(a, QStringLiteral("ask-question-success-to-list")));
  ASSERT_TRUE(a.waitForWidget(QStringLiteral("my-questions-list/row-my-question-card-*")))
      << E2ESteps::describe(a);
  stepsA_.keep(a, QStringLiteral("2-my-questions"));

  // 2. The leader opens the church's questions chat; the question is its newest message.
  std::optional<QString> chatRow;
  ASSERT_TRUE(eventually(
      [&] {
        b.waitForNextListing(2000);
        for (const QString& path : b.widgets(QStringLiteral("chat-list-rows/row-chat-row-*"))) {
          const std::optional<QRect> box = b.widget(path);
          if (!box) continue;
          // The chat's title is drawn, not named: the row whose picture is the questions chat's is found
          // through the chat list's own order (newest first), so the first row is the one just asked in.
          chatRow = path;
          return true;
        }
        return false;
      },
      30000))
      << E2ESteps::describe(b);
  ASSERT_TRUE(stepsB_.clickOn(b, *chatRow));
  // The chat opens at its first unread message: down to the newest one, the wheel turned over the list.
  const std::optional<QRect> list = b.waitForWidget(QStringLiteral("row-msg-*"));
  ASSERT_TRUE(list) << E2ESteps::describe(b);
  ASSERT_TRUE(stepsB_.clickOn(b, QStringLiteral("message-list-scroll-to-bottom"), 5000));
  ASSERT_TRUE(displayB_.scroll(list->center(), 15));
  b.waitForNextListing(3000);
  const std::optional<QRect> composer = b.waitForWidget(QStringLiteral("chat-composer"));
  ASSERT_TRUE(composer) << E2ESteps::describe(b);
  std::optional<QString> newest;
  ASSERT_TRUE(eventually(
      [&] {
        b.waitForNextListing(2000);
        int lowest = -1;
        for (const QString& path : b.widgets(QStringLiteral("row-msg-*"))) {
          const std::optional<QRect> box = b.widget(path);
          if (box && box->bottom() > lowest && box->bottom() <= composer->top()) {
            lowest = box->bottom();
            newest = path;
          }
        }
        return newest.has_value();
      },
      30000))
      << E2ESteps::describe(b);
  stepsB_.keep(b, QStringLiteral("3-questions-chat"));

  // 3. "Answer the author" on that bubble, then the answer.
  const std::optional<QRect> bubbleRow = b.waitForSettledWidget(*newest);
  ASSERT_TRUE(bubbleRow) << E2ESteps::describe(b);
  const QString shot = homeB_.filePath(QStringLiteral("bubble.png"));
  ASSERT_TRUE(displayB_.saveScreenshot(shot));
  const std::optional<QPoint> button = filledButtonIn(QImage(shot), *bubbleRow, 120);
  ASSERT_TRUE(button) << "no button in the newest bubble";
  ASSERT_TRUE(displayB_.click(*button));
  const QString answer = QStringLiteral("Yes, behind the hall; it opens at nine.");
  ASSERT_TRUE(stepsB_.typeInto(b, QStringLiteral("answer-question-field"), answer,
                               QStringLiteral("answer-question-field")));
  stepsB_.keep(b, QStringLiteral("4-answer"));
  ASSERT_TRUE(stepsB_.clickOn(b, QStringLiteral("answer-question-submit")));
  ASSERT_TRUE(eventually(
      [&] {
        b.waitForNextListing(1000);
        return !b.widget(QStringLiteral("answer-question-field"));
      },
      30000))
      << E2ESteps::describe(b);
  stepsB_.keep(b, QStringLiteral("5-answered"));

  // 4. The asker's list follows the answer; the question's page shows it.
  ASSERT_TRUE(stepsA_.clickOn(a, QStringLiteral("my-questions-list/row-my-question-card-*")));
  ASSERT_TRUE(a.waitForWidget(QStringLiteral("question-detail-screen"))) << E2ESteps::describe(a);
  ASSERT_TRUE(eventually(
      [&] {
        a.waitForNextListing(2000);
        return !a.widgets(QStringLiteral("question-answer-*")).isEmpty();
      },
      30000))
      << E2ESteps::describe(a);
  stepsA_.keep(a, QStringLiteral("6-answer-shown"));
}

}  // namespace
