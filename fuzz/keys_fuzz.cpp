// libFuzzer target for the keys parser: any bytes, read as UTF-8, must parse
// without a crash or a sanitizer report; a result must be consistent (keys in
// range and in number, an error with a message and a selection inside the
// text), and keys written back by FormatKeys must read back as the same keys.
#include "heap/Keys.h"

#include <cstdint>
#include <cstdlib>
#include <cstdio>

namespace {

void Require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "keys_fuzz: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    // The first byte, when there is one, also picks the count bounds, so the
    // insert box's 0..1 and the heap box's 1..16 are both covered.
    const int maxCount = size > 0 ? 1 + data[0] % 16 : 16;
    const int minCount = size > 0 && (data[0] & 0x80) ? 1 : 0;

    const KeysParse parse = ParseKeys(text, minCount, maxCount);
    switch (parse.status) {
    case KeysParse::Status::Error:
        Require(!parse.message.isEmpty(), "an error without a message");
        Require(parse.message.size() <= 200, "a message longer than 200 characters");
        Require(parse.start >= 0 && parse.length >= 0 && parse.start + parse.length <= text.size(),
                "a selection outside the text");
        return 0;
    case KeysParse::Status::Empty:
        Require(minCount == 0 && parse.keys.empty(), "an empty result where keys were required");
        return 0;
    case KeysParse::Status::Keys:
        break;
    }

    Require(int(parse.keys.size()) >= qMax(minCount, 1) && int(parse.keys.size()) <= maxCount,
            "a key count outside the bounds");
    for (int key : parse.keys)
        Require(key >= kMinKey && key <= kMaxKey, "a key out of range");
    const KeysParse again = ParseKeys(FormatKeys(parse.keys), minCount, maxCount);
    Require(again.IsKeys() && again.keys == parse.keys, "FormatKeys does not read back");
    return 0;
}
