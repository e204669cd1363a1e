/*
 * Turns a typed line into keys, and keys back into a line. ParseKeys walks the text once, cutting
 * it into tokens at the separators; each token goes through KeyProblem, which reads it with
 * ReadKey, checks the range and words the message. The first bad token ends the parse, while
 * tokens beyond the allowed count are only counted, so that one message can give the total.
 * Failures leave through Error, which builds a fresh result, so keys read earlier never come with
 * an error.
 */
#include "Keys.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

constexpr int kQuotedMax = 20; // characters of a token a message quotes
constexpr char16_t kMinusSign = u'\u2212';

struct Token {
    int start = 0;
    int length = 0;
};

bool IsSeparator(QChar c)
{
    return c == u' ' || c == u'\t' || c == u',' || c == u';';
}

bool IsAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The token for a message: at most kQuotedMax characters, "…" when cut, never
// cutting a surrogate pair in two.
QString Quoted(const QString& token)
{
    if (token.size() <= kQuotedMax)
        return token;
    int cut = kQuotedMax;
    // A high surrogate as the last kept character would lose its partner, so then 19 characters
    // are kept instead of 20.
    if (token.at(cut - 1).isHighSurrogate())
        --cut;
    return token.left(cut) + QChar(u'…');
}

// Reads one token as a key. Returns false when it is not an integer; `value`
// saturates beyond three digits, so a long run of digits is out of range,
// never an overflow.
bool ReadKey(QStringView token, int& value)
{
    // The token must hold at least one character; ParseKeys starts one only at a character that is
    // no separator.
    qsizetype i = 0;
    bool negative = false;
    if (token.at(0) == u'+' || token.at(0) == u'-' || token.at(0) == kMinusSign) {
        negative = token.at(0) != u'+';
        ++i;
    }
    if (i == token.size())
        return false;
    int magnitude = 0;
    for (; i < token.size(); ++i) {
        if (!IsAsciiDigit(token.at(i)))
            return false;
        // For "1234" the value goes 1, 12, 123 and stays there, already above 99; it can reach 999
        // at most. The digit test above still runs after that, so "1234x" is no integer. Leading
        // zeros add nothing: "007" is 7.
        if (magnitude <= kMaxKey)
            magnitude = magnitude * 10 + (token.at(i).unicode() - u'0');
    }
    value = negative ? -magnitude : magnitude;
    return true;
}

KeysParse Error(const QString& text, int start, int length, const QString& message)
{
    KeysParse result;
    result.status = KeysParse::Status::Error;
    result.start = start;
    result.length = length;
    result.token = text.mid(start, length);
    result.message = message;
    return result;
}

QString NoKeyMessage(int minCount, int maxCount)
{
    if (maxCount == 1)
        return QCoreApplication::translate("Keys", "Нет ключа: введите одно целое число от %1 до %2.").arg(kMinKey).arg(kMaxKey);
    return QCoreApplication::translate("Keys", "Нет ни одного ключа: введите от %1 до %2 целых чисел от %3 до %4.")
        .arg(qMax(minCount, 1))
        .arg(maxCount)
        .arg(kMinKey)
        .arg(kMaxKey);
}

QString TooManyMessage(int count, int maxCount)
{
    if (maxCount == 1)
        return QCoreApplication::translate("Keys", "Слишком много ключей: %1; нужен один ключ — целое число от %2 до %3.")
            .arg(count)
            .arg(kMinKey)
            .arg(kMaxKey);
    return QCoreApplication::translate("Keys", "Слишком много ключей: %1; в куче не больше %2 узлов.").arg(count).arg(maxCount);
}

// Empty when `token` is a key (then in `value`), else the message naming it.
QString KeyProblem(QStringView token, int& value)
{
    // The arg call with several strings fills all places in one pass, so a "%2" typed inside the
    // token is shown as typed.
    if (!ReadKey(token, value))
        return QCoreApplication::translate(
                   "Keys", "«%1» — не целое число; ключи — целые числа от %2 до %3.")
            .arg(Quoted(token.toString()), QString::number(kMinKey), QString::number(kMaxKey));
    if (value < kMinKey || value > kMaxKey)
        return QCoreApplication::translate(
                   "Keys", "«%1» вне диапазона: ключи — целые числа от %2 до %3.")
            .arg(Quoted(token.toString()), QString::number(kMinKey), QString::number(kMaxKey));
    return {};
}

} // namespace

KeysParse ParseKeys(const QString& text, int minCount, int maxCount)
{
    KeysParse result;
    int count = 0;
    Token firstExcess;
    int lastEnd = 0;
    const int size = int(text.size());

    for (int i = 0; i < size;) {
        if (IsSeparator(text.at(i))) {
            ++i;
            continue;
        }
        Token token{i, 0};
        while (i < size && !IsSeparator(text.at(i)))
            ++i;
        token.length = i - token.start;
        // Ends a later selection at the last token, leaving trailing separators out.
        lastEnd = i;
        ++count;
        // With maxCount 2, "1 2 x 4" fails as four keys with "x 4" selected (start 4, length 3):
        // excess tokens are not read, so the x gets no message of its own. A bad token among the
        // first maxCount is reported before any excess is seen.
        if (count > maxCount) {
            if (count == maxCount + 1)
                firstExcess = token;
            continue; // only counted: the excess is reported once all are counted
        }

        int value = 0;
        const QString problem = KeyProblem(QStringView(text).mid(token.start, token.length), value);
        if (!problem.isEmpty())
            return Error(text, token.start, token.length, problem);
        result.keys.push_back(value);
    }

    if (count > maxCount)
        return Error(text, firstExcess.start, lastEnd - firstExcess.start,
                     TooManyMessage(count, maxCount));
    // The status is still the default Empty, and no key was stored.
    if (count == 0 && minCount == 0)
        return result; // Empty
    if (count == 0)
        return Error(text, 0, size, NoKeyMessage(minCount, maxCount));
    if (count < minCount) {
        return Error(text, 0, size,
                     QCoreApplication::translate("Keys", "Слишком мало ключей: %1; нужно не меньше %2.")
                         .arg(count)
                         .arg(minCount));
    }
    result.status = KeysParse::Status::Keys;
    return result;
}

QString FormatKeys(const std::vector<int>& keys)
{
    QStringList parts;
    parts.reserve(qsizetype(keys.size()));
    for (int key : keys)
        parts << QString::number(key);
    return parts.join(QLatin1Char(' '));
}
