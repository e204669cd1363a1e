#pragma once

// Resource ids of the application: dialog templates, strings, icon and bitmaps.
namespace Res {
inline constexpr int IDD_ABOUTBOX = 100;
inline constexpr int IDS_ABOUTBOX = 101;
inline constexpr int IDD_VORANT_DIALOG = 102;
inline constexpr int IDS_CLOSE = 103; // the window menu's Close, first in every window menu
inline constexpr int IDR_MAINFRAME = 128;
inline constexpr int IDD_MISTAKE = 131;
inline constexpr int IDD_DELMIS = 132;
inline constexpr int IDD_ABOUTHELP = 133;
inline constexpr int IDB_DELETEMIN = 136;
inline constexpr int IDB_UNION = 137;
inline constexpr int IDD_VORANT_STRIP = 150; // the main window's controls below the frame
inline constexpr int IDD_OWNKEYS = 140;
inline constexpr int IDD_NEWKEY = 141;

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
inline constexpr int IDC_SENTENCE = 1030;  // the strip's step sentence
inline constexpr int IDC_STEP_BACK = 1031; // the strip's "<<"

// Controls of the own keys dialog.
inline constexpr int IDC_OWN_HEAP = 1040;
inline constexpr int IDC_OWN_INSERT = 1041;
inline constexpr int IDC_OWN_SECOND = 1042;

// Controls of the new key dialog (decrease-key).
inline constexpr int IDC_NEW_KEY = 1043;
inline constexpr int IDC_NEW_KEY_PROMPT = 1044;

// The window menu's About command.
inline constexpr unsigned IDM_ABOUTBOX = 0x0010;

// The window menu's commands of the features (their order and texts: app/WindowMenu).
// They keep clear of 0x0010..0x001F, which all open About, and of the window's
// own commands (SC_*, 0xF000 and up).
inline constexpr unsigned IDM_STEP_LOG = 0x0100;
inline constexpr unsigned IDM_STEP_BACK = 0x0101;
inline constexpr unsigned IDM_STEP_FORWARD = 0x0102;
inline constexpr unsigned IDM_TO_START = 0x0103;
inline constexpr unsigned IDM_OWN_KEYS = 0x0104;
inline constexpr unsigned IDM_EXAMPLES = 0x0105; // the submenu of the examples
inline constexpr unsigned IDM_SEED = 0x0106;
inline constexpr unsigned IDM_COPY_PICTURE = 0x0107;
inline constexpr unsigned IDM_SAVE_PICTURE = 0x0108;
inline constexpr unsigned IDM_SAVE_STEPS = 0x0109;
inline constexpr unsigned IDM_PRACTICE = 0x010A;
inline constexpr unsigned IDM_TRANSITIONS = 0x010B;
inline constexpr unsigned IDM_ZOOM_IN = 0x010C;
inline constexpr unsigned IDM_ZOOM_OUT = 0x010D;
inline constexpr unsigned IDM_ZOOM_RESET = 0x010E;
inline constexpr unsigned IDM_FULL_SCREEN = 0x010F;
inline constexpr unsigned IDM_LARGE_PICTURE = 0x0117;
inline constexpr unsigned IDM_COST_CHART = 0x0118; // the chart of the operations' costs
inline constexpr unsigned IDM_LECTURE = 0x0119;      // the lecture view, full screen for the projector
inline constexpr unsigned IDM_OPEN_LESSON = 0x011A;  // open a lesson file
inline constexpr unsigned IDM_LESSON = 0x011B;       // the lesson window: its scenes, made and saved
inline constexpr unsigned IDM_PRINT = 0x011C;        // print the operation's handout
inline constexpr unsigned IDM_SAVE_PDF = 0x011D;     // the operation's handout as a PDF
inline constexpr unsigned IDM_SAVE_WEB = 0x011E;     // the operation as a web page that plays it
inline constexpr unsigned IDM_PICTURE_ONLY = 0x011F; // copy and save the drawing only, not the whole frame
inline constexpr unsigned IDM_DECREASE_KEY = 0x0111; // choose a node with the keyboard, then decrease its key
inline constexpr unsigned IDM_DELETE_NODE = 0x0112;  // choose a node with the keyboard, then delete it
inline constexpr unsigned IDM_LANGUAGE = 0x0110; // the submenu of the languages
inline constexpr unsigned IDM_LANGUAGE_FIRST = 0x0120; // ..IDM_LANGUAGE_FIRST + 15
inline constexpr unsigned IDM_EXAMPLE_FIRST = 0x0130; // the examples' items, in the submenu
inline constexpr unsigned IDM_EXAMPLE_COUNT = 10;
inline constexpr unsigned IDM_ALGORITHM = 0x0140;
inline constexpr unsigned IDM_PRACTICE_SETTINGS = 0x0150; // the practice mode's kinds of question
inline constexpr unsigned IDM_INSERT_SERIES = 0x0170; // insert keys one by one

static_assert((IDM_STEP_LOG & 0xFFF0) != IDM_ABOUTBOX && (IDM_EXAMPLE_FIRST & 0xFFF0) != IDM_ABOUTBOX);
static_assert(IDM_EXAMPLE_FIRST + IDM_EXAMPLE_COUNT - 1 < 0xF000);
} // namespace Res
