#include "DataExchange.h"

#include "App.h"
#include "Dialog.h"

#include <QLineEdit>
#include <limits>

namespace {

bool IsBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

void ShowFailure(CDataExchange* pDX, const QString& message)
{
    CDialog* dialog = pDX->Dialog();
    // A hidden dialog cannot serve as owner; null lets AfxMessageBox choose one. Fail comes after
    // the box has closed, so the focus it sets is not taken away by the box.
    AfxMessageBox(message, dialog->isVisible() ? dialog : nullptr);
    pDX->Fail();
}

} // namespace

void CDataExchange::Fail()
{
    m_failed = true;
    if (auto* edit = qobject_cast<QLineEdit*>(DialogItem(m_dialog, m_lastEditId))) {
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
    }
}

QWidget* DialogItem(CDialog* dialog, int id)
{
    return dialog->GetDlgItem(id);
}

bool ParseDialogInt(const QString& text, int& value)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;

    bool negative = false;
    // One sign at most, directly before the digits: "- 5" and "+-5" fail in the digit loop.
    if (begin < end && (text[begin] == QLatin1Char('+') || text[begin] == QLatin1Char('-'))) {
        negative = text[begin] == QLatin1Char('-');
        ++begin;
    }
    // Catches empty text, blanks alone and a lone sign, which the loop would accept as 0.
    if (begin == end)
        return false;

    // The magnitude is gathered in 64 bits and checked after every digit, so no
    // number of digits can overflow it.
    const long long limit = negative ? -static_cast<long long>(std::numeric_limits<int>::min())
                                     : std::numeric_limits<int>::max();
    long long magnitude = 0;
    for (qsizetype i = begin; i < end; ++i) {
        // Compared by code, so only ASCII digits pass, not those of other scripts.
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        magnitude = magnitude * 10 + (c - u'0');
        if (magnitude > limit)
            return false;
    }
    // Negated in 64 bits, because the magnitude of -2147483648 does not fit an int.
    value = static_cast<int>(negative ? -magnitude : magnitude);
    return true;
}

// The edit box an exchange of `id` works on, noted as the last one exchanged;
// null once an earlier exchange has failed, or when `id` is no edit box.
static QLineEdit* ExchangedEdit(CDataExchange* pDX, int id)
{
    if (pDX->Failed())
        return nullptr;
    // Noted before the cast, so an id that is no edit box still becomes the last one, and a
    // failure then moves no focus.
    pDX->SetLastEditId(id);
    return qobject_cast<QLineEdit*>(DialogItem(pDX->Dialog(), id));
}

void DDX_Text(CDataExchange* pDX, int id, int& value)
{
    QLineEdit* edit = ExchangedEdit(pDX, id);
    if (!edit)
        return;
    if (!pDX->SaveAndValidate()) {
        edit->setText(QString::number(value));
        return;
    }
    int parsed = 0;
    if (!ParseDialogInt(edit->text(), parsed)) {
        ShowFailure(pDX, QStringLiteral("Please enter an integer."));
        return;
    }
    value = parsed;
}

void DDX_Text(CDataExchange* pDX, int id, QString& value)
{
    QLineEdit* edit = ExchangedEdit(pDX, id);
    if (!edit)
        return;
    if (pDX->SaveAndValidate())
        value = edit->text();
    else
        edit->setText(value);
}

void DDV_Fail(CDataExchange* pDX, const QString& message, int start, int length)
{
    if (pDX->Failed() || !pDX->SaveAndValidate())
        return;
    CDialog* dialog = pDX->Dialog();
    const QWidget* over = dialog->parentWidget();
    AfxFeatureMessageBox(message, dialog->isVisible() ? dialog : nullptr,
                         over ? over->window()->windowTitle() : AfxAppTitle());
    pDX->Fail();
    if (auto* edit = qobject_cast<QLineEdit*>(DialogItem(pDX->Dialog(), pDX->LastEditId())))
        edit->setSelection(start, length);
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minValue, int maxValue)
{
    if (pDX->Failed() || !pDX->SaveAndValidate())
        return;
    // Both bounds are allowed: for 1 to 9, 1 and 9 pass.
    if (value >= minValue && value <= maxValue)
        return;
    ShowFailure(pDX, QStringLiteral("Please enter an integer between %1 and %2.")
                         .arg(minValue)
                         .arg(maxValue));
}
