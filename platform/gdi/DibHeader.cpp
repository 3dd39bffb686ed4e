/*
 * Parses the fixed fields of a packed DIB's information header from little-endian bytes and works
 * out where its colour table and pixels begin.
 */
#include "platform/gdi/DibHeader.h"

#include "platform/win/LittleEndian.h"

namespace gdi {
namespace {

constexpr uint32_t kInfoHeaderBytes = 40;
constexpr uint32_t kMasksBytes = 12;

uint32_t Read32(std::span<const uint8_t> bytes, std::size_t offset)
{
    return static_cast<uint32_t>(win::LoadLittleEndian(bytes.data() + offset, 4));
}

} // namespace

uint64_t DibHeader::ColourEntries() const
{
    if (coloursUsed != 0)
        return coloursUsed;
    // 4 bits per pixel gives 16 entries, and 24 bits gives none.
    return bitsPerPixel <= 8 ? uint64_t { 1 } << bitsPerPixel : 0;
}

uint64_t DibHeader::ColourTableOffset() const
{
    // The 12 mask bytes are added only after a 40-byte header. A longer header holds them within
    // itself.
    return uint64_t { headerBytes }
    + (headerBytes == kInfoHeaderBytes && compression == BI_BITFIELDS ? kMasksBytes : 0);
}

uint64_t DibHeader::PixelsOffset() const
{
    // Each table entry takes 4 bytes. A 40-byte header at 8 bits with coloursUsed 0 puts the
    // pixels at 40 + 4 * 256 = 1064.
    return ColourTableOffset() + 4 * ColourEntries();
}

std::optional<DibHeader> ReadDibHeader(std::span<const uint8_t> packed)
{
    if (packed.size() < kInfoHeaderBytes)
        return std::nullopt;
    DibHeader header;
    header.headerBytes = Read32(packed, 0);
    header.width = static_cast<int32_t>(Read32(packed, 4));
    header.height = static_cast<int32_t>(Read32(packed, 8));
    // The bit count is a 16-bit field at offset 14.
    header.bitsPerPixel = static_cast<int>(win::LoadLittleEndian(packed.data() + 14, 2));
    header.compression = Read32(packed, 16);
    header.coloursUsed = Read32(packed, 32);
    // Every field above lies in the first 40 bytes, which the first check already guarantees. The
    // declared size is checked only afterwards.
    if (header.headerBytes < kInfoHeaderBytes || header.headerBytes > packed.size())
        return std::nullopt;
    if (header.compression == BI_BITFIELDS) {
        // After a 40-byte header, or the first fields of a longer one that carries them.
        if (packed.size() < kInfoHeaderBytes + kMasksBytes)
            return std::nullopt;
        // The masks are read at bytes 40 to 51 whatever the header size.
        header.masks = { Read32(packed, 40), Read32(packed, 44), Read32(packed, 48) };
    }
    return header;
}

} // namespace gdi
