#pragma once

// The four operations, numbered as the main window's operation list shows them.
enum class Operation { FindMin = 0, DeleteMin = 1, Insert = 2, Union = 3 };

inline constexpr int kOperationCount = 4;

// Heaps hold 1 to 16 nodes; a union's two heaps together at most 16, so the
// picture always fits the frame.
inline constexpr int kMinNodes = 1;
inline constexpr int kMaxNodes = 16;
