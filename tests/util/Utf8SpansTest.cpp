#include "util/Utf8Spans.h"

#include <QString>
#include <QStringDecoder>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Qt's own reading of the bytes, the one the file tree showed names with before: stateless, with a
// leading byte order mark kept as a character.
QString QtReading(const std::string& bytes)
{
    QStringDecoder utf8(QStringConverter::Utf8,
        QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return utf8.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

// The text in UTF-16, character by character (a byte order mark kept where it stands).
QString TextOf(const std::vector<Utf8Char>& text)
{
    QString utf16;
    for (const Utf8Char& character : text)
        utf16.append(QStringView(QChar::fromUcs4(character.code)));
    return utf16;
}

// The characters cover the bytes in order, one after another, and each character other than a
// replacement is read from exactly the bytes of its own UTF-8.
void ExpectSpansCoverTheBytes(const std::string& bytes, const std::vector<Utf8Char>& text)
{
    size_t at = 0;
    for (const Utf8Char& character : text) {
        ASSERT_EQ(character.begin, at);
        ASSERT_GT(character.end, character.begin);
        const std::string own = bytes.substr(character.begin, character.end - character.begin);
        if (character.code != 0xFFFD || own == "\xEF\xBF\xBD") {
            EXPECT_EQ(TextOf({ character }).toStdString(), own);
        } else {
            EXPECT_EQ(own.size(), 1U); // one replacement for each byte that starts no sequence
        }
        at = character.end;
    }
    EXPECT_EQ(at, bytes.size());
}

TEST(Utf8Spans, ReadsAsQtDoesWithEachCharacterMappedToItsOwnBytes)
{
    const std::vector<std::string> cases = {
        "",
        "plain.txt",
        "caf\xC3\xA9",
        "\xE6\x97\xA5\xE6\x9C\xAC",
        "\xF0\x9F\x98\x80 smile",
        "bad\xFF.txt",
        "\xE9t\xE9",
        "\xE2\x82", // a sequence cut short
        "\xE2\x82x",
        "\xF0\x9F\x98",
        "\xC0\xAF", // overlong
        "\xE0\x80\xAF",
        "\xF0\x80\x80\x80",
        "\xE0\x9F\xBF",
        "\xED\xA0\x80", // a surrogate
        "\xED\x9F\xBF",
        "\xF4\x90\x80\x80", // above U+10FFFF
        "\xF4\x8F\xBF\xBF",
        "\xF5\x80\x80\x80",
        "\x80\xBF",
        "\xC2",
        "\xEF\xBB\xBFphoto.jpg", // a leading byte order mark
        "\xEF\xBF\xBD",
        "\xEF\xBF\xBE",
        std::string("nul\0byte", 8),
    };
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(testing::PrintToString(bytes));
        const std::vector<Utf8Char> text = ReadUtf8(bytes);
        EXPECT_EQ(TextOf(text), QtReading(bytes));
        ExpectSpansCoverTheBytes(bytes, text);
    }
}

TEST(Utf8Spans, ReadsRandomBytesAsQtDoes)
{
    std::mt19937 random(20240611);
    // Mostly the bytes that lead or continue sequences, so that most names hold broken ones.
    const std::vector<unsigned char> likely = { 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC2, 0xDF, 0xE0,
        0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFF, 'a', '.' };
    for (int round = 0; round < 20000; ++round) {
        std::string bytes(random() % 9, '\0');
        for (char& byte : bytes) {
            const unsigned pick = random() % 4;
            byte = static_cast<char>(pick == 0 ? random() % 256 : likely[random() % likely.size()]);
        }
        SCOPED_TRACE(testing::PrintToString(bytes));
        const std::vector<Utf8Char> text = ReadUtf8(bytes);
        ASSERT_EQ(TextOf(text), QtReading(bytes));
        ExpectSpansCoverTheBytes(bytes, text);
        if (HasFailure())
            return;
    }
}

} // namespace
