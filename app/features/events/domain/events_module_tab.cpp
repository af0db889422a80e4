#include "app/features/events/domain/events_module_tab.h"

namespace halvoren {

using namespace Qt::StringLiterals;

QString toString(EventsModuleTab tab) {
  return tab == EventsModuleTab::past ? u"EventsModuleTab.past"_s : u"EventsModuleTab.upcoming"_s;
}

}  // namespace halvoren
