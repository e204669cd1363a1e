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
// A line whose first character other than a blank is `#` is a comment (a `#`
// inside a value is part of the value); blank lines are skipped. Every
// value is trimmed of blanks at both ends. The heaps of a scene:
//   keys = 5 3 8 1          built by inserting the keys in order (as --keys)
//   heap = 7 1(5 3(8))      the root list exactly, trees from the head
//   seed = 42 / count = 7   the engine's random heap of `count` nodes
// and the same for the second heap of a union: `second` (keys),
// `second-heap` (trees), `second-seed` with `second-count`.
//
// The tree notation: trees separated by blanks, from the head of the root
// list; a node is KEY or KEY(CHILDREN), its children separated by blanks,
// the child of highest degree first (the picture's order, left to right).
// The reader checks that it is a binomial heap: every tree a binomial tree
// (a node of degree d has d children of degrees d-1 down to 0), heap order
// (no child's key below its parent's) and root degrees strictly increasing
// from the head.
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
        Trees,  // `heap` (`second-heap`): the root list exactly, from its head
        Random, // `seed` and `count`: the engine's random heap
    };
    Form form = Form::None;
    std::vector<int> keys;
    std::vector<LessonTree> trees;
    unsigned seed = 0;
    int count = 0;
    bool operator==(const LessonHeap&) const = default;
};

// The nodes `heap` names: the keys, the trees' nodes, the random heap's
// count; 0 for Form::None.
int LessonNodeCount(const LessonHeap& heap);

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
    // The line numbers (1-based) of the scene's `[scene]`, `node`, `to` and
    // `operation` lines, for the messages of the checks that need a heap; 0
    // when absent (a scene made in the window).
    int line = 0;
    int nodeLine = 0;
    int toLine = 0;
    int operationLine = 0;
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
// The most scenes a lesson holds (the export names their folders scene-01 ...).
inline constexpr int kMaxLessonScenes = 99;
// The file format's version this program reads and writes.
inline constexpr int kLessonVersion = 1;

// Reads a lesson file's bytes (a byte-order mark and CRLF line ends are
// accepted). Syntax and range checks only, and those between values of one
// scene (a `to` not smaller than the `node`, a union or an insertion beyond
// 16 nodes where the scene names both heaps). A lesson that reads has 1 to
// kMaxLessonScenes scenes, and its first scene names a heap.
LessonRead ReadLesson(const QByteArray& bytes);

// Reads the file at `path`: larger than kMaxLessonBytes, or not readable
// (missing, a folder, no permission), is an error of line 0; else ReadLesson
// of its bytes. Never reads more than kMaxLessonBytes + 1 bytes.
LessonRead ReadLessonFile(const QString& path);

// The file's text for `lesson` (UTF-8, LF line ends, no byte-order mark);
// ReadLesson(WriteLesson(l)) gives l again (line numbers aside) for every
// lesson ReadLesson gives. Heaps of Form::Trees are written in the tree
// notation, so a heap made by operations reopens exactly as it was. Titles
// and notes are written as they are: hold them trimmed and on one line (a
// note's line break would read back as two notes).
QByteArray WriteLesson(const Lesson& lesson);

// The tree notation of `trees` ("7 1(5 3(8))"), as `heap =` takes it.
QString FormatTrees(const std::vector<LessonTree>& trees);

// The one message for a bad file: its name, the line and what is wrong, in
// the interface language.
QString LessonErrorText(const QString& fileName, const LessonError& error);
