#pragma once

// Resource ids of the application: dialog templates, strings, icon and bitmaps.
namespace Res {
inline constexpr int IDD_ABOUTBOX = 100;
inline constexpr int IDS_ABOUTBOX = 101;
inline constexpr int IDD_VORANT_DIALOG = 102;
inline constexpr int IDR_MAINFRAME = 128;
inline constexpr int IDD_MISTAKE = 131;
inline constexpr int IDD_DELMIS = 132;
inline constexpr int IDD_ABOUTHELP = 133;
inline constexpr int IDB_DELETEMIN = 136;
inline constexpr int IDB_UNION = 137;
inline constexpr int IDD_OWNKEYS = 140;

// Controls of the main window.
inline constexpr int IDC_OPERATION = 1000;
inline constexpr int IDC_DELAY = 1001;
inline constexpr int IDC_STEP = 1002;
inline constexpr int IDC_AUTO = 1003;
inline constexpr int IDC_RANDOM = 1004;
inline constexpr int IDC_ABOUT = 1005;
inline constexpr int IDC_DELAY_OK = 1006;
inline constexpr int IDC_START = 1007;
inline constexpr int IDC_COUNT = 1009;
inline constexpr int IDC_FRAME = 1018;
inline constexpr int IDC_HELP_BUTTON = 1020; // main window's "Помощь", Help window's "О программе"

// Controls of the own keys dialog.
inline constexpr int IDC_OWN_HEAP = 1040;
inline constexpr int IDC_OWN_INSERT = 1041;
inline constexpr int IDC_OWN_SECOND = 1042;

// The window menu's About command.
inline constexpr unsigned IDM_ABOUTBOX = 0x0010;
} // namespace Res
