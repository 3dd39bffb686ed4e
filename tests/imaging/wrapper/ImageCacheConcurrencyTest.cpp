// Several threads requesting (plainly and turned), reprocessing, removing, resetting and resizing
// one cache at once: every request for a good file gets its picture, also while other threads hold
// theirs and read their pixels, and a picture held keeps its size and first pixel. (Run under the
// sanitizers, this is where a lock missing from an operation shows, and, under ThreadSanitizer, a
// picture changed while another thread reads it.)
#include "imaging/bitmap/PLWinBmp.h"
#include "imaging/wrapper/ImageCacheTestSupport.h"

#include <atomic>
#include <latch>
#include <thread>
#include <vector>

namespace {

using namespace cachetest;

TEST_F(CacheTest, ThreadsRequestResetAndResizeAtOnce)
{
    // The system clock: no request here waits, so nothing sleeps.
    m_Cache.SetClock(MillisecondClock {});
    std::vector<std::string> names;
    for (int i = 0; i < 6; ++i)
        names.push_back(Jpeg("t" + std::to_string(i) + ".jpg", 8 + i, 8));
    std::atomic<int> failures { 0 };
    std::atomic<int> changed { 0 };
    std::atomic<unsigned> pixelsRead { 0 };
    // A picture held, with its size and first pixel when it was handed out.
    struct Held {
        ImageCache::Picture picture;
        PLCoord size;
        uint32_t first;
    };
    const auto firstPixel = [](const ImageCache::Picture& picture) {
        const uint8_t* row = picture->GetBitmap()->GetRow(0);
        return uint32_t { row[0] } | uint32_t { row[1] } << 8 | uint32_t { row[2] } << 16;
    };
    const auto worker = [&](int seed) {
        uint32_t state = static_cast<uint32_t>(seed) * 2654435761u + 1;
        std::vector<Held> held;
        unsigned pixelSum = 0;
        for (int step = 0; step < 150; ++step) {
            state = state * 1664525u + 1013904223u;
            const uint32_t pick = state >> 24;
            const std::string& name = names[pick % names.size()];
            ImageResult result;
            switch (pick % 8) {
            case 0:
                m_Cache.Reset();
                break;
            case 1:
                m_Cache.SetSize(1 + pick % 5, pick % 2 == 0);
                break;
            case 2: {
                ImageAdjustments adjustments;
                adjustments.red = 10;
                m_Cache.Reprocess(name, result, adjustments, false);
                break;
            }
            case 3:
                m_Cache.Remove(name);
                break;
            default: {
                // Every other request asks for the picture turned a quarter.
                std::optional<ImageAdjustments> adjustments;
                if (pick % 2 == 0)
                    adjustments.emplace().quarterTurns = 1;
                ImageCache::Picture picture = m_Cache.GetImage(name, result, false, adjustments);
                if (!picture || result.severity != 0) {
                    ++failures;
                } else {
                    const PLCoord size = picture->GetSize();
                    const uint32_t first = firstPixel(picture);
                    held.push_back({ std::move(picture), size, first });
                }
                // Drawing a picture held reads its pixels outside the cache's lock: no other
                // thread may be changing them meanwhile.
                for (const Held& drawn : held) {
                    const uint32_t first = firstPixel(drawn.picture);
                    pixelSum += first;
                    changed += drawn.picture->GetSize() != drawn.size || first != drawn.first;
                }
                if (held.size() > 3)
                    held.erase(held.begin());
            }
            }
            m_Cache.Contains(name);
        }
        pixelsRead += pixelSum;
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(worker, t);
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(changed.load(), 0);
    ImageResult result;
    m_Cache.SetSize(3, true);
    EXPECT_TRUE(m_Cache.GetImage(names[0], result));
    EXPECT_EQ(m_Cache.GetSlotCount(), 3u);
}

// Two threads ask for one name, one turned a quarter and one plainly, and read the rows of the
// picture each holds: neither's picture turns under it (and, under ThreadSanitizer, no hit writes a
// picture another thread reads).
TEST_F(CacheTest, ThreadsAskingForOneNameTurnedAndPlainlyKeepTheirOwnTurns)
{
    m_Cache.SetClock(MillisecondClock {});
    const std::string name = Jpeg("shared.jpg", 24, 8);
    std::atomic<int> failures { 0 };
    std::atomic<int> turnedUnderfoot { 0 };
    std::atomic<unsigned> pixelsRead { 0 };
    std::latch start(2);
    const auto worker = [&](int quarterTurns) {
        std::optional<ImageAdjustments> adjustments;
        if (quarterTurns != 0)
            adjustments.emplace().quarterTurns = quarterTurns;
        const PLCoord expected = quarterTurns % 2 ? PLCoord(8, 24) : PLCoord(24, 8);
        unsigned pixelSum = 0;
        start.arrive_and_wait();
        // Each thread holds a picture from one request until the next one answers.
        ImageCache::Picture picture;
        for (int step = 0; step < 1000; ++step) {
            ImageResult result;
            ImageCache::Picture next = m_Cache.GetImage(name, result, false, adjustments);
            if (!next || result.severity != 0) {
                ++failures;
                continue;
            }
            picture = std::move(next);
            for (int pass = 0; pass < 3; ++pass) {
                const PLBmp& bitmap = *picture->GetBitmap();
                for (int y = 0; y < bitmap.GetHeight(); ++y)
                    pixelSum += bitmap.GetRow(y)[0];
                turnedUnderfoot += picture->GetSize() != expected;
            }
        }
        pixelsRead += pixelSum;
    };
    std::thread plain(worker, 0);
    std::thread turned(worker, 1);
    plain.join();
    turned.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(turnedUnderfoot.load(), 0);
}

} // namespace
