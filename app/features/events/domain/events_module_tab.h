// EventsModuleTab: the two tabs of the events module, in the order they are shown.
//
//   for (EventsModuleTab tab : kEventsModuleTabs) addTab(tab);
//
// Pure; any thread.
#pragma once

#include <QtCore/QString>

#include <array>

namespace halvoren {

enum class EventsModuleTab { upcoming, past };

inline constexpr std::array<EventsModuleTab, 2> kEventsModuleTabs = {EventsModuleTab::upcoming,
                                                                     EventsModuleTab::past};

// "EventsModuleTab.upcoming", "EventsModuleTab.past".
QString toString(EventsModuleTab tab);

}  // namespace halvoren
