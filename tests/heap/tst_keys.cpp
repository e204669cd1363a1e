// Typed keys: the parser's verdict on good and bad lines (keys, or the exact
// message and the part to select), the formatter's round trip, and the heap
// that successive inserts of typed keys build.
#include "heap/HeapInvariants.h"
#include "heap/HeapNotation.h"
#include "heap/Keys.h"

#include <QTest>

#include <algorithm>
#include <vector>

// The metatype lets std::vector<int> travel through QVariant, which is how QTest stores a data
// column and how QFETCH takes it back.
Q_DECLARE_METATYPE(std::vector<int>)

namespace {

QString U(const char* text)
{
    return QString::fromUtf8(text);
}

// parse() compares messages whole, so this wording must match the parser's to the letter. A caller
// testing an overlong token passes it already cut, ellipsis included.
QString NotInteger(const QString& token)
{
    return U("«%1» — не целое число; ключи — целые числа от -99 до 99.").arg(token);
}

// For tokens that are well-formed integers outside the bounds: "100" gets this text, while "1e2"
// gets the one above.
QString OutOfRange(const QString& token)
{
    return U("«%1» вне диапазона: ключи — целые числа от -99 до 99.").arg(token);
}

// Every node of a list as "degree:key", roots in list order each followed by
// its tree depth first: equal strings mean equal trees.
QString Shape(HeapNode* head)
{
    // A root 1 with one child 2 gives "1:1 0:2". The degree tells how many children follow, so the
    // flat string cannot stand for two different trees.
    QStringList out;
    for (const HeapNode* node : AllNodes(head))
        out << QStringLiteral("%1:%2").arg(node->degree).arg(node->key);
    return out.join(QLatin1Char(' '));
}

} // namespace

class TestKeys : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void formatReadsBack_data();
    void formatReadsBack();
    void successiveInsertsShape();
    void successiveInsertsTrees_data();
    void successiveInsertsTrees();
};

void TestKeys::parse_data()
{
    // The two counts and the text are what ParseKeys receives; the other columns are what parse()
    // expects back.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("minCount");
    QTest::addColumn<int>("maxCount");
    QTest::addColumn<QString>("status"); // keys, empty, error
    QTest::addColumn<std::vector<int>>("keys");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("selected"); // the error's part of the text
    QTest::addColumn<int>("start");

    const std::vector<int> none;
    // Rows for good lines under the usual limits of 1 to 16 keys. Message, selection and start are
    // fillers, as parse() reads those columns for error rows alone.
    auto keys = [&](const char* name, const QString& text, std::vector<int> expected) {
        QTest::newRow(name) << text << 1 << 16 << "keys" << expected << QString() << QString() << 0;
    };
    // The selected text is given apart from the message because the message may quote a shortened
    // token while the selection covers the whole of it. The start is an index into the text in
    // UTF-16 units.
    auto error = [&](const char* name, const QString& text, const QString& message,
                     const QString& selected, int start, int minCount = 1, int maxCount = 16) {
        QTest::newRow(name) << text << minCount << maxCount << "error" << none << message
                            << selected << start;
    };

    keys("blanks", "12 -5 3", {12, -5, 3});
    keys("tabs and runs of blanks", "\t1  \t 2\t", {1, 2});
    keys("commas", "1,2,3", {1, 2, 3});
    // A run of mixed separators counts as one, and separators at either end make no empty token.
    keys("semicolons, commas and blanks mixed, repeated", U(";4 ,; 5;;6 ,"), {4, 5, 6});
    keys("leading plus", "+5", {5});
    keys("typographic minus", U("\u22125 7"), {-5, 7});
    // "-0" is plain 0, and "007" is decimal 7, not octal.
    keys("bounds and zeros", "99 -99 0 -0 007", {99, -99, 0, 0, 7});
    // The range is judged by value, not by length: "-00099" has six characters and is still -99.
    keys("leading zeros before the bounds", "0099 -00099 +099", {99, -99, 99});
    keys("equal keys", "3 3 3", {3, 3, 3});
    keys("16 keys", "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});

    // An empty line is a verdict of its own when the minimum is 0; the same text with a minimum of
    // 1 is the error row "empty" below.
    QTest::newRow("empty, may be empty") << "" << 0 << 16 << "empty" << none << QString()
                                         << QString() << 0;
    QTest::newRow("separators only, may be empty")
        << U(" ,\t; ") << 0 << 16 << "empty" << none << QString() << QString() << 0;
    QTest::newRow("one key, insert box") << " -7 " << 0 << 1 << "keys" << std::vector<int>{-7}
                                         << QString() << QString() << 0;

    error("100", "100", OutOfRange("100"), "100", 0);
    error("-100 after a good key", "1 -100", OutOfRange("-100"), "-100", 2);
    // A digit beyond the bounds' two is never dropped: "990" is not 99.
    error("one digit too many after a good key", "5 990", OutOfRange("990"), "990", 2);
    error("-990", "-990", OutOfRange("-990"), "-990", 0);
    error("9999", "9999", OutOfRange("9999"), "9999", 0);
    // This number exceeds a signed 64-bit integer, yet the answer must stay "out of range" and not
    // turn into "not an integer" or a wrapped value.
    error("twenty digits: out of range, no overflow", "12345678901234567890",
          OutOfRange("12345678901234567890"), "12345678901234567890", 0);
    // As a floating-point number this would be 100, so the row also shows that the form is
    // rejected before the range is considered.
    error("exponent", "1e2", NotInteger("1e2"), "1e2", 0);
    error("decimal point", "4 5.0", NotInteger("5.0"), "5.0", 2);
    error("hex", "0x10", NotInteger("0x10"), "0x10", 0);
    error("two minus signs", "--5", NotInteger("--5"), "--5", 0);
    error("trailing minus", "5-", NotInteger("5-"), "5-", 0);
    error("sign alone", "1 + 2", NotInteger("+"), "+", 2);
    error("Cyrillic", U("1 два"), NotInteger(U("два")), U("два"), 2);
    error("Cyrillic Ze for 3", U("З"), NotInteger(U("З")), U("З"), 0);
    error("full-width digits", U("\uFF11\uFF12"), NotInteger(U("\uFF11\uFF12")), U("\uFF11\uFF12"), 0);
    // The newline stays inside the token, so the message quotes both lines as one.
    error("newline is no separator", "1\n2", NotInteger("1\n2"), "1\n2", 0);
    error("the first bad token is named", "abc 100", NotInteger("abc"), "abc", 0);
    // The message quotes the first 20 characters and an ellipsis, but the selection covers all 30.
    error("a long token is quoted cut", QString(30, QLatin1Char('x')),
          NotInteger(QString(20, QLatin1Char('x')) + U("…")), QString(30, QLatin1Char('x')), 0);
    // A cut never splits a character made of two UTF-16 units.
    const QString emoji = QString(19, QLatin1Char('x')) + U("\U0001F600") + QStringLiteral("yy");
    // The emoji takes units 19 and 20, so a cut after 20 units would leave half of it. The quote
    // therefore stops after the 19 letters.
    error("a long token is never cut inside a character", emoji,
          NotInteger(QString(19, QLatin1Char('x')) + U("…")), emoji, 0);
    // With no token to point at, the selection is the whole text: nothing here, both blanks in the
    // next row.
    error("empty", "", U("Нет ни одного ключа: введите от 1 до 16 целых чисел от -99 до 99."), "", 0);
    error("blanks only", "  ",
          U("Нет ни одного ключа: введите от 1 до 16 целых чисел от -99 до 99."), "  ", 0);
    // Keys 1 to 9 with their blanks take 18 units and 10 to 16 take 21, so 17 starts at 39. The
    // trailing blank is not selected.
    error("17 keys: the keys too many are selected", "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 ",
          U("Слишком много ключей: 17; в куче не больше 16 узлов."), "17", 39);
    // A limit of one key has its own wording. The selection runs from the first key too many to
    // the last, separators between them included.
    error("two keys for one", "5, 6 7", U("Слишком много ключей: 3; нужен один ключ — целое число от -99 до 99."),
          "6 7", 3, 0, 1);

    // Long lines: 5,000 keys, and one token of 10,000 characters.
    QString many;
    for (int i = 0; i < 5000; ++i)
        many += QStringLiteral("1 ");
    // Sixteen keys of two units each are allowed, so the selection starts at 32; trimmed() drops
    // the blank after the last key.
    error("10,000 characters of keys", many,
          U("Слишком много ключей: 5000; в куче не больше 16 узлов."), many.mid(32).trimmed(), 32);
    const QString longToken = QStringLiteral("5") + QString(9999, QLatin1Char('z'));
    error("a token of 10,000 characters", longToken,
          NotInteger(QStringLiteral("5") + QString(19, QLatin1Char('z')) + U("…")), longToken, 0);
}

void TestKeys::parse()
{
    QFETCH(QString, text);
    QFETCH(int, minCount);
    QFETCH(int, maxCount);
    QFETCH(QString, status);
    QFETCH(std::vector<int>, keys);
    QFETCH(QString, message);
    QFETCH(QString, selected);
    QFETCH(int, start);

    const KeysParse parse = ParseKeys(text, minCount, maxCount);
    // The three comparisons together demand that exactly one status holds, whichever the row
    // expects.
    QCOMPARE(parse.IsKeys(), status == QLatin1String("keys"));
    QCOMPARE(parse.IsEmpty(), status == QLatin1String("empty"));
    QCOMPARE(parse.IsError(), status == QLatin1String("error"));
    // An empty result passes here too, and its key list must then be empty like the row's.
    if (!parse.IsError()) {
        QCOMPARE(parse.keys, keys);
        QVERIFY(parse.message.isEmpty());
        return;
    }
    QCOMPARE(parse.message, message);
    QCOMPARE(parse.start, start);
    QCOMPARE(parse.token, selected);
    // The range is checked against the text itself, so a right token with a wrong start or length
    // still fails.
    QCOMPARE(text.mid(parse.start, parse.length), selected);
}

void TestKeys::formatReadsBack_data()
{
    QTest::addColumn<std::vector<int>>("keys");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << std::vector<int>{} << "";
    QTest::newRow("one") << std::vector<int>{0} << "0";
    QTest::newRow("signs and bounds") << std::vector<int>{12, -5, 3, -99, 99} << "12 -5 3 -99 99";
}

void TestKeys::formatReadsBack()
{
    QFETCH(std::vector<int>, keys);
    QFETCH(QString, text);
    QCOMPARE(FormatKeys(keys), text);
    // A minimum of 0 lets the text of an empty list read back as empty instead of as an error.
    const KeysParse parse = ParseKeys(FormatKeys(keys), 0, 16);
    QCOMPARE(parse.keys, keys);
    QCOMPARE(parse.IsEmpty(), keys.empty());
}

// n successive inserts give the binomial shape of n: one tree per set bit of n,
// lowest order first, in heap order and holding exactly the keys inserted.
void TestKeys::successiveInsertsShape()
{
    // Sixteen is binary 10000, which is why the loop over bits below runs from 0 to 4.
    for (int n = 1; n <= 16; ++n) {
        std::vector<int> keys;
        for (int i = 0; i < n; ++i)
            keys.push_back((i * 37 + n * 11) % 199 - 99); // scattered over the range
        // Without this the keys would all differ: 199 is prime, so the steps of 37 do not repeat
        // within 16 keys.
        if (n > 1)
            keys[1] = keys[0]; // and one pair of equal keys

        CVisualVorant heap;
        heap.ReplaceList(heap.m_head, heap.KeysHeap(keys));
        const QByteArray where = "n = " + QByteArray::number(n);
        const QString fault = CheckRootList(heap.m_head, true);
        QVERIFY2(fault.isEmpty(), (where + ": " + fault.toUtf8()).constData());
        QCOMPARE(CVisualVorant::NodeCount(heap.m_head), n);
        QStringList orders;
        // For n = 13, binary 1101, this collects "0 2 3".
        for (int bit = 0; bit <= 4; ++bit)
            if (n & (1 << bit))
                orders << QString::number(bit);
        QCOMPARE(Degrees(heap.m_head), orders.join(QLatin1Char(' ')));
        // AllKeys is compared with the sorted list, duplicates kept, so a lost, doubled or changed
        // key shows.
        std::sort(keys.begin(), keys.end());
        QCOMPARE(AllKeys(heap.m_head), keys);
        QVERIFY(heap.m_second == nullptr);
    }
}

void TestKeys::successiveInsertsTrees_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("notation");
    QTest::newRow("a smaller key inserted later becomes the root") << "2 1" << "1:1";
    QTest::newRow("a new one-node tree stands in front") << "5 6 1" << "0:1 1:5";
    // 1 and 4 link to 1(4), 2 and 3 to 2(3); then 2 goes under 1 in front of 4, giving 1(2(3) 4).
    QTest::newRow("order 2: the tree linked last is the highest child") << "1 4 2 3" << "2:1";
    QTest::newRow("order 3") << "1 8 6 7 2 5 3 4" << "3:1";
    // Seven is binary 111: the first four keys form the tree of -5, then 2 and 3 the pair, and 9
    // stands alone in front.
    QTest::newRow("7 keys, negative") << "-5 -2 -4 -3 2 3 9" << "0:9 1:2 2:-5";
}

// Hand-checked: each row's keys give exactly the trees of its notation.
void TestKeys::successiveInsertsTrees()
{
    QFETCH(QString, keys);
    QFETCH(QString, notation);

    CVisualVorant heap;
    heap.ReplaceList(heap.m_head, heap.KeysHeap(ParseKeys(keys, 1, 16).keys));
    CVisualVorant expected;
    expected.ReplaceList(expected.m_head, MakeList(expected, notation));
    // The notation names degrees and root keys, but Shape compares the nodes below the roots as
    // well.
    QCOMPARE(Shape(heap.m_head), Shape(expected.m_head));
}

QTEST_MAIN(TestKeys)
#include "tst_keys.moc"
