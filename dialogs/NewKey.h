#pragma once

#include "framework/Dialog.h"

#include <QString>
#include <optional>

// "Уменьшить ключ": asks for the new key of a node whose key is `current`.
//
// OK takes a whole number from -99 up to current - 1; anything else (no
// number, several, out of range, not smaller) gets a message box saying what
// is wrong, and the dialog stays open with the focus back in the box and the
// text selected. After OK `newKey` holds the key; after Cancel it stays nullopt.
class CNewKeyDlg : public CDialog {
    Q_OBJECT
public:
    explicit CNewKeyDlg(int current, QWidget* parent = nullptr);
    ~CNewKeyDlg() override;

    std::optional<int> newKey;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    int m_current;
    QString m_text;
};
