#pragma once
// Pixel probes for the heap picture: filled in with the picture tests.
