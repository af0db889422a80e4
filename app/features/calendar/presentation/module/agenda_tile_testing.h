// Reading an agenda tile's time column off what was painted of it: the runs painted left of its title, and
// their lines top down, each line's runs joined as they show, the lines joined by a space ("14:00 12:00 +2",
// "Until 12:00" however it wraps).
//
//   foundation::testing::PaintedTexts painted(tile->size());
//   tile->render(&painted);
//   EXPECT_EQ(agendaTimeColumn(painted, u"Youth camp"_s), u"All day"_s);
//
// Tests only; UI thread.
#pragma once

#include "foundation/testing/painted_texts.h"

#include <QtCore/QMap>
#include <QtCore/QStringList>

#include <algorithm>
#include <limits>

namespace halvoren::testing {

inline QList<foundation::testing::PaintedTexts::Run> agendaTimeColumnRuns(
    const foundation::testing::PaintedTexts& painted, const QString& title) {
  // The title may come in several runs; the leftmost one that begins it marks where the column ends.
  double titleLeft = std::numeric_limits<double>::max();
  for (const auto& run : painted.runs()) {
    const QString text = run.text.trimmed();
    if (!text.isEmpty() && title.startsWith(text)) titleLeft = std::min(titleLeft, run.position.x());
  }
  QList<foundation::testing::PaintedTexts::Run> column;
  for (const auto& run : painted.runs()) {
    if (run.position.x() < titleLeft && !run.text.trimmed().isEmpty()) column << run;
  }
  return column;
}

inline QString agendaTimeColumn(const foundation::testing::PaintedTexts& painted, const QString& title) {
  QMap<int, QMap<double, QString>> lines;  // baseline -> left -> run
  for (const auto& run : agendaTimeColumnRuns(painted, title))
    lines[qRound(run.position.y())][run.position.x()] += run.text;
  QStringList shown;
  for (const auto& line : lines) shown << QStringList(line.values()).join(QString()).trimmed();
  return shown.join(u' ');
}

}  // namespace halvoren::testing
