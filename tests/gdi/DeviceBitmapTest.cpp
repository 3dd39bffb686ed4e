// Device bitmaps made from device-independent ones: the colours of bit-field pixels, the layouts
// the graphics interface refuses, and run-length pictures larger than the limit.
#include "platform/gdi/DeviceBitmap.h"
#include "platform/gdi/BitFields.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using win::RGB;

// Each case pairs a pixel and three channel masks with the expected colour. A channel narrower
// than eight bits is widened by repeating its top bits below it, and a wider one keeps its top
// eight. For 5-6-5, red 10000 becomes 10000100 (0x84), green 100000 becomes 10000010 (0x82), and
// blue 00011 becomes 00011000 (0x18).
TEST(BitFields, EachChannelIsWidenedWithItsTopBitsRepeatedOrCutToItsTopEight)
{
    struct Case {
        const char* what;
        uint32_t pixel;
        gdi::BitFieldMasks masks;
        win::COLORREF colour;
    };
    const std::vector<Case> cases = {
        { "5-5-5 full", 0x7FFF, gdi::kMasks555, RGB(255, 255, 255) },
        { "5-5-5 ones: 00001 is 00001000 with 00 below", 0x0421, gdi::kMasks555, RGB(8, 8, 8) },
        { "5-5-5 top bit unused", 0x8000, gdi::kMasks555, RGB(0, 0, 0) },
        { "5-6-5: 10000, 100000, 00011", (16u << 11) | (32u << 5) | 3u, { 0xF800, 0x07E0, 0x001F },
            RGB(0x84, 0x82, 0x18) },
        { "1-bit channels", 0x5, { 0x4, 0x2, 0x1 }, RGB(255, 0, 255) },
        { "10-bit channels keep their top eight", (0x3FFu << 20) | (0x200u << 10) | 0x0FFu,
            { 0x3FF00000, 0x000FFC00, 0x000003FF }, RGB(255, 128, 63) },
        { "an empty mask gives 0", 0xFFFFFFFF, { 0xFF0000, 0, 0xFF }, RGB(255, 0, 255) },
        { "8-8-8 red in the low byte", 0x00332211, { 0x0000FF, 0x00FF00, 0xFF0000 }, RGB(0x11, 0x22, 0x33) },
    };
    // The case's text goes out with any failure, so a failing row can be told from the others.
    for (const Case& c : cases)
        EXPECT_EQ(gdi::BitFieldColour(c.pixel, c.masks), c.colour) << c.what;
}

TEST(DeviceBitmap, RefusesLayoutsTheInterfaceDoesNotTakeAndPicturesPastTheLimit)
{
    // The same 64 zero bytes serve as pixels for every header: enough for 2 x 2 at 8 bits, too few
    // for rows 64 pixels wide.
    const std::vector<uint8_t> pixels(64, 0);
    const gdi::RGBQUAD colours[2] = {};
    // The masks are always kMasks888, so only the bit count and compression decide whether a
    // bit-field layout is taken (16 bits is, 24 is not).
    const auto header = [](int bits, uint32_t compression, int32_t width = 2, int32_t height = 2) {
        gdi::DibHeader h;
        h.headerBytes = 40;
        h.width = width;
        h.height = height;
        h.bitsPerPixel = bits;
        h.compression = compression;
        h.masks = gdi::kMasks888;
        return h;
    };
    EXPECT_TRUE(gdi::CreateDIBitmap(header(8, gdi::BI_RLE8), colours, pixels));
    EXPECT_TRUE(gdi::CreateDIBitmap(header(16, gdi::BI_BITFIELDS), colours, pixels));
    // Each of these layouts must give no bitmap; the failure message shows bits, compression and
    // size, since several rows differ only in size.
    for (const gdi::DibHeader& refused : {
             header(4, gdi::BI_RLE8),
             header(8, gdi::BI_RLE4),
             header(24, gdi::BI_BITFIELDS),
             header(2, gdi::BI_RGB),
             header(8, 4), // JPEG
             header(8, gdi::BI_RGB, 0, 2),
             header(8, gdi::BI_RGB, 2, 0),
             header(8, gdi::BI_RGB, 64, 2), // rows past the pixels
             header(8, gdi::BI_RLE8, 4097, 4096), // a few bytes of runs asking for 64 MB
             header(8, gdi::BI_RLE8, 1, INT32_MIN),
         })
        EXPECT_FALSE(gdi::CreateDIBitmap(refused, colours, pixels))
            << refused.bitsPerPixel << " " << refused.compression << " " << refused.width << "x"
            << refused.height;
    // A negative height of the same magnitude is taken where 4097 x 4096 is not. The result holds
    // four bytes for each of kMaxDeviceBitmapPixels pixels, so the test expects that limit to be
    // exactly 4096 x 4096.
    const std::optional<gdi::Bitmap> largest
        = gdi::CreateDIBitmap(header(8, gdi::BI_RLE8, 4096, -4096), colours, pixels);
    ASSERT_TRUE(largest);
    EXPECT_EQ(largest->bits.size(), gdi::kMaxDeviceBitmapPixels * 4);
}

} // namespace
