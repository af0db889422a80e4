#include "app/features/ideas/presentation/hub/ideas_hub_rules.h"

#include "app/l10n/ideas_board_strings.h"
#include "app/l10n/ideas_strings.h"
#include "app/l10n/skeleton_date_format.h"

#include <QtCore/QStringList>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QString mediumDate(const foundation::DateTime& when, const QString& localeName) {
  return SkeletonDateFormat(u"yMMMd"_s, localeName).format(when.toLocal().toQDateTime());
}

}  // namespace

QString boardRowDetails(const BoardItem& card, const IdeasBoardStrings& t, const QString& localeName) {
  QStringList parts{mediumDate(card.publishedAt, localeName)};
  if (card.status.toUpper() == u"RELEASED"_s && card.fixedInVersion && !card.fixedInVersion->isEmpty())
    parts << t.ideasBoardShippedIn(*card.fixedInVersion);
  if (card.isMine) parts << t.ideasBoardMine();
  return parts.join(u" · "_s);
}

QString ideaRowDetails(const Idea& idea, const IdeasStrings& counts, const QString& localeName) {
  QString details = mediumDate(idea.createdAt, localeName);
  if (!idea.attachments.isEmpty()) details += u" · "_s + counts.ideaAttachmentsCount(idea.attachments.size());
  return details;
}

QList<Idea> mineForScope(const QList<Idea>& ideas, BoardScope scope) {
  if (scope == BoardScope::all) return ideas;
  const IdeaType wanted = scope == BoardScope::ideas ? IdeaType::idea : IdeaType::bug;
  QList<Idea> kept;
  for (const Idea& idea : ideas) {
    if (idea.type == wanted) kept.append(idea);
  }
  return kept;
}

HubEmptyView boardEmptyView(BoardFolder folder, const IdeasBoardStrings& t) {
  switch (folder) {
    case BoardFolder::inProgress:
      return {u"ideas-empty-in-progress"_s, t.ideasBoardEmptyInProgressTitle(),
              t.ideasBoardEmptyInProgressText()};
    case BoardFolder::released:
      return {u"ideas-empty-released"_s, t.ideasBoardEmptyReleasedTitle(), t.ideasBoardEmptyReleasedText(),
              false, true};
    case BoardFolder::open:
    case BoardFolder::mine:
      break;
  }
  return {u"ideas-empty-open"_s, t.ideasBoardEmptyOpenTitle(), t.ideasBoardEmptyOpenText(), true};
}

HubEmptyView mineEmptyView(BoardScope scope, bool anySubmission, const IdeasBoardStrings& t) {
  if (scope != BoardScope::all && anySubmission)
    return {u"ideas-mine-nothing-found"_s, t.ideasBoardNothingFoundTitle(), t.ideasBoardNothingFoundText()};
  return {u"ideas-mine-empty"_s, t.ideasBoardNoSubmissionsTitle(), t.ideasBoardNoSubmissionsText()};
}

QString folderTabLabel(const QString& word, std::optional<qint64> count) {
  if (count && *count > 0) return word + u' ' + QString::number(*count);
  return word;
}

}  // namespace halvoren
