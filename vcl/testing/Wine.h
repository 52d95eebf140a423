#pragma once

#include <QTest>
#ifdef _WIN32
#include <windows.h>
#endif

// Whether this Windows program runs under Wine, which says so through an entry of its ntdll.
inline bool UnderWine() {
#ifdef _WIN32
  const HMODULE NtDll = GetModuleHandleW(L"ntdll.dll");
  return NtDll && GetProcAddress(NtDll, "wine_get_version");
#else
  return false;
#endif
}

// Under Wine the windows are drawn with faces of Wine's, not with Windows' "MS Sans Serif" and
// "Arial": a check of font metrics there says nothing of Windows, and is skipped.
#define SKIP_FONT_METRICS_UNDER_WINE()                                                             \
  do {                                                                                             \
    if (UnderWine())                                                                               \
      QSKIP("font metrics under Wine say nothing of Windows: its faces are not Windows' own");     \
  } while (false)
