#pragma once

#include <QString>
#include <QWidget>

class CDialog;

// One data exchange between a dialog's members and its controls. In the save
// direction the first failure shows the framework's message, puts the focus
// back into the edit box with its text selected and ends the exchange: the
// remaining DDX_/DDV_ calls of that DoDataExchange do nothing.
class CDataExchange {
public:
    CDataExchange(CDialog* dialog, bool saveAndValidate)
        : m_dialog(dialog), m_bSaveAndValidate(saveAndValidate)
    {
    }

    CDialog* Dialog() const { return m_dialog; }
    bool SaveAndValidate() const { return m_bSaveAndValidate; }
    bool Failed() const { return m_failed; }

    // Marks the exchange failed; called after the message has been shown. Puts
    // the focus back into the last edit box exchanged, its whole text selected.
    void Fail();
    int LastEditId() const { return m_lastEditId; }
    void SetLastEditId(int id) { m_lastEditId = id; }

private:
    CDialog* m_dialog;
    bool m_bSaveAndValidate;
    bool m_failed = false;
    int m_lastEditId = 0;
};

// Binds a control object: the pointer is set from the dialog's control `id`
// in the first exchange and left alone afterwards. Null when the control is
// missing or not a Widget.
template <class Widget> void DDX_Control(CDataExchange* pDX, int id, Widget*& control);

// An int with an edit box. Load: the value in decimal. Save: the text must be a
// decimal integer, optionally signed, with blanks or tabs around it and nothing
// else; otherwise "Please enter an integer." and failure, the value untouched.
void DDX_Text(CDataExchange* pDX, int id, int& value);

// A string with an edit box, as typed: no check, no trimming.
void DDX_Text(CDataExchange* pDX, int id, QString& value);

// Range check of the value just exchanged (save direction only). The value has
// already been stored; out of range shows "Please enter an integer between %1
// and %2." with the bounds and fails.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minValue, int maxValue);

// A check of the dialog's own (save direction only): shows `message` as a
// message of the application's own features (AfxFeatureMessageBox, captioned
// with the window the dialog is run over) and fails the exchange, then selects
// the characters [start, start + length) of the last edit box exchanged, where
// the focus now is.
void DDV_Fail(CDataExchange* pDX, const QString& message, int start, int length);

// Parses the text as the save direction of DDX_Text does. Returns false for
// anything that is not a decimal integer fitting an int.
bool ParseDialogInt(const QString& text, int& value);

QWidget* DialogItem(CDialog* dialog, int id);

template <class Widget> void DDX_Control(CDataExchange* pDX, int id, Widget*& control)
{
    if (control == nullptr)
        control = qobject_cast<Widget*>(DialogItem(pDX->Dialog(), id));
}
