// The run-length rows of device-independent bitmaps: runs, literals with their padding, the ends of
// a row and of the bitmap, deltas, pixels past the width, and streams that end too soon.
#include "platform/gdi/DibRunLength.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using gdi::RleEnd;

// Decodes into rows of text in stored order: each pixel written is its index as a hexadecimal
// digit, each pixel the stream leaves out a '.'.
class TextRows : public gdi::RleTarget {
public:
    // Every pixel starts as '.' and every index as 0. The two sizes fix both grids, so at() in Row
    // and Wrote throws on a row or pixel outside them.
    TextRows(std::vector<uint8_t> stream, int width, int height)
        : stream_(std::move(stream))
        , indices_(height, std::vector<uint8_t>(width))
        , rows_(height, std::string(width, '.'))
    {
    }
    // Hands out the next n bytes, or null with nothing consumed when fewer remain; this is how a
    // stream that ends too soon reaches the decoder. at_ never passes the size, so the subtraction
    // does not wrap.
    const uint8_t* Next(int64_t n) override
    {
        if (n > static_cast<int64_t>(stream_.size() - at_))
            return nullptr;
        at_ += n;
        return stream_.data() + at_ - n;
    }
    // The decoder writes palette indices straight into this row; they show in Rows only once
    // reported through Wrote.
    uint8_t* Row(int64_t storedRow) override { return indices_.at(storedRow).data(); }
    // Turns each reported pixel's index into the hexadecimal digit of its low four bits, so a
    // pixel the decoder writes but never reports stays '.'.
    void Wrote(int64_t storedRow, int64_t x, int64_t count) override
    {
        for (int64_t i = x; i < x + count; ++i)
            rows_.at(storedRow).at(i) = "0123456789ABCDEF"[indices_[storedRow][i] & 15];
    }
    const std::vector<std::string>& Rows() const { return rows_; }

private:
    std::vector<uint8_t> stream_;
    std::size_t at_ = 0;
    std::vector<std::vector<uint8_t>> indices_;
    std::vector<std::string> rows_;
};

// A decoding scenario: the stream, whether it is 4-bit, whether deltas are followed, the end the
// decoder must report, and the rows it must leave.
struct RunCase {
    const char* what;
    bool rle4;
    bool followDeltas;
    std::vector<uint8_t> stream;
    RleEnd end;
    std::vector<std::string> rows; // 5 pixels wide, 3 rows, in stored order
};

TEST(DibRunLength, DecodesEachKindOfPairIntoTheStoredRows)
{
    const std::vector<RunCase> cases = {
        { "RLE8 runs and the end of a row", false, true, { 3, 7, 2, 1, 0, 0, 5, 2, 0, 1 }, RleEnd::Bitmap,
            { "77711", "22222", "....." } },
        { "RLE8 literal of three with its pad byte", false, true, { 0, 3, 1, 2, 3, 0, 2, 9, 0, 1 },
            RleEnd::Bitmap, { "12399", ".....", "....." } },
        { "RLE8 delta right and on", false, true, { 1, 5, 0, 2, 2, 1, 1, 6, 0, 1 }, RleEnd::Bitmap,
            { "5....", "...6.", "....." } },
        { "RLE8 delta not followed", false, false, { 1, 5, 0, 2, 2, 1, 1, 6 }, RleEnd::Delta,
            { "5....", ".....", "....." } },
        { "RLE8 pixels past the width are dropped", false, true, { 7, 8, 2, 4, 0, 0, 1, 3, 0, 1 },
            RleEnd::Bitmap, { "88888", "3....", "....." } },
        { "RLE8 stream that ends inside a pair", false, true, { 2, 4, 0 }, RleEnd::Data,
            { "44...", ".....", "....." } },
        { "RLE8 literal cut short", false, true, { 0, 4, 1, 2 }, RleEnd::Data,
            { ".....", ".....", "....." } },
        { "RLE8 rows past the last end the bitmap", false, true, { 1, 1, 0, 0, 1, 2, 0, 0, 1, 3, 0, 0, 9, 9 },
            RleEnd::Bitmap, { "1....", "2....", "3...." } },
        { "RLE4 run alternates the nibbles", true, true, { 5, 0x12, 0, 0, 2, 0xAB, 0, 1 }, RleEnd::Bitmap,
            { "12121", "AB...", "....." } },
        { "RLE4 literal of three (two bytes, no pad)", true, true, { 0, 3, 0x34, 0x50, 2, 0xCC, 0, 1 },
            RleEnd::Bitmap, { "345CC", ".....", "....." } },
        { "RLE4 literal of five (three bytes and a pad)", true, true,
            { 0, 5, 0x12, 0x34, 0x5F, 0, 0, 0, 1, 0xE0, 0, 1 }, RleEnd::Bitmap,
            { "12345", "E....", "....." } },
    };
    // Each case decodes into a fresh 5 x 3 target. The returned end tells whether the stream
    // closed the bitmap, stopped at a delta it was told not to follow, or ran out of data; the
    // rows show which pixels were reached.
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.what);
        TextRows rows(c.stream, 5, 3);
        EXPECT_EQ(gdi::DecodeRle(rows, 5, 3, c.rle4, c.followDeltas), c.end);
        EXPECT_EQ(rows.Rows(), c.rows);
    }
}

} // namespace
