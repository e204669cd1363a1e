#pragma once

#include "Operation.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// A lesson: scenes a lecturer prepares at home and presents in class, kept in
// a UTF-8 text file (".vorant") that people write and read in any editor.
//
//   vorant-lesson 1
//   # a comment
//   title = Binomial heaps
//   [scene]
//   title = Insertion as a binary counter
//   note = Seven nodes are 111 in binary.
//   keys = 5 3 8 1 9 2 7
//   operation = insert
//   insert = 4
//
// This part reads and writes the file and checks everything that needs no
// heap: the syntax, the names, the ranges (1 to 16 nodes, keys -99..99, at
// most 16 nodes in a union). Qt Core only, so that the fuzz build needs
// nothing else. The checks that need a heap (a `node` that no node has, a
// `to` not smaller than the node's key) follow when the scenes are played
// (LessonPlay.h).

// One node of a heap written tree by tree: its key and its children, the
// child of highest degree first (as HeapNode::child and then `prev` run).
struct LessonTree {
    int key = 0;
    std::vector<LessonTree> children;
    bool operator==(const LessonTree&) const = default;
};

// A heap as a scene names it.
struct LessonHeap {
    enum class Form {
        None,   // not given: the scene goes on from the heap the previous one ended with
        Keys,   // `keys`: built by inserting them in order, as --keys does
        Trees,  // `trees`: the root list exactly, from its head
        Random, // `seed` and `count`: the engine's random heap
    };
    Form form = Form::None;
    std::vector<int> keys;
    std::vector<LessonTree> trees;
    unsigned seed = 0;
    int count = 0;
    bool operator==(const LessonHeap&) const = default;
};

struct LessonScene {
    QString title;
    QStringList note; // one entry per `note` line
    LessonHeap heap;
    LessonHeap second; // the second heap of a union (Form::None: random)
    std::optional<int> insert; // the key to insert (none: random)
    std::optional<Operation> operation; // none: the scene shows its heap and note
    std::optional<int> node; // decrease-key, delete: the node's key
    std::optional<int> to;   // decrease-key: the new key
    bool practice = false;
    // The line numbers (1-based) of the scene's `[scene]`, `node` and `to`
    // lines, for the messages of the checks that need a heap; 0 when absent.
    int line = 0;
    int nodeLine = 0;
    int toLine = 0;
    bool operator==(const LessonScene& other) const; // compares content, not line numbers
};

struct Lesson {
    QString title;
    std::vector<LessonScene> scenes;
    bool operator==(const Lesson&) const = default;
};

// What is wrong with a file: the line (1-based; 0 for the file as a whole)
// and what, in the interface language, without the file's name.
struct LessonError {
    int line = 0;
    QString what;
};

struct LessonRead {
    std::optional<Lesson> lesson; // set when the file reads
    LessonError error;            // otherwise
};

// Files larger than this are refused before they are read.
inline constexpr qint64 kMaxLessonBytes = 1024 * 1024;

// Reads a lesson file's bytes (a byte-order mark and CRLF line ends are
// accepted). Syntax and range checks only.
LessonRead ReadLesson(const QByteArray& bytes);

// The file's text for `lesson`; ReadLesson(WriteLesson(l)) gives l again.
// Heaps of Form::Trees are written in the tree notation, so a heap made by
// operations reopens exactly as it was.
QByteArray WriteLesson(const Lesson& lesson);

// The one message for a bad file: its name, the line and what is wrong, in
// the interface language.
QString LessonErrorText(const QString& fileName, const LessonError& error);
