#pragma once

#include <QString>
#include <vector>

// Keys typed by the user: a line of integers for a heap, parsed and written
// back.

inline constexpr int kMinKey = -99;
inline constexpr int kMaxKey = 99;

// The outcome of ParseKeys.
//  - Keys: `keys` holds the keys in the order typed.
//  - Empty: the text holds no key at all (only blanks and separators) and the
//    caller allowed that (minCount 0); `keys` is empty.
//  - Error: `message` says, in the user's language, what is wrong and what is
//    allowed; [start, start + length) is the part of the input to select: the
//    first bad token, or the keys beyond the largest count allowed, or the
//    whole text when it holds no key. `token` is that part's text.
struct KeysParse {
    enum class Status { Keys, Empty, Error };

    Status status = Status::Empty;
    std::vector<int> keys;
    QString message;
    QString token;
    int start = 0;
    int length = 0;

    bool IsKeys() const { return status == Status::Keys; }
    bool IsEmpty() const { return status == Status::Empty; }
    bool IsError() const { return status == Status::Error; }
};

// Parses `text` as minCount..maxCount keys (0 <= minCount <= maxCount), each an
// integer from kMinKey to kMaxKey in decimal ASCII digits, optionally signed
// with "+", "-" or the typographic minus U+2212. Keys are separated by any run
// of blanks (space, tab), commas and semicolons; separators may also lead and
// trail. Anything else in a key (letters, a decimal point, an exponent, "0x",
// digits of other scripts, a second sign) makes it "not an integer". The first
// bad token, read from the left, is the one reported; a run of more than
// maxCount keys is reported at the first key too many. Runs in time linear in
// the length of the text; the message quotes at most 20 characters of a token.
KeysParse ParseKeys(const QString& text, int minCount, int maxCount);

// The keys as ParseKeys reads them back: decimal, ASCII "-" for negatives,
// single blanks between ("12 -5 3"); empty for no keys.
QString FormatKeys(const std::vector<int>& keys);
