// A row of pixels under a ternary raster operation, worked out on whole words at once, is what the
// operation gives each pixel's colours one by one: for every operation, with a pattern row or one
// colour, with a source or none, and written over the picture's own row.
#include "imaging/metafile/RasterOperation.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

TEST(RasterOperation, RowsAreThePlainOperationOnEachPixel)
{
    constexpr int kCount = 67;
    std::mt19937 random(67);
    std::vector<uint32_t> pattern(kCount), source(kCount), picture(kCount), out(kCount);
    for (int index = 0; index < 256; ++index)
        for (const bool patterned : { false, true })
            for (const bool withSource : { false, true })
                for (const bool inPlace : { false, true }) {
                    for (int i = 0; i < kCount; ++i) {
                        pattern[size_t(i)] = uint32_t(random());
                        source[size_t(i)] = uint32_t(random());
                        picture[size_t(i)] = uint32_t(random());
                    }
                    const uint32_t solid = uint32_t(random());
                    const std::vector<uint32_t> before = picture;
                    uint32_t* target = inPlace ? picture.data() : out.data();
                    metafile::Rop3Row(uint8_t(index), patterned ? pattern.data() : nullptr, solid,
                        withSource ? source.data() : nullptr, picture.data(), target, kCount);
                    for (size_t i = 0; i < size_t(kCount); ++i) {
                        const uint32_t p = (patterned ? pattern[i] : solid) & 0xFFFFFF;
                        const uint32_t s = withSource ? source[i] & 0xFFFFFF : 0;
                        ASSERT_EQ(
                            target[i] & 0xFFFFFF, metafile::Rop3(uint8_t(index), p, s, before[i] & 0xFFFFFF))
                            << "operation " << index << " pixel " << i;
                    }
                }
}

} // namespace
