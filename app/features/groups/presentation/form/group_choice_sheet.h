// showGroupChoiceSheet: the group form's bottom sheet of choices: a heading and one row per option, the
// current one with a check mark; a tap closes the sheet with that option's index.
//
//   std::optional<int> picked = co_await showGroupChoiceSheet(this, u"Meeting day"_s,
//       {{u"Monday"_s, u"group-form-day-1"_s, false}, …});
//
// Nothing when the sheet is closed otherwise. UI thread only; the caller checks its own lifetime after.
#pragma once

#include "foundation/async/task.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <optional>

namespace halvoren {

struct GroupChoiceOption {
  QString label;
  QString key;
  bool current = false;
};

QCoro::Task<std::optional<int>> showGroupChoiceSheet(QPointer<QWidget> context, QString title,
                                                     QList<GroupChoiceOption> options);

}  // namespace halvoren
