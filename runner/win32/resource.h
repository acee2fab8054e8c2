#pragma once
// Resource ids of cargrim.exe.

#define IDI_APP_ICON 101
