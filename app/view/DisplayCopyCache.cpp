/*
 * Keeps display copies in a vector searched linearly. Each entry is tagged with a weak reference
 * to its picture, the picture's address and change count, the part with its turns normalized, and
 * a use stamp from clock_. Get first drops stale entries, then returns a match or makes a new
 * copy. Before making one, it drops the picture's other part copies and, if the copy fits the
 * budget, the least recently used entries; it reuses a dropped bitmap of the right size that no
 * caller still holds. A copy over the budget is returned but never kept.
 */
#include "app/view/DisplayCopyCache.h"

#include "imaging/io/PLTextException.h"
#include "platform/win/IntArithmetic.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <numeric>

namespace {

bool InsideDrawing(const DisplayPart& drawing)
{
    const win::RECT& part = drawing.part;
    return part.left >= 0 && part.top >= 0 && part.left < part.right && part.top < part.bottom
        && part.right <= std::abs(int64_t { drawing.extent.cx })
        && part.bottom <= std::abs(int64_t { drawing.extent.cy });
}

bool IsWhole(const DisplayPart& drawing)
{
    // The absolute value of INT_MIN does not fit an int, so it is clamped rather than wrapped.
    return drawing.part
        == win::RECT { 0, 0, win::SaturateToInt32(std::abs(int64_t { drawing.extent.cx })),
               win::SaturateToInt32(std::abs(int64_t { drawing.extent.cy })) };
}

// Keeps the copy as the spare when it has the part's size and nobody else holds it.
void KeepIfSpare(std::shared_ptr<PLWinBmp>& copy, const win::RECT& part, std::shared_ptr<PLWinBmp>& spare)
{
    // A use count of one means only this entry holds the bitmap, so no caller still painting with
    // it sees its pixels overwritten.
    if (copy.use_count() == 1 && copy->GetWidth() == part.right - part.left
        && copy->GetHeight() == part.bottom - part.top)
        spare = std::move(copy);
}

} // namespace

// With a capacity of zero, MakeRoom's size test would always hold and empty the cache before every
// insert.
DisplayCopyCache::DisplayCopyCache(std::size_t capacity)
    : capacity_(std::max<std::size_t>(capacity, 1))
{
}

int64_t DisplayCopyCache::KeptPixels() const
{
    return std::accumulate(entries_.begin(), entries_.end(), int64_t { 0 },
        [](int64_t sum, const Entry& entry) { return sum + PartPixels(entry.part.part); });
}

void DisplayCopyCache::DropStale()
{
    std::erase_if(entries_, [](const Entry& entry) {
        const auto picture = entry.picture.lock();
        // Run before each lookup, so a copy of a released or changed picture is never handed out.
        return !picture || picture.get() != entry.address || picture->GetChangeCount() != entry.changeCount;
    });
}

std::shared_ptr<PLWinBmp> DisplayCopyCache::DropParts(
    const Pellimar::DeviceIndepBitmap* picture, const win::RECT& part)
{
    std::shared_ptr<PLWinBmp> spare;
    std::erase_if(entries_, [&](Entry& entry) {
        // Whole drawings of the picture stay; only its part copies go, leaving at most one part
        // per picture once the new one is kept.
        if (entry.address != picture || IsWhole(entry.part))
            return false;
        KeepIfSpare(entry.copy, part, spare);
        return true;
    });
    return spare;
}

std::shared_ptr<PLWinBmp> DisplayCopyCache::MakeRoom(const win::RECT& part, int64_t budget)
{
    std::shared_ptr<PLWinBmp> spare;
    int64_t kept = KeptPixels();
    // Both tests must clear. For example, with a budget of 3,200,000, 3,000,000 kept and a
    // 400,000-pixel part, the oldest entries go until at most 2,800,000 remain and fewer than
    // capacity_ entries are left.
    while (!entries_.empty() && (entries_.size() >= capacity_ || kept + PartPixels(part) > budget)) {
        const auto oldest = std::min_element(entries_.begin(), entries_.end(),
            [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
        kept -= PartPixels(oldest->part.part);
        KeepIfSpare(oldest->copy, part, spare);
        entries_.erase(oldest);
    }
    return spare;
}

std::shared_ptr<const PLWinBmp> DisplayCopyCache::Get(
    const std::shared_ptr<Pellimar::DeviceIndepBitmap>& picture, const DisplayPart& wanted, int64_t viewArea)
{
    if (!picture || !picture->GetBitmap() || !InsideDrawing(wanted))
        return nullptr;
    DisplayPart part = wanted;
    // Normalized so that the lookup compares one form of each turn.
    part.quarterTurns = win::NormalQuarterTurns(wanted.quarterTurns);
    DropStale();
    ++clock_;
    const auto found = std::find_if(entries_.begin(), entries_.end(),
        [&](const Entry& entry) { return entry.address == picture.get() && entry.part == part; });
    if (found != entries_.end()) {
        found->lastUse = clock_;
        return found->copy;
    }
    const PLBmp& source = *picture->GetBitmap();
    // A negative view area counts as zero, so the budget is zero and nothing is kept; saturation
    // stops a huge view area from overflowing.
    const int64_t budget = win::SaturatingMultiply(kKeptViewAreas, std::max<int64_t>(viewArea, 0));
    const bool kept = PartPixels(part.part) <= budget;
    // The bitmap of the picture's dropped part is preferred over MakeRoom's. MakeRoom runs only
    // for a copy that will be kept, so an oversized copy evicts nothing but the picture's other
    // parts.
    std::shared_ptr<PLWinBmp> copy = IsWhole(part) ? nullptr : DropParts(picture.get(), part.part);
    if (kept) {
        std::shared_ptr<PLWinBmp> spare = MakeRoom(part.part, budget);
        if (!copy)
            copy = std::move(spare);
    }
    try {
        if (copy) {
            // A reused bitmap may come from another picture, so its resolution is set before its
            // pixels are written.
            copy->SetResolution(source.GetResolution());
            FillDisplayPart(source, part, *copy);
        } else {
            copy = MakeDisplayPart(source, part);
        }
    } catch (const PLTextException&) {
        return nullptr; // no memory for the copy: the picture is left out of this drawing
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    ++copiesMade_;
    if (kept)
        entries_.push_back({ picture, picture.get(), picture->GetChangeCount(), part, copy, clock_ });
    return copy;
}

std::shared_ptr<const PLWinBmp> DisplayCopyCache::GetWhole(
    const std::shared_ptr<Pellimar::DeviceIndepBitmap>& picture, int quarterTurns, int64_t width,
    int64_t height, int64_t viewArea)
{
    if (!picture || !picture->GetBitmap())
        return nullptr;
    const win::SIZE size = DisplayCopySize(*picture->GetBitmap(), quarterTurns, width, height);
    // A whole part skips DropParts, so the picture's part copies survive alongside its whole
    // drawing.
    return Get(picture, { quarterTurns, size, { 0, 0, size.cx, size.cy } }, viewArea);
}
