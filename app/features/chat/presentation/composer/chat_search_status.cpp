#include "app/features/chat/presentation/composer/chat_search_status.h"

#include "app/l10n/chat_composer_strings.h"
#include "app/l10n/chat_strings.h"

namespace halvoren {

ChatSearchLabels ChatSearchLabels::of(const ChatComposerStrings& s, const ChatStrings& chat) {
  ChatSearchLabels labels{s.chatSearchHint(),
                          s.chatSearchClose(),
                          s.chatSearchOlder(),
                          s.chatSearchNewer(),
                          s.chatSearchSearching(),
                          s.chatSearchNothingFound(),
                          s.chatSearchFailed(),
                          {},
                          {}};
  // The counters are the chat search's own texts ("3 of 12", "3 of 20+").
  labels.counter = [chat](int position, int total) { return chat.chatSearchCounter(position, total); };
  labels.counterMore = [chat](int position, int total) {
    return chat.chatSearchCounterMore(position, total);
  };
  return labels;
}

ChatSearchLabels ChatSearchLabels::of(const QWidget* widget) {
  return of(ChatComposerStrings::of(widget), ChatStrings::of(widget));
}

ChatSearchLabels ChatSearchLabels::of(const AppLocalizations& catalogue) { return of(catalogue, catalogue); }

QString chatSearchStatus(const ChatSearchLabels& labels, const ChatSearchStatusInput& in) {
  if (in.failed) return labels.failedText;
  if (in.loading) return labels.searchingText;
  if (!in.queryActionable) return QString();
  if (in.total > 0) {
    const auto& format = in.hasMore ? labels.counterMore : labels.counter;
    return format ? format(in.position, in.total) : QString();
  }
  return labels.nothingFoundText;
}

}  // namespace halvoren
