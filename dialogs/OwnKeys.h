#pragma once

#include "framework/Dialog.h"

#include <QString>
#include <optional>
#include <vector>

// "Свои ключи": the user types the heap to show, a key to insert and a second
// heap to unite with, each box optional.
//
// OK checks the boxes in template order and stops at the first bad one: the
// heap box takes 1..16 keys, the insert box exactly one, the second box 1..16
// keys that, with the heap shown, make at most 16 nodes. The heap shown is the
// typed heap when its box is filled, else the heap of `shownCount` nodes given
// to the constructor. A bad box gets a message box saying what is wrong,
// captioned with the caption of the window the dialog is run over (the main
// window's, as its other features' messages are); the dialog stays open with the focus in that box and the offending part
// selected. Once OK succeeds the results below hold what was typed (nullopt
// for a box left empty); they stay nullopt after Cancel.
// The heap box opens with `shownKeys`, the keys of the heap shown; left as it
// opened, it asks for no new heap (heapKeys stays nullopt), so the heap shown
// keeps its shape.
class COwnKeysDlg : public CDialog {
    Q_OBJECT
public:
    explicit COwnKeysDlg(int shownCount, QWidget* parent = nullptr, const QString& shownKeys = {});
    ~COwnKeysDlg() override;

    std::optional<std::vector<int>> heapKeys;
    std::optional<int> insertKey;
    std::optional<std::vector<int>> secondKeys;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    int m_shownCount;
    QString m_heapText;
    QString m_shownKeys;
    QString m_insertText;
    QString m_secondText;
};
