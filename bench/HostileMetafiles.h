// Hostile metafiles of at most 64 KB on a picture of 8,192 x 8,192 pixels, one logical unit a pixel:
// each repeats a record (or a shape) that covers the whole picture as often as the size allows.
// The metafile player's work budget bounds what each can make it do.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace hostile {

using Bytes = std::vector<uint8_t>;

inline constexpr int64_t kSide = 8192;
inline constexpr size_t kMaxFile = 65536;

inline void Put(Bytes& out, std::initializer_list<int64_t> values, int bytes = 4)
{
    for (const int64_t v : values)
        for (int i = 0; i < bytes; ++i)
            out.push_back(static_cast<uint8_t>(uint64_t(v) >> (8 * i)));
}

// An enhanced-metafile record: its type, its size and its 32-bit parameters, then raw bytes.
inline void Record(Bytes& out, uint32_t type, std::initializer_list<int64_t> params, const Bytes& tail = {})
{
    Put(out, { type, 8 + 4 * int64_t(params.size()) + int64_t(tail.size()) });
    Put(out, params);
    out.insert(out.end(), tail.begin(), tail.end());
}

// A Windows-metafile record: its size in words, its function and its 16-bit parameters.
inline void WmfRecord(Bytes& out, int function, std::initializer_list<int64_t> words)
{
    Put(out, { 3 + int64_t(words.size()) });
    Put(out, { function }, 2);
    Put(out, words, 2);
}

// The records repeated after the head until the file would pass 64 KB.
inline Bytes Repeated(const Bytes& head, const Bytes& once, size_t room)
{
    Bytes records = head;
    while (records.size() + once.size() + room <= kMaxFile)
        records.insert(records.end(), once.begin(), once.end());
    return records;
}

// An enhanced metafile of the picture's size (a device of a pixel a millimetre).
inline Bytes Emf(const Bytes& records)
{
    Bytes out;
    Put(out,
        { 1, 88, 0, 0, kSide - 1, kSide - 1, 0, 0, kSide * 100, kSide * 100, 0x464D4520, 0x10000, 0, 0, 16, 0,
            0, 0, 100, 100, 100, 100 });
    out.insert(out.end(), records.begin(), records.end());
    Put(out, { 14, 20, 0, 16, 20 });
    return out;
}

inline Bytes RepeatedEmf(
    const std::function<void(Bytes&)>& once, const std::function<void(Bytes&)>& head = {})
{
    Bytes first;
    if (head)
        head(first);
    Bytes record;
    once(record);
    return Emf(Repeated(first, record, 200));
}

// A placeable Windows metafile of the picture's size at 96 units an inch.
inline Bytes RepeatedWmf(
    const std::function<void(Bytes&)>& once, const std::function<void(Bytes&)>& head = {})
{
    Bytes first;
    if (head)
        head(first);
    Bytes record;
    once(record);
    const Bytes records = Repeated(first, record, 64);
    Bytes out;
    const std::vector<int64_t> placeable { 0xCDD7, 0x9AC6, 0, 0, 0, kSide, kSide, 96, 0, 0 };
    uint16_t sum = 0;
    for (const int64_t v : placeable) {
        Put(out, { v }, 2);
        sum ^= uint16_t(v);
    }
    Put(out, { sum }, 2);
    const int64_t words = 9 + int64_t(records.size()) / 2 + 3;
    Put(out, { 1, 9, 0x300, words & 0xFFFF, words >> 16, 2, int64_t(record.size() / 2), 0, 0 }, 2);
    out.insert(out.end(), records.begin(), records.end());
    Put(out, { 3, 0, 0 }, 2);
    return out;
}

// A packed side x side picture at 24 bits, shades of red.
inline Bytes SquareDib(int64_t side)
{
    Bytes dib;
    const int64_t rowBytes = (side * 3 + 3) / 4 * 4;
    Put(dib, { 40, side, side, 1 | (24 << 16), 0, rowBytes * side, 0, 0, 0, 0 });
    for (int64_t y = 0; y < side; ++y) {
        for (int64_t x = 0; x < side; ++x)
            Put(dib, { 0, (x * 16) & 0xFF, (y * 16 + 128) & 0xFF }, 1);
        dib.resize(dib.size() + size_t(rowBytes - side * 3), 0);
    }
    return dib;
}

constexpr int64_t kOne = 0x3F800000; // 1.0f
constexpr uint32_t kSourceCopy = 0x00CC0020;
constexpr uint32_t kMergeCopy = 0x00C000CA; // brush and source
constexpr uint32_t kNotBrushAndPicture = 0x005F00E9;

// The picture stretched from a side x side source over the whole picture.
inline void StretchDiBits(Bytes& out, int64_t side, uint32_t rop = kSourceCopy)
{
    const Bytes dib = SquareDib(side);
    Record(out, 81,
        { 0, 0, kSide, kSide, 0, 0, 0, 0, side, side, 80, 40, 120, int64_t(dib.size()) - 40, 0, rop, kSide,
            kSide },
        dib);
}

// EMR_STRETCHBLT (or with a blend function, EMR_ALPHABLEND) of a 1 x 1 source over the picture.
inline void OnePixelBlit(Bytes& out, uint32_t type, uint32_t rop)
{
    Record(out, type,
        { 0, 0, kSide, kSide, 0, 0, kSide, kSide, rop, 0, 0, kOne, 0, 0, kOne, 0, 0, 0, 0, 108, 40, 148, 4, 1,
            1 },
        SquareDib(1));
}

// EMR_BITBLT without a source over the picture.
inline void PatBlt(Bytes& out, uint32_t rop)
{
    Record(out, 76,
        { 0, 0, kSide, kSide, 0, 0, kSide, kSide, rop, 0, 0, kOne, 0, 0, kOne, 0, 0, 0, 0, 0, 0, 0, 0 });
}

// A gradient record of two vertices at the picture's corners and the shapes' vertex indices.
inline void Gradient(Bytes& out, int64_t shapes, int64_t mode)
{
    Bytes indices;
    for (int64_t i = 0; i < shapes; ++i)
        Put(indices, { 0, 1 });
    Record(out, 118, { 0, 0, kSide, kSide, 2, shapes, mode, 0, 0, 0xFF00, 0, kSide, kSide, 0xFF000000, 0 },
        indices);
}

inline void SetRop2(Bytes& out, int64_t mode)
{
    Record(out, 20, { mode });
}

inline void Halftone(Bytes& out)
{
    Record(out, 21, { 4 });
}

// The world transform turned by 30 degrees, moved by half the picture across.
inline void Turned(Bytes& out)
{
    Record(out, 35, { 0x3F5DB3D7, 0x3F000000, 0xBF000000, 0x3F5DB3D7, 0x45800000, 0 });
}

inline void HatchedBrush(Bytes& out)
{
    Record(out, 39, { 1, 2, 0xFF, 3 });
    Record(out, 37, { 1 });
}

inline void BlueBrush(Bytes& out)
{
    Record(out, 39, { 1, 0, 0xFF0000, 0 });
    Record(out, 37, { 1 });
}

struct Kind {
    std::string name;
    std::function<Bytes()> file;
};

inline std::vector<Kind> Kinds()
{
    using R = Bytes&;
    return {
        { "emf gradient rectangles", [] { return RepeatedEmf([](R r) { Gradient(r, 1, 0); }); } },
        { "emf one gradient record of rectangles",
            [] {
                Bytes r;
                Gradient(r, 8000, 1);
                return Emf(r);
            } },
        { "emf gradient triangles",
            [] {
                return RepeatedEmf([](R r) {
                    Record(r, 118,
                        { 0, 0, kSide, kSide, 4, 2, 2, 0, 0, 0xFF00, 0, kSide, 0, 0xFF000000, 0, 0, kSide, 0,
                            0xFF00, kSide, kSide, 0xFF00FF00, 0, 0, 1, 2, 1, 2, 3 });
                });
            } },
        { "emf pattern operation blits",
            [] { return RepeatedEmf([](R r) { PatBlt(r, kNotBrushAndPicture); }, BlueBrush); } },
        { "emf hatched pattern operation blits",
            [] { return RepeatedEmf([](R r) { PatBlt(r, kNotBrushAndPicture); }, HatchedBrush); } },
        { "emf hatched brush blits",
            [] { return RepeatedEmf([](R r) { PatBlt(r, 0x00F00021); }, HatchedBrush); } },
        { "emf rectangles", [] { return RepeatedEmf([](R r) {
                                     Record(r, 43, { 0, 0, kSide, kSide });
                                 }); } },
        { "emf rectangles under a mix mode",
            [] {
                return RepeatedEmf(
                    [](R r) {
                        Record(r, 43, { 0, 0, kSide, kSide });
                    },
                    [](R r) { SetRop2(r, 7); });
            } },
        { "emf 1 x 1 stretched", [] { return RepeatedEmf([](R r) { StretchDiBits(r, 1); }); } },
        { "emf 1 x 1 stretched under a mix operation",
            [] { return RepeatedEmf([](R r) { StretchDiBits(r, 1, 0x00660046); }); } },
        { "emf 1 x 1 under a source operation",
            [] { return RepeatedEmf([](R r) { OnePixelBlit(r, 77, kMergeCopy); }, BlueBrush); } },
        { "emf 1 x 1 under a source operation, turned",
            [] {
                return RepeatedEmf([](R r) { OnePixelBlit(r, 77, kMergeCopy); },
                    [](R r) {
                        BlueBrush(r);
                        Turned(r);
                    });
            } },
        { "emf 1 x 1 stretched, turned",
            [] { return RepeatedEmf([](R r) { StretchDiBits(r, 1); }, Turned); } },
        { "emf 1 x 1 blended at half",
            [] { return RepeatedEmf([](R r) { OnePixelBlit(r, 114, 0x00800000); }); } },
        { "emf 16 x 16 stretched smoothly",
            [] { return RepeatedEmf([](R r) { StretchDiBits(r, 16); }, Halftone); } },
        { "emf 16 x 16 stretched smoothly, turned",
            [] {
                return RepeatedEmf([](R r) { StretchDiBits(r, 16); },
                    [](R r) {
                        Halftone(r);
                        Turned(r);
                    });
            } },
        { "emf text over a filled rectangle",
            [] {
                return RepeatedEmf([](R r) {
                    Record(r, 84,
                        { 0, 0, kSide, kSide, 1, kOne, kOne, 10, 10, 1, 76, 2, 0, 0, kSide, kSide, 80,
                            0x41 });
                });
            } },
        { "emf lines as wide as the picture",
            [] {
                return RepeatedEmf(
                    [](R r) {
                        Record(r, 54, { 0, kSide / 2 });
                        Record(r, 54, { kSide, kSide / 2 });
                    },
                    [](R r) {
                        Record(r, 38, { 1, 0, 16384, 0, 0xFF });
                        Record(r, 37, { 1 });
                        Record(r, 27, { kSide, kSide / 2 });
                    });
            } },
        { "wmf pattern operation blits",
            [] {
                return RepeatedWmf(
                    [](R r) {
                        WmfRecord(r, 0x061D, { 0x00E9, 0x005F, kSide, kSide, 0, 0 });
                    },
                    [](R r) {
                        WmfRecord(r, 0x02FC, { 0, 0, 0xFF, 0 });
                        WmfRecord(r, 0x012D, { 0 });
                    });
            } },
        { "wmf rectangles",
            [] { return RepeatedWmf([](R r) {
                     WmfRecord(r, 0x041B, { kSide, kSide, 0, 0 });
                 }); } },
    };
}

} // namespace hostile
