#include "app/features/chat/presentation/list_rows/chat_row_runs.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QTextLayout>

namespace halvoren {

namespace {
constexpr qsizetype kMostRuns = 512;
}  // namespace

ChatRowRuns::ChatRowRuns() = default;
ChatRowRuns::~ChatRowRuns() = default;

const ChatRowRuns::Run& ChatRowRuns::runOf(const QString& text, const QFont& font, double room) {
  Key key{text, font, room};
  auto found = runs_.constFind(key);
  if (found != runs_.cend()) return *found;
  if (runs_.size() >= kMostRuns) runs_.clear();
  const QString shown = room < 0 ? text : QFontMetricsF(font).elidedText(text, Qt::ElideRight, room);
  auto layout = std::make_shared<QTextLayout>(shown, font);
  layout->setCacheEnabled(true);
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  layout->setTextOption(option);
  layout->beginLayout();
  QTextLine line = layout->createLine();
  if (line.isValid()) line.setPosition(QPointF(0, 0));
  layout->endLayout();
  Run run{std::move(layout), line.isValid() ? line.ascent() : QFontMetricsF(font).ascent(),
          line.isValid() ? line.naturalTextWidth() : 0};
  return *runs_.insert(std::move(key), std::move(run));
}

double ChatRowRuns::draw(QPainter& p, double x, double baseline, double right, const QString& text,
                         const QFont& font, const QColor& color) {
  if (right <= x || text.isEmpty()) return x;
  const Run& run = runOf(text, font, right - x);
  // Font and pen stay set, as after a painter's drawText.
  p.setFont(font);
  p.setPen(color);
  // Drawn from the line's top at the baseline less the line's ascent, its baseline is where a painter's
  // drawText at `baseline` puts it.
  run.layout->draw(&p, QPointF(x, baseline - run.ascent));
  return x + run.width;
}

double ChatRowRuns::width(const QString& text, const QFont& font) {
  return text.isEmpty() ? 0 : runOf(text, font, -1).width;
}

}  // namespace halvoren
