#pragma once

#include "heap/Operation.h"
#include "heap/OperationRun.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

class CMenu;
class QWidget;

// Where the main window's heaps come from besides "Случайно": keys typed in
// the own-keys dialog or given with --keys, the textbook examples of the
// window menu, and the seed of the random source, shown in the menu so that a
// run can be repeated. It owns the window menu's commands "Свои ключи…",
// "Примеры" and "Начальное число: N".
//
// A typed insert key and a typed second heap wait here for the operation that
// uses them: the next insert that starts takes the key, the next union that
// starts takes the second heap, once each. A filled box of the dialog replaces
// what waited for its operation; an empty box leaves it waiting.
//
// The window keeps the heap, the picture and the controls: this class asks it
// through Window to replace the heap, select an operation and say a sentence.
class OwnHeap {
public:
    // What the window does for this feature.
    struct Window {
        QWidget* widget = nullptr;                                // the dialog's owner
        std::function<int()> shownCount;                          // nodes of the heap shown
        std::function<void(const std::vector<int>& keys)> showKeys; // KeysHeap(keys) replaces the heap
        std::function<void(Operation)> selectOperation;           // the operation list's selection
        std::function<void(const QString&)> say;                  // a sentence in the strip and the log
        // The keys of the heap shown, in the picture's order (empty: none given).
        std::function<std::vector<int>()> shownKeys = {};
    };
    // Connects a window menu command with its handler (CDialog::OnMenuCommand).
    using Connect = std::function<void(unsigned id, std::function<void()> handler)>;

    // `seed`: the random source's seed for this window's life.
    OwnHeap(Window window, unsigned seed);

    // From the window's constructor: connects the menu commands (own keys,
    // one per example up to IDM_EXAMPLE_COUNT, the seed).
    void ConnectCommands(const Connect& connect);
    // Once the window menu is installed: the examples' items and the seed's text.
    void FillMenu(CMenu& menu) const;

    // The seed this window uses; "Начальное число: N", as the menu and the log show it.
    unsigned Seed() const { return m_seed; }
    QString SeedText() const;

    // The keys of --keys (checked when the command line was read), or nullopt.
    static std::optional<std::vector<int>> LaunchKeys();

    // The input of `operation` about to start on a heap of `shownCount` nodes,
    // with what waits for it. A waiting second heap that no longer fits beside
    // the heap shown (more than kMaxNodes together) is dropped with a sentence;
    // the union then takes two new random heaps.
    OperationInput Input(Operation operation, int count, int shownCount);
    // `operation` started: what waited for it is used up. A refused operation
    // uses nothing.
    void Started(Operation operation);

    const std::optional<int>& WaitingInsert() const { return m_insertKey; }
    const std::optional<std::vector<int>>& WaitingSecond() const { return m_secondKeys; }

    // Menu commands.
    void OnOwnKeys();
    void OnExample(int index);
    void OnSeed() const;

private:
    // Says what waits, when anything does.
    void SayWaiting() const;

    Window m_window;
    unsigned m_seed;
    std::optional<int> m_insertKey;
    std::optional<std::vector<int>> m_secondKeys;
};
