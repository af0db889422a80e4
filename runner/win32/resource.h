// Resource ids of the Windows executable.
#pragma once

#define IDI_APP_ICON 101
