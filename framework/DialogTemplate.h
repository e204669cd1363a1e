#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// A dialog template as data: what the resource compiler would have turned into
// a binary template. Geometry is in dialog units; the builder converts it.
// Texts (caption, control texts, accessible names, combo strings) are the
// Russian source texts; the builder shows them translated in the context
// "Templates" (see DialogBuilder::Translate).

enum class ControlKind {
    PushButton,    // BS_PUSHBUTTON
    DefPushButton, // BS_DEFPUSHBUTTON
    GroupBox,      // BS_GROUPBOX
    ComboBox,      // CBS_DROPDOWNLIST; the height includes the dropped list
    Edit,          // ES_LEFT | ES_AUTOHSCROLL, any characters accepted
    BlackFrame,    // SS_BLACKFRAME; hosts the window's drawing surface
    Text,          // SS_LEFT, word-wrapped; a carriage return breaks the line
    Icon,          // SS_ICON, shows icon `resource` at 32 x 32
    Bitmap,        // SS_BITMAP, shows bitmap `resource` at its own pixel size
};

namespace ControlStyle {
enum : unsigned {
    None = 0,
    TabStop = 1u << 0,     // WS_TABSTOP
    Group = 1u << 1,       // WS_GROUP
    CenterTitle = 1u << 2, // BS_CENTER on a group box
    NoPrefix = 1u << 3,    // SS_NOPREFIX: an ampersand is shown as it is
    VScroll = 1u << 4,     // WS_VSCROLL
    Border = 1u << 5,      // WS_BORDER
    EndEllipsis = 1u << 6, // SS_ENDELLIPSIS on a text: one line, cut with "…" at its end
};
}

inline constexpr int IDC_STATIC = -1;
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

struct ControlTemplate {
    int id = IDC_STATIC;
    ControlKind kind = ControlKind::Text;
    unsigned style = ControlStyle::None;
    int x = 0, y = 0, cx = 0, cy = 0; // dialog units
    QString text;
    int resource = 0; // icon or bitmap id for Icon and Bitmap controls
    // What assistive technology calls the control when its text does not name
    // it (edits, combo boxes, the frame, pictures, terse buttons); empty: the
    // toolkit's default (a button's or a label's text).
    QString accessibleName;
};

// Strings that the dialog's initialisation data adds to one combo box.
struct ComboInit {
    int controlId = 0;
    QStringList strings;
};

struct DialogTemplate {
    int id = 0;
    QString caption;
    int cx = 0, cy = 0; // dialog units
    int pointSize = 8;
    QString faceName;  // as the resource names it; the framework maps it to its dialog font
    bool appWindow = false; // WS_EX_APPWINDOW: the window has a taskbar button
    std::vector<ControlTemplate> controls; // template order = tab order
    std::vector<ComboInit> initData;
};

// Resource look-ups. The application's resource library defines them.
const DialogTemplate* FindDialogTemplate(int id); // null for an unknown id
std::vector<int> DialogTemplateIds();             // every template, in no particular order
QString LoadResourceString(int id);               // empty for an unknown id
QString IconResourcePath(int id);                 // a Qt resource path, empty if unknown
QString BitmapResourcePath(int id);               // a Qt resource path, empty if unknown
