// chatSearchStatus: the status line of the chat's search bar for the search's state: the failure, then
// "Searching…", then nothing for a query too short to search, then the match counter ("3 of 12", "3 of
// 20+"), else "Nothing found".
//
//   const QString text = chatSearchStatus(labels, {.total = 12, .position = 3, .hasMore = true,
//                                                  .queryActionable = true});   // "3 of 12+"
//
// Pure; any thread.
#pragma once

#include <QtCore/QString>

#include <functional>

class QWidget;

namespace halvoren {

class AppLocalizations;
class ChatComposerStrings;
class ChatStrings;

struct ChatSearchLabels {
  QString hint;
  QString closeLabel;
  QString olderLabel;
  QString newerLabel;
  QString searchingText;
  QString nothingFoundText;
  QString failedText;
  std::function<QString(int position, int total)> counter;
  std::function<QString(int position, int total)> counterMore;

  // The bar's texts and the search's counters.
  static ChatSearchLabels of(const ChatComposerStrings& bar, const ChatStrings& counters);
  // In the widget's language.
  static ChatSearchLabels of(const QWidget* widget);
  // In the catalogue's language, where a test picks it.
  static ChatSearchLabels of(const AppLocalizations& catalogue);
};

struct ChatSearchStatusInput {
  int total = 0;
  int position = 0;
  bool hasMore = false;
  bool loading = false;
  bool failed = false;
  bool queryActionable = false;
};

QString chatSearchStatus(const ChatSearchLabels& labels, const ChatSearchStatusInput& in);

}  // namespace halvoren
