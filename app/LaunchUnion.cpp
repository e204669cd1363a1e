/*
 * Fills the input of a union started from the command line, with the parsed second keys or a
 * random second list.
 */
#include "LaunchUnion.h"

#include "heap/Keys.h"
#include "heap/LessonPlay.h"
#include "heap/VisualVorant.h"

std::optional<std::vector<int>> LaunchSecondKeys(const LaunchOptions& options)
{
    if (!options.second)
        return std::nullopt;
    const KeysParse parse = ParseKeys(*options.second, 1, kMaxNodes);
    if (!parse.IsKeys())
        return std::nullopt;
    return parse.keys;
}

void PrepareLaunchUnion(CVisualVorant& heap, const LaunchOptions& options, OperationInput& input)
{
    input.secondKeys = LaunchSecondKeys(options);
    // An absent --second and one that does not parse both come out as nullopt and lead to the
    // random heap.
    if (input.secondKeys)
        return;
    heap.ReplaceList(heap.m_second, heap.RandomHeap(RandomSecondCount(CVisualVorant::NodeCount(heap.m_head))));
    input.listsAsTheyStand = true;
}
