// The display copies kept between repaints, so that a repaint copies a prepared part of a picture
// one to one instead of turning and stretching the full photograph every time. A copy is kept
// under the picture, its change count and the part of its drawing it holds; a picture that changes
// in place (a trim, a crop, a reprocess, a new file in the same cache slot) gets a new copy. The
// copies kept hold at most a few view areas of pixels together, whatever the zoom has been.
#pragma once

#include "app/view/DisplayCopy.h"
#include "imaging/bitmap/PLWinBmp.h"
#include "imaging/wrapper/DeviceIndepBitmap.h"
#include "platform/win/Types.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class DisplayCopyCache {
public:
    static constexpr std::size_t kDefaultCapacity = 16;
    // The copies kept hold at most this many view areas of pixels together.
    static constexpr int64_t kKeptViewAreas = 4;
    explicit DisplayCopyCache(std::size_t capacity = kDefaultCapacity);

    // The copy of the part of the picture's drawing (see DisplayPart), kept while the copies kept
    // stay within kKeptViewAreas view areas of viewArea pixels each (the older ones make room);
    // a larger one is made for its caller alone. Null for a picture without pixels, a part without
    // pixels or outside the drawing, or when there is no memory for the copy.
    std::shared_ptr<const PLWinBmp> Get(const std::shared_ptr<Pellimar::DeviceIndepBitmap>& picture,
        const DisplayPart& part, int64_t viewArea);
    // The whole drawing of the picture turned clockwise by the quarter turns and reduced by nearest
    // pixel to width x height (either sign; a side larger than the turned picture keeps the picture's
    // side, so that no such copy is ever larger than the picture), for a device that stretches it.
    std::shared_ptr<const PLWinBmp> GetWhole(const std::shared_ptr<Pellimar::DeviceIndepBitmap>& picture,
        int quarterTurns, int64_t width, int64_t height, int64_t viewArea);

    std::size_t Size() const { return entries_.size(); }
    // The pixels of all copies kept.
    int64_t KeptPixels() const;
    // How many copies have been made so far.
    uint64_t CopiesMade() const { return copiesMade_; }
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        std::weak_ptr<Pellimar::DeviceIndepBitmap> picture;
        const Pellimar::DeviceIndepBitmap* address = nullptr;
        uint64_t changeCount = 0;
        DisplayPart part;
        std::shared_ptr<PLWinBmp> copy;
        uint64_t lastUse = 0;
    };
    // Drops the copies of pictures that are gone or have changed since.
    void DropStale();
    // The next two drop copies to make way for a copy of the part, and hand back one they dropped
    // that has the part's size and that nobody else holds, for the new copy's pixels: scrolling at
    // a high zoom then writes each repaint's pixels over the memory of the last, which the
    // processor's cache still holds, instead of having fresh pages mapped and cleared for them.
    // The copies of parts of the picture's drawing (not of a whole drawing): a picture keeps one
    // part, the one shown last, since another repaint shows another part.
    std::shared_ptr<PLWinBmp> DropParts(const Pellimar::DeviceIndepBitmap* picture, const win::RECT& part);
    // The least recently used copies, until a copy of the part fits the budget.
    std::shared_ptr<PLWinBmp> MakeRoom(const win::RECT& part, int64_t budget);

    std::size_t capacity_;
    std::vector<Entry> entries_;
    uint64_t clock_ = 0;
    uint64_t copiesMade_ = 0;
};
