/*
 * Turns a device-independent bitmap's header, colour table and pixels into a 32-bit Bitmap with
 * the top row first. CreateDIBitmap checks the layout and size and allocates a zeroed buffer.
 * Run-length data then goes through RunsIntoBitmap into DecodeRle, and uncompressed rows are read
 * through a DibView in FromRows. Both paths store each pixel with Put.
 */
#include "platform/gdi/DeviceBitmap.h"

#include "platform/gdi/DibRunLength.h"
#include "platform/win/LittleEndian.h"

#include <vector>

namespace gdi {
namespace {

// Only the compression and depth pairs listed pass. For example BI_RLE8 at 4 bits is refused, so
// CreateDIBitmap returns none.
bool KnownLayout(const DibHeader& header)
{
    switch (header.compression) {
    case BI_RGB: {
        const int bits = header.bitsPerPixel;
        return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    }
    case BI_RLE8:
        return header.bitsPerPixel == 8;
    case BI_RLE4:
        return header.bitsPerPixel == 4;
    case BI_BITFIELDS:
        return header.bitsPerPixel == 16 || header.bitsPerPixel == 32;
    default:
        return false;
    }
}

uint64_t RowsOf(const DibHeader& header)
{
    // A negative height means the rows are stored top-down. Widening to 64 bits before negating
    // keeps INT32_MIN from overflowing: it gives 2147483648 rows, which the size limit then
    // refuses.
    return header.height < 0 ? uint64_t(-int64_t { header.height }) : uint64_t(header.height);
}

void Put(Bitmap& bitmap, uint64_t x, uint64_t row, win::COLORREF colour)
{
    // Row-major at 4 bytes a pixel: width 10, x 3, row 2 gives byte (2*10+3)*4 = 92. The fourth
    // byte is never written, so it keeps the buffer's zero.
    uint8_t* pixel = bitmap.bits.data() + (row * static_cast<uint64_t>(bitmap.width) + x) * 4;
    pixel[0] = win::GetBValue(colour);
    pixel[1] = win::GetGValue(colour);
    pixel[2] = win::GetRValue(colour);
}

win::COLORREF ColourOf(std::span<const RGBQUAD> colours, unsigned index)
{
    // An index past the colour table gives black rather than reading outside the span.
    if (index >= colours.size())
        return win::RGB(0, 0, 0);
    return win::RGB(colours[index].rgbRed, colours[index].rgbGreen, colours[index].rgbBlue);
}

bool FromRows(const DibHeader& header, std::span<const RGBQUAD> colours, std::span<const uint8_t> pixels,
    Bitmap& bitmap)
{
    const DibView view { header.width, header.height, header.bitsPerPixel, colours.data(), colours.size(),
        pixels.data(), pixels.size() };
    // IsValid refuses the picture when the pixels given hold fewer rows than the header declares.
    if (!view.IsValid())
        return false;
    const bool bitFields = header.compression == BI_BITFIELDS;
    // For bit fields this is 2 or 4 bytes. The pixel is read little-endian and decoded with the
    // header's own masks. Every other layout goes through view.PixelColor.
    const auto bytes = static_cast<std::size_t>(header.bitsPerPixel / 8);
    for (uint64_t row = 0; row < view.Rows(); ++row) {
        // PictureRow turns the picture row (0 at the top) into the stored row, so the bitmap comes
        // out top row first either way.
        const uint8_t* line = view.PictureRow(row);
        for (uint64_t x = 0; x < static_cast<uint64_t>(header.width); ++x) {
            Put(bitmap, x, row,
                bitFields ? BitFieldColour(
                    static_cast<uint32_t>(win::LoadLittleEndian(line + x * bytes, bytes)), header.masks)
                          : view.PixelColor(x, row));
        }
    }
    return true;
}

// Reads the runs from the pixels and puts each pixel written, in its colour, into the bitmap.
class RunsIntoBitmap : public RleTarget {
public:
    RunsIntoBitmap(
        std::span<const uint8_t> pixels, std::span<const RGBQUAD> colours, Bitmap& bitmap, bool topDown)
        : pixels_(pixels)
        , colours_(colours)
        , bitmap_(bitmap)
        , line_(static_cast<std::size_t>(bitmap.width))
        , topDown_(topDown)
    {
    }
    const uint8_t* Next(int64_t n) override
    {
        // The check is against the bytes remaining. With 10 bytes, at_ 9 and n 2, it returns null
        // and at_ stays put.
        if (static_cast<uint64_t>(n) > pixels_.size() - at_)
            return nullptr;
        at_ += static_cast<std::size_t>(n);
        return pixels_.data() + at_ - n;
    }
    // A single buffer serves every row. Wrote reads back only the pixels just written into it, so
    // leftovers from earlier rows are never used.
    uint8_t* Row(int64_t) override { return line_.data(); }
    void Wrote(int64_t storedRow, int64_t x, int64_t count) override
    {
        const auto rows = static_cast<int64_t>(bitmap_.height);
        // Stored rows run bottom-up unless topDown is set. With height 5, stored row 0 becomes
        // bitmap row 4.
        const auto row = static_cast<uint64_t>(topDown_ ? storedRow : rows - 1 - storedRow);
        for (int64_t i = x; i < x + count; ++i)
            Put(bitmap_, static_cast<uint64_t>(i), row,
                ColourOf(colours_, line_[static_cast<std::size_t>(i)]));
    }

private:
    std::span<const uint8_t> pixels_;
    std::size_t at_ = 0;
    std::span<const RGBQUAD> colours_;
    Bitmap& bitmap_;
    std::vector<uint8_t> line_;
    bool topDown_;
};

} // namespace

std::optional<Bitmap> CreateDIBitmap(
    const DibHeader& header, std::span<const RGBQUAD> colours, std::span<const uint8_t> pixels)
{
    const uint64_t rows = RowsOf(header);
    // Dividing the limit instead of multiplying rows by width cannot overflow. A width of 4096
    // allows at most 2^24 / 4096 = 4096 rows.
    if (!KnownLayout(header) || header.width <= 0 || rows == 0
        || rows > kMaxDeviceBitmapPixels / static_cast<uint64_t>(header.width))
        return std::nullopt;
    Bitmap bitmap;
    bitmap.width = header.width;
    bitmap.height = static_cast<int32_t>(rows);
    bitmap.bitsPerPixel = 32;
    // Zero-filling makes every pixel the runs skip come out black.
    bitmap.bits.assign(static_cast<std::size_t>(rows * static_cast<uint64_t>(header.width) * 4), 0);
    if (header.compression == BI_RLE4 || header.compression == BI_RLE8) {
        RunsIntoBitmap runs(pixels, colours, bitmap, header.height < 0);
        // Deltas are followed. The end reason is not looked at, so a stream that stops early still
        // yields the bitmap as far as it got.
        DecodeRle(runs, header.width, static_cast<int64_t>(rows), header.compression == BI_RLE4, true);
        return bitmap;
    }
    if (!FromRows(header, colours, pixels, bitmap))
        return std::nullopt;
    return bitmap;
}

} // namespace gdi
