// libFuzzer target for the lesson reader: any bytes must read without a
// crash or a sanitizer report; a refusal names a line of the file and says
// what is wrong; a lesson that reads is within the file's limits, and
// written back by WriteLesson it reads back as the same lesson, which
// writes the same bytes again.
#include "heap/Keys.h"
#include "heap/LessonFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void Require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "lesson_fuzz: %s\n", what);
        std::abort();
    }
}

bool KeysInRange(const std::vector<int>& keys)
{
    for (int key : keys)
        if (key < kMinKey || key > kMaxKey)
            return false;
    return true;
}

void CheckHeap(const LessonHeap& heap)
{
    const int nodes = LessonNodeCount(heap);
    Require(heap.form == LessonHeap::Form::None || (nodes >= 1 && nodes <= kMaxNodes),
            "a heap outside 1 to 16 nodes");
    Require(KeysInRange(heap.keys), "a key out of range");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const LessonRead read = ReadLesson(bytes);
    if (!read.lesson) {
        Require(!read.error.what.isEmpty(), "a refusal without a message");
        Require(read.error.line >= 0 && read.error.line <= bytes.count('\n') + 1, "a line outside the file");
        Require(!LessonErrorText(QStringLiteral("f.vorant"), read.error).contains(u'\n'),
                "a message of more than one line");
        return 0;
    }
    const Lesson& lesson = *read.lesson;
    Require(!lesson.scenes.empty() && int(lesson.scenes.size()) <= kMaxLessonScenes, "a scene count out of bounds");
    Require(lesson.scenes.front().heap.form != LessonHeap::Form::None, "a first scene without a heap");
    for (const LessonScene& scene : lesson.scenes) {
        CheckHeap(scene.heap);
        CheckHeap(scene.second);
        if (scene.operation == Operation::Union)
            Require(LessonNodeCount(scene.heap) + LessonNodeCount(scene.second) <= kMaxNodes, "a union beyond 16");
        if (scene.node && scene.to)
            Require(*scene.to < *scene.node, "a to not below its node");
    }
    const QByteArray written = WriteLesson(lesson);
    const LessonRead again = ReadLesson(written);
    Require(again.lesson && *again.lesson == lesson, "WriteLesson does not read back");
    Require(WriteLesson(*again.lesson) == written, "WriteLesson writes another file the second time");
    return 0;
}
