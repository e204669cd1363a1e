#pragma once

#include "Operation.h"
#include "StepRecord.h"

#include <QCoreApplication>
#include <QString>
#include <span>
#include <vector>

// The pseudocode of this program's own algorithms, as the "Алгоритм" window
// shows it, and which of its lines each step executed.
//
// Every line belongs to a part of an algorithm (the scan's comparison, the
// merge, the link loop's move ...). A step's record names the parts it ran
// (Parts); an operation's listing is a table of lines, each tagged with its
// part, so the block a step highlights is every line of the listing whose part
// the step ran. An operation gets its pseudocode by a listing in the table of
// Pseudocode.cpp and, for record kinds of its own, their parts in Parts.
//
// Texts are Russian sources translated in the context "Pseudocode".
class Pseudocode {
    Q_DECLARE_TR_FUNCTIONS(Pseudocode)

public:
    enum class Part {
        Header,       // the procedure's name and parameters
        InsertNode,   // insert: the new node as a heap of its own
        ScanStart,    // min and x at the first root
        ScanLoop,     // while a root follows x
        ScanNext,     // x moves to the next root
        ScanCompare,  // strictly smaller: the first of equal minima stays
        ScanNewMin,   // min becomes x
        ScanEnd,      // the scan has passed the last root
        CutRemove,    // the minimum leaves the root list, the scan's marks go
        CutChildren,  // its children become the second list
        Merge,        // the second list merged in by degree
        CursorReset,  // the link cursor at the first root
        LinkLoop,     // while two neighbours of one degree remain from x on
        LinkMove,     // move on while degrees differ
        LinkPair,     // y is the root after x
        LinkLess,     // the smaller key x stays on top
        LinkElse,     // otherwise y stays on top (also on equal keys)
        LinkSkip,     // three of one degree: the cursor moves past the first
        KeySet,       // decrease-key: the node takes its new key
        KeyMark,      // delete: the node is marked minus infinity
        RiseLoop,     // while the rising key has a parent with a larger key
        RiseSwap,     // the two keys change places, x one row up
        RiseEnd,      // the heap order holds again (delete: the minimum is deleted next)
    };

    struct Line {
        Part part;
        int indent;       // nesting depth, 0 for the header
        const char* text; // untranslated source
    };

    // The operation's listing, in order; empty for an operation without one.
    static std::span<const Line> Listing(Operation operation);
    // The operations that have a listing, in the operation list's order.
    static std::vector<Operation> Operations();
    // A line's text in the interface's language, indented by its depth.
    static QString Text(const Line& line);
    // The listing's lines as Text gives them.
    static QStringList Lines(Operation operation);

    // The parts a call of the protocol ran.
    static std::vector<Part> Parts(const StepRecord& record);
    // The indices of the listing's lines that the call ran, ascending.
    static std::vector<int> Block(const StepRecord& record);
    // The outline of an operation: the header and the lines at depth 1.
    static std::vector<int> Outline(Operation operation);
};
