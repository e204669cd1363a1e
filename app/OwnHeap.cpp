/*
 * Keeps the keys that the user, an example or the command line has set aside for a coming insert
 * or union, and serves the menu commands that set them. New heap keys go to the window at once,
 * while m_insertKey and m_secondKeys wait. Input copies them into an operation's input, and
 * Started clears them once that operation has begun, so the two calls belong together in this
 * order.
 */
#include "OwnHeap.h"

#include "app/CommandLine.h"
#include "app/LaunchUnion.h"
#include "app/WindowMenu.h"
#include "dialogs/OwnKeys.h"
#include "framework/DialogTemplate.h"
#include "framework/Menu.h"
#include "heap/Examples.h"
#include "heap/Keys.h"
#include "res/Resources.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <algorithm>

namespace {

// Capped at the number of command ids set aside for examples. ConnectCommands and FillMenu both
// use this count, so each menu item has its handler.
int ExampleCount()
{
    return std::min(int(HeapExamples().size()), int(Res::IDM_EXAMPLE_COUNT));
}

} // namespace

// --second waits for the window's first union, as a second heap typed in
// "Свои ключи…" does.
OwnHeap::OwnHeap(Window window, unsigned seed)
    : m_window(std::move(window)), m_seed(seed), m_secondKeys(LaunchSecondKeys(Launch()))
{
}

void OwnHeap::ConnectCommands(const Connect& connect)
{
    connect(Res::IDM_OWN_KEYS, [this] { OnOwnKeys(); });
    for (int i = 0; i < ExampleCount(); ++i)
        connect(Res::IDM_EXAMPLE_FIRST + unsigned(i), [this, i] { OnExample(i); });
    connect(Res::IDM_SEED, [this] { OnSeed(); });
}

void OwnHeap::FillMenu(CMenu& menu) const
{
    // The item's text has a placeholder for the seed, so it is filled in for each menu.
    menu.ModifyMenu(Res::IDM_SEED, SeedText());
    CMenu* examples = menu.GetSubMenu(Res::IDM_EXAMPLES);
    if (examples == nullptr)
        return;
    const std::vector<HeapExample> all = HeapExamples();
    for (int i = 0; i < ExampleCount(); ++i)
        examples->AppendMenu(MF_STRING, Res::IDM_EXAMPLE_FIRST + unsigned(i), all[size_t(i)].name);
}

QString OwnHeap::SeedText() const
{
    return WindowMenu::Text(Res::IDM_SEED).arg(m_seed);
}

// Gives nothing both when no keys were passed and when they do not parse, so the caller cannot
// tell the two apart.
std::optional<std::vector<int>> OwnHeap::LaunchKeys()
{
    if (!Launch().keys)
        return std::nullopt;
    const KeysParse parse = ParseKeys(*Launch().keys, 1, kMaxNodes);
    if (!parse.IsKeys())
        return std::nullopt;
    return parse.keys;
}

OperationInput OwnHeap::Input(Operation operation, int count, int shownCount)
{
    OperationInput input;
    input.count = count;
    if (operation == Operation::Insert)
        input.insertKey = m_insertKey;
    if (operation == Operation::Union && m_secondKeys) {
        // Both heaps together must fit in kMaxNodes: with 10 nodes shown and 5 keys waiting, the
        // sum tested is 15. If it is too large, the user is told and the waiting keys are dropped,
        // so the message does not come again.
        if (shownCount + int(m_secondKeys->size()) <= kMaxNodes) {
            input.secondKeys = m_secondKeys;
        } else {
            m_window.say(QCoreApplication::translate(
                             "OwnHeap", "Вторая куча (%1) вместе с показанной больше %2 узлов: "
                                        "объединение возьмёт две новые случайные кучи.")
                             .arg(FormatKeys(*m_secondKeys))
                             .arg(kMaxNodes));
            m_secondKeys.reset();
        }
    }
    return input;
}

// Clears only what the started operation used: an insert leaves waiting union keys alone, and the
// reverse.
void OwnHeap::Started(Operation operation)
{
    if (operation == Operation::Insert)
        m_insertKey.reset();
    if (operation == Operation::Union)
        m_secondKeys.reset();
}

void OwnHeap::SayWaiting() const
{
    QStringList sentences;
    if (m_insertKey)
        sentences << QCoreApplication::translate("OwnHeap", "Следующая вставка добавит ключ %1.")
                         .arg(FormatKeys({*m_insertKey}));
    if (m_secondKeys)
        sentences << QCoreApplication::translate("OwnHeap",
                                                 "Следующее объединение возьмёт вторую кучу: %1.")
                         .arg(FormatKeys(*m_secondKeys));
    if (!sentences.isEmpty())
        m_window.say(sentences.join(QLatin1Char(' ')));
}

void OwnHeap::OnOwnKeys()
{
    const std::vector<int> shown = m_window.shownKeys ? m_window.shownKeys() : std::vector<int>{};
    COwnKeysDlg dialog(m_window.shownCount(), m_window.widget,
                       shown.empty() ? QString() : FormatKeys(shown));
    if (dialog.DoModal() != IDOK)
        return;
    // Each part of the dialog is optional, and one left unset keeps the value that was already
    // waiting.
    if (dialog.heapKeys)
        m_window.showKeys(*dialog.heapKeys);
    if (dialog.insertKey)
        m_insertKey = dialog.insertKey;
    if (dialog.secondKeys)
        m_secondKeys = dialog.secondKeys;
    SayWaiting();
}

void OwnHeap::OnExample(int index)
{
    const std::vector<HeapExample> all = HeapExamples();
    if (index < 0 || index >= int(all.size()))
        return;
    const HeapExample& example = all[size_t(index)];
    m_window.showKeys(example.heapKeys);
    m_window.selectOperation(example.operation);
    // An example without a second heap leaves keys that are already waiting for a union in place,
    // and SayWaiting then names them.
    if (example.secondKeys)
        m_secondKeys = example.secondKeys;
    SayWaiting();
}

void OwnHeap::OnSeed() const
{
    QGuiApplication::clipboard()->setText(QString::number(m_seed));
}
