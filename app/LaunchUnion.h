#pragma once

#include "app/CommandLine.h"
#include "heap/OperationProtocol.h"

#include <optional>
#include <vector>

class CVisualVorant;

// A union of the lecturer's heaps from the command line: --keys is its first
// heap and --second its second; with --keys alone the second heap is random,
// RandomSecondCount(k) nodes for k keys (min(k, 16 - k)), drawn after the
// first heap, as a scene without a second heap draws it.

// The keys of --second (checked when the command line was read), or nullopt.
std::optional<std::vector<int>> LaunchSecondKeys(const LaunchOptions& options);

// Sets `input` up for the union of the heap `heap` shows (built from
// --keys) with the second heap: --second's keys, else a random heap put in
// the engine's second list. Only for a union started with --keys.
void PrepareLaunchUnion(CVisualVorant& heap, const LaunchOptions& options, OperationInput& input);
