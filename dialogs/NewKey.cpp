/*
 * Asks for a smaller key for one node. The prompt gets the current key and the accepted range when
 * the dialog starts. On saving, the text goes through the base exchange, the key parser and a
 * comparison with the current key; a failure ends the exchange early, so newKey is set only from
 * text that passed them all.
 */
#include "NewKey.h"

#include "framework/DataExchange.h"
#include "heap/Keys.h"
#include "heap/Operation.h"
#include "res/Resources.h"

#include <QCoreApplication>
#include <QLabel>

CNewKeyDlg::CNewKeyDlg(int current, QWidget* parent) : CDialog(Res::IDD_NEWKEY, parent), m_current(current) {}

CNewKeyDlg::~CNewKeyDlg() = default;

bool CNewKeyDlg::OnInitDialog()
{
    const bool result = CDialog::OnInitDialog();
    if (auto* prompt = qobject_cast<QLabel*>(GetDlgItem(Res::IDC_NEW_KEY_PROMPT))) {
        prompt->setWordWrap(true);
        prompt->setText(QCoreApplication::translate("NewKey", "Ключ узла: %1. Новый ключ — целое число от %2 до %3:")
                            .arg(m_current)
                            .arg(kMinKey)
                            .arg(m_current - 1));
    }
    return result;
}

void CNewKeyDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, Res::IDC_NEW_KEY, m_text);
    if (pDX->Failed() || !pDX->SaveAndValidate())
        return;
    // Requiring exactly one key is what makes keys.front() below valid.
    const KeysParse parse = ParseKeys(m_text, 1, 1);
    if (parse.IsError()) {
        DDV_Fail(pDX, parse.message, parse.start, parse.length);
        return;
    }
    const int key = parse.keys.front();
    // With a current key of 5, 4 passes and 5 is refused: an equal key is no decrease.
    if (key >= m_current) {
        DDV_Fail(pDX,
                 QCoreApplication::translate("NewKey", "Новый ключ %1 не меньше ключа узла %2: введите число "
                                                       "от %3 до %4.")
                     .arg(key)
                     .arg(m_current)
                     .arg(kMinKey)
                     .arg(m_current - 1),
                 0, int(m_text.size()));
        return;
    }
    newKey = key;
}
