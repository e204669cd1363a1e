#pragma once

// The four operations of the main window's operation list, numbered as the
// list shows them (0 .. kOperationCount - 1), then the operations on one
// chosen node, which the list never holds: they start from a node's context
// menu, the window menu or the command line.
enum class Operation { FindMin = 0, DeleteMin = 1, Insert = 2, Union = 3, DecreaseKey = 4, Delete = 5 };

// Operations the operation list holds.
inline constexpr int kOperationCount = 4;

// True for an operation the operation list holds.
constexpr bool InOperationList(Operation operation)
{
    return int(operation) >= 0 && int(operation) < kOperationCount;
}

// Heaps hold 1 to 16 nodes; a union's two heaps together at most 16, so the
// picture always fits the frame.
inline constexpr int kMinNodes = 1;
inline constexpr int kMaxNodes = 16;
