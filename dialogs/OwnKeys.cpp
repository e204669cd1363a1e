/*
 * Moves three optional key boxes between the dialog and its strings and, when saving, turns them
 * into typed results. When loading, ExchangeKeys returns nothing, so the exchange ends before the
 * checks. When saving, the boxes are parsed in turn, then the joint size is checked; the results
 * are assigned together only after all of that passes, so a refused OK leaves them as they were.
 */
#include "OwnKeys.h"

#include "framework/App.h"
#include "framework/DataExchange.h"
#include "framework/DialogUnits.h"
#include "heap/Keys.h"
#include "heap/Operation.h"
#include "res/Resources.h"

#include <QCoreApplication>
#include <QLineEdit>

namespace {

// Exchanges one box; in the save direction parses it and refuses it on error.
// Returns the parse, or nothing when the exchange failed here or before.
std::optional<KeysParse> ExchangeKeys(CDataExchange* pDX, int id, QString& text, int maxCount)
{
    DDX_Text(pDX, id, text);
    if (pDX->Failed() || !pDX->SaveAndValidate())
        return std::nullopt;
    KeysParse parse = ParseKeys(text, 0, maxCount);
    if (parse.IsError()) {
        DDV_Fail(pDX, parse.message, parse.start, parse.length);
        return std::nullopt;
    }
    return parse;
}

} // namespace

COwnKeysDlg::COwnKeysDlg(int shownCount, QWidget* parent, const QString& shownKeys)
    : CDialog(Res::IDD_OWNKEYS, parent), m_shownCount(shownCount), m_heapText(shownKeys),
      m_shownKeys(shownKeys)
{
}

COwnKeysDlg::~COwnKeysDlg() = default;

void COwnKeysDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    const std::optional<KeysParse> heap =
        ExchangeKeys(pDX, Res::IDC_OWN_HEAP, m_heapText, kMaxNodes);
    const std::optional<KeysParse> insert = ExchangeKeys(pDX, Res::IDC_OWN_INSERT, m_insertText, 1);
    const std::optional<KeysParse> second =
        ExchangeKeys(pDX, Res::IDC_OWN_SECOND, m_secondText, kMaxNodes);
    if (!heap || !insert || !second)
        return;

    // An empty box parses as neither keys nor an error; the count given to the constructor then
    // stands for the heap.
    const int shown = heap->IsKeys() ? int(heap->keys.size()) : m_shownCount;
    const int together = shown + int(second->keys.size());
    // With 10 nodes shown and 8 keys typed the sum is 18, so the parse below runs again with a
    // limit of 16 - 10 = 6.
    if (together > kMaxNodes) {
        // The keys beyond what still fits are the ones to select.
        const KeysParse excess = ParseKeys(m_secondText, 0, qMax(kMaxNodes - shown, 0));
        DDV_Fail(pDX,
               QCoreApplication::translate(
                   "OwnKeys", "Узлов в двух кучах вместе: %1 + %2 = %3, а можно не больше %4. "
                           "Уберите лишние ключи из второй кучи.")
                   .arg(shown)
                   .arg(second->keys.size())
                   .arg(together)
                   .arg(kMaxNodes),
               excess.start, excess.length);
        return;
    }

    // Compared with runs of whitespace collapsed, so extra spaces around the same keys do not ask
    // for a new heap.
    const bool asShown = !m_shownKeys.isEmpty() && m_heapText.simplified() == m_shownKeys.simplified();
    heapKeys = heap->IsKeys() && !asShown ? std::optional(heap->keys) : std::nullopt;
    insertKey = insert->IsKeys() ? std::optional(insert->keys.front()) : std::nullopt;
    secondKeys = second->IsKeys() ? std::optional(second->keys) : std::nullopt;
}
