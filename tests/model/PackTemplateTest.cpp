// The pack template file: the columns each version carries, the end markers, names the catalogue
// lacks, the pack cap, blank lines, write-then-read and the template that ships beside the
// program. Rows are built by a small writer from the tables below, which follow the file's
// documented layout and are independent of the reader's own field tables.
#include "PackTestSupport.h"
#include "model/PackTemplateFile.h"
#include "model/ProductCatalogFile.h"
#include "win/AllocationProbe.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace packtest;

// The header line each test puts before its rows. "Pack Template" alone, bare or quoted, also
// passes as the first line, while "Pack template" with a lowercase t is refused (see
// RefusedFilesKeepThePacks).
const std::string templateStart = "Pack Template,MountType,ServiceType,Description\r\n";

// The optional columns a row of a version carries.
struct VersionColumns {
    // Written as the first field of every row, and the key ColumnsAt matches by content.
    const char* version;
    // Whether a MountType field follows the version; mountType and serviceType decide whether the
    // reader takes the collection's types from the row or uses 1 and 2.
    bool mountType;
    bool serviceType;
    // Only 2.452 carries this extra integer after the service type; RowWriter fills it with "77".
    bool droppedInteger;
    int flags; // how many of the six flags, in column order
    // Product slots per row: 8 up to 2.0452, 10 from 2.0521 on.
    int slots;
    bool mono;
    bool mounted;
    // Only 1.85 carries this extra flag after each slot; it is written as "1".
    bool droppedFlag;
};

// Rows run in ascending version order, and each changes at least one column from the row before.
// For example, 2.0521 raises the slots from 8 to 10, and 2.03 adds the first flag.
constexpr VersionColumns versions[] = {
    { "1", false, false, false, 0, 8, false, false, false },
    { "1.5", false, false, false, 0, 8, true, false, false },
    { "1.85", false, false, false, 0, 8, true, false, true },
    { "2.029", false, false, false, 0, 8, true, false, false },
    { "2.02905", true, false, false, 0, 8, true, true, false },
    { "2.0291", true, false, false, 0, 8, true, true, false },
    { "2.0299", true, true, false, 0, 8, true, true, false },
    { "2.03", true, true, false, 1, 8, true, true, false },
    { "2.04", true, true, false, 2, 8, true, true, false },
    { "2.045", true, true, false, 2, 8, true, true, false },
    { "2.0452", true, true, false, 3, 8, true, true, false },
    { "2.0521", true, true, false, 3, 10, true, true, false },
    { "2.0541", true, true, false, 4, 10, true, true, false },
    { "2.0543", true, true, false, 5, 10, true, true, false },
    { "2.412", true, true, false, 6, 10, true, true, false },
    { "2.452", true, true, true, 6, 10, true, true, false },
    { "2.453", true, true, false, 6, 10, true, true, false },
};

// Does a linear search; an unknown version throws so that a mistyped case fails at once rather
// than writing a row of the wrong shape.
const VersionColumns& ColumnsAt(std::string_view version)
{
    for (const VersionColumns& columns : versions)
        if (columns.version == version)
            return columns;
    throw std::invalid_argument("no columns for version " + std::string(version));
}
// Initialised after versions in the same file, so the lookup finds the 2.453 row.
const VersionColumns& latest = ColumnsAt("2.453");

// The values written for NoPrintForm, NoPrintWeb, NoPandP, AddOn, NoQtyDiscount, ImageMixin.
const bool writtenFlags[6] = { true, false, true, true, true, true };

// One product slot as a row writes it; mono and mounted are only written when the version carries
// their columns.
struct Slot {
    std::string name;
    uint32_t quantity;
    bool mono;
    bool mounted;
};

// Builds rows in text_, one field at a time. Row empties text_, so one writer can produce several
// rows in a row.
class RowWriter {
public:
    // Keeps a reference, so the columns must outlive the writer; entries of versions do.
    explicit RowWriter(const VersionColumns& columns)
        : columns_(columns)
    {
    }
    RowWriter& Field(const std::string& text)
    {
        // An empty text_ marks the row's first field, which takes no leading comma; every field is
        // put between quotes.
        text_ += (text_.empty() ? "\"" : ",\"") + text + "\"";
        return *this;
    }
    RowWriter& Flag(bool flag) { return Field(flag ? "1" : "0"); }
    // Writes the fields in the file's order: version, the optional types and integer, long and
    // short description, price, flags, then every slot.
    std::string Row(const std::string& description, uint32_t mountType, int32_t serviceType,
        const std::vector<Slot>& slots, const std::string& shortDescription = "")
    {
        Field(columns_.version);
        if (columns_.mountType)
            Field(std::to_string(mountType));
        if (columns_.serviceType)
            Field(std::to_string(serviceType));
        if (columns_.droppedInteger)
            Field("77");
        // An empty short description becomes "short " plus the long one; the first test checks
        // "short first".
        Field(description).Field(shortDescription.empty() ? "short " + description : shortDescription);
        // The reader turns this fixed price into an amount of 1234.
        Field("12.34");
        // Writes only the first columns_.flags values, so a version with 3 flags writes true,
        // false, true.
        for (int flag = 0; flag < columns_.flags; ++flag)
            Flag(writtenFlags[flag]);
        for (int slot = 0; slot < columns_.slots; ++slot) {
            // Slots past the given list are padded. For example, at 2.453 a row given one slot
            // writes nine more with an empty name, quantity 0 and false flags.
            const Slot filled
                = slot < static_cast<int>(slots.size()) ? slots[slot] : Slot { "", 0, false, false };
            Field(filled.name).Field(std::to_string(filled.quantity));
            if (columns_.mono)
                Flag(filled.mono);
            if (columns_.mounted)
                Flag(filled.mounted);
            if (columns_.droppedFlag)
                Flag(true);
        }
        // Ends the row and clears the buffer before the next Row call appends to it.
        std::string row = text_ + "\r\n";
        text_.clear();
        return row;
    }

private:
    const VersionColumns& columns_;
    std::string text_;
};

// Gives a pack entry with both flags false, for comparing what was written with what is read back.
PackProduct Entry(uint32_t product, uint32_t quantity)
{
    return { product, quantity, false, false };
}

// Feeds the text through a string stream, so the tests need no files.
PackTemplateStatus Read(const std::string& file, PacksCollection& packs)
{
    std::istringstream in(file);
    return ReadPackTemplate(in, packs);
}

class PackTemplate : public PackFixture { };

TEST_F(PackTemplate, EachVersionReadsTheColumnsItCarries)
{
    for (const VersionColumns& columns : versions) {
        SCOPED_TRACE(columns.version);
        // Every slot is filled: the mounted product first, then 7x5 prints in mono, unmounted.
        std::vector<Slot> slots { { "M10x8", 1, true, false } };
        for (int slot = 1; slot < columns.slots; ++slot)
            slots.push_back({ "7x5", static_cast<uint32_t>(slot + 1), true, false });
        RowWriter writer(columns);
        const std::string file = templateStart + writer.Row("first", 2, 0, slots)
            + writer.Row("second", 2, 0, { { "7x5", 5, false, true } });
        PacksCollection packs;
        // The collection's types are set to values no row writes. The checks below thereby show
        // the reader replacing them: with 2 and 0 from the columns, or with 1 and 2 when the
        // columns are absent.
        packs.SetMountType(7);
        packs.SetServiceType(1);
        ASSERT_EQ(Read(file, packs), PackTemplateStatus::read);
        ASSERT_EQ(packs.GetPackCount(), 2u);
        // The version of the last row read is kept as a number, so "2.02905" becomes 2.02905.
        EXPECT_EQ(SavedDataVersion, std::strtod(columns.version, nullptr));
        EXPECT_EQ(packs.GetMountType(), columns.mountType ? 2u : 1u);
        EXPECT_EQ(packs.GetServiceType(), columns.serviceType ? 0 : 2);

        const PackDetails& first = *packs.GetPack(0);
        EXPECT_EQ(first.GetLongDescription(), "first");
        EXPECT_EQ(first.GetShortDescription(), "short first");
        EXPECT_EQ(first.GetPrice().GetAmount(), 1234);
        const bool flags[6] = { first.GetNoPrintForm(), first.GetNoPrintWeb(), first.GetNoPandP(),
            first.GetAddOn(), first.GetNoQtyDiscount(), first.GetImageMixin() };
        for (int flag = 0; flag < 6; ++flag) {
            // A flag with a column reads as written, and one without reads false. The one
            // exception is the web flag: at 2.03 (one flag) it copies the form flag and reads
            // true, and at 2.029 (none) both read false.
            bool expected = flag < columns.flags && writtenFlags[flag];
            if (flag == 1 && columns.flags < 2) // without its column, the web flag follows the form flag
                expected = columns.flags >= 1 && writtenFlags[0];
            EXPECT_EQ(flags[flag], expected) << "flag " << flag;
        }
        const auto& entries = first.GetProducts();
        // Every slot was filled, so each one yields an entry.
        ASSERT_EQ(entries.size(), static_cast<std::size_t>(columns.slots));
        // The mounted product's MT reads as written (false) when its column exists; without the
        // column it comes out true.
        EXPECT_EQ(Dump(entries[0]), Dump(PackProduct { mounted, 1, columns.mono, !columns.mounted }))
            << "without its column, MT follows the product's mounts";
        // The last slot holds 7x5 with quantity equal to its position plus one, which is the slot
        // count.
        EXPECT_EQ(Dump(entries.back()),
            Dump(PackProduct { portrait, static_cast<uint32_t>(columns.slots), columns.mono, false }));

        // The second row starts where the first ended.
        const PackDetails& second = *packs.GetPack(1);
        EXPECT_EQ(second.GetLongDescription(), "second");
        // The padding slots, with empty names, yield no entries, leaving only the one filled slot.
        ASSERT_EQ(second.GetProducts().size(), 1u);
        EXPECT_EQ(second.GetProducts()[0].quantity, 5u);
    }
}

TEST_F(PackTemplate, NamesAndUnmountedMarkers)
{
    // EImage resolves to saEImage at 2.04 and to eImage at 2.045. Lowercase "keyring" finds no
    // product, yet its slot stays. A short description with the marker clears MT at 2.029 and at
    // 2.02905, even after MT is read from its column, but not at 2.0291.
    const struct {
        const char* version;
        const char* shortDescription;
        const char* name;
        uint32_t product;
        bool mounted;
    } cases[] = {
        // MT is read (written as 1) from version 2.0291 on.
        { "2.04", "pack", "EImage", saEImage, true }, { "2.045", "pack", "EImage", eImage, true },
        { "2.453", "pack", "Keyring", keyring, true },
        { "2.453", "pack", "keyring", PackProduct::unknownProduct, true },
        { "2.453", "pack", "Nothing", PackProduct::unknownProduct, true },
        { "2.029", "pack", "Nothing", PackProduct::unknownProduct, false },
        { "2.029", "pack", "M10x8", mounted, true }, { "2.029", "a NoMount pack", "M10x8", mounted, false },
        { "2.0291", "a nomount pack", "M10x8", mounted, true }, // MT read: "1"
        { "2.02905", "a nomount pack", "M10x8", mounted, false }, // MT read, then cleared
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.version) + " " + c.name + " in " + c.shortDescription);
        const std::string row = RowWriter(ColumnsAt(c.version))
                                    .Row("pack", 1, 2, { { c.name, 1, false, true } }, c.shortDescription);
        PacksCollection packs;
        ASSERT_EQ(Read(templateStart + row, packs), PackTemplateStatus::read);
        ASSERT_EQ(packs.GetPackCount(), 1u);
        ASSERT_EQ(packs.GetPack(0)->GetProducts().size(), 1u) << "a slot naming an unknown product stays";
        const PackProduct& entry = packs.GetPack(0)->GetProducts()[0];
        EXPECT_EQ(entry.product, c.product);
        EXPECT_EQ(entry.MT, c.mounted);
    }
    EXPECT_EQ(GlobalProductCatalog().GetCount(), 13u) << "lookups add nothing to the catalogue";
}

TEST_F(PackTemplate, EndMarkersStopTheListCaseSensitively)
{
    RowWriter writer(latest);
    const std::string row = writer.Row("pack", 0, 1, { { "7x5", 1, false, false } });
    // "{EndPacks}" and a quoted "{EndReorderPacks}" first field both end the list, so the rows
    // after them are ignored. "{endpacks}" joined to a row's fields after its version is no
    // marker: it reads as that row's version and adds a second pack.
    const struct {
        std::string file;
        std::size_t packs;
    } cases[] = {
        { templateStart + row + "{EndPacks}\r\n" + row, 1 },
        { templateStart + row + "\"{EndReorderPacks}\",x\r\n" + row, 1 },
        // Read as the version of a row, which stays that of the row before.
        { templateStart + row + "{endpacks}" + row.substr(row.find(',')), 2 },
        { templateStart + "{EndPacks}\r\n" + row, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        PacksCollection packs;
        packs.SetMountType(9);
        packs.SetServiceType(-4);
        // The pack added beforehand is gone in every case, even when no row is read. The types,
        // though, only stay when no row is read.
        packs.AddPack(MakePack("old", 100, {}));
        ASSERT_EQ(Read(c.file, packs), PackTemplateStatus::read);
        EXPECT_EQ(packs.GetPackCount(), c.packs);
        EXPECT_EQ(packs.GetMountType(), c.packs == 0 ? 9u : 0u) << "rows set the types; no row, no change";
        EXPECT_EQ(packs.GetServiceType(), c.packs == 0 ? -4 : 1);
    }
}

TEST_F(PackTemplate, KeepsThirtyThreePacksAndTheLastRowDecides)
{
    RowWriter writer(latest);
    std::string file = templateStart;
    // 39 rows of 2.453 and a 40th of 2.03. The packs stop at 33 (indices 0 to 32), but the ignored
    // last row still sets the types to 5 and 1 and the saved version to 2.03.
    for (int row = 0; row < 39; ++row)
        file += writer.Row("pack " + std::to_string(row), 0, 0, {});
    file += RowWriter(ColumnsAt("2.03")).Row("last", 5, 1, {});
    PacksCollection packs;
    ASSERT_EQ(Read(file, packs), PackTemplateStatus::read);
    ASSERT_EQ(packs.GetPackCount(), 33u);
    EXPECT_EQ(packs.GetPack(32)->GetLongDescription(), "pack 32");
    EXPECT_EQ(packs.GetMountType(), 5u);
    EXPECT_EQ(packs.GetServiceType(), 1);
    EXPECT_EQ(SavedDataVersion, 2.03);
}

TEST_F(PackTemplate, PacksBeyondTheCapAreNotHeldWhileReading)
{
    RowWriter writer(latest);
    std::string file = templateStart;
    // Keeping 2000 packs would need a list of at least 2000 pointers, some 16000 bytes, far above
    // the 4096 bytes the probe allows.
    for (int row = 0; row < 2000; ++row)
        file += writer.Row("p", 0, 0, {});
    std::istringstream in(file);
    PacksCollection packs;
    AllocationProbe probe;
    ReadPackTemplate(in, packs);
    EXPECT_EQ(packs.GetPackCount(), 33u);
    EXPECT_LT(probe.Largest(), 4096u) << "the pack list grew beyond the packs it keeps";
}

TEST_F(PackTemplate, BlankLinesAddNothingAndChangeNothing)
{
    RowWriter writer(latest);
    const std::string first = writer.Row("first", 2, 1, { { "7x5", 1, false, false } });
    const std::string second = writer.Row("second", 2, 1, {});
    // Each blank variant follows both rows, so a blank line is also the file's last line. The last
    // variant has an empty version; it must neither set the saved version to 2.0 nor touch the
    // types.
    const std::string blankLines[] = { "\r\n", "\n", ",,,\r\n", "   \r\n", "\"\",\"2.0\",x\r\n" };
    for (const std::string& blank : blankLines) {
        SCOPED_TRACE(testing::PrintToString(blank));
        PacksCollection packs;
        ASSERT_EQ(Read(templateStart + first + blank + second + blank, packs), PackTemplateStatus::read);
        ASSERT_EQ(packs.GetPackCount(), 2u) << "no phantom pack";
        EXPECT_EQ(packs.GetPack(1)->GetLongDescription(), "second");
        EXPECT_EQ(packs.GetMountType(), 2u);
        EXPECT_EQ(packs.GetServiceType(), 1);
        EXPECT_EQ(SavedDataVersion, 2.453);
    }
}

TEST_F(PackTemplate, FirstLineWithoutColumnNamesAndLastRowWithoutLineEnd)
{
    RowWriter writer(latest);
    std::string row = writer.Row("only", 1, 2, { { "G10x8", 3, false, false } });
    // Drops the row's CRLF, so the file ends in the middle of its last line.
    row.resize(row.size() - 2);
    for (const std::string& start :
        { std::string("Pack Template\r\n"), std::string("\"Pack Template\"\n") }) {
        PacksCollection packs;
        ASSERT_EQ(Read(start + row, packs), PackTemplateStatus::read);
        ASSERT_EQ(packs.GetPackCount(), 1u) << "the first row is not taken for column names";
        EXPECT_EQ(packs.GetPack(0)->GetLongDescription(), "only");
        // Passes only if the row's slot, which is the end of the unterminated line, was read.
        EXPECT_TRUE(packs.PackHasGroupProduct(0));
    }
}

TEST_F(PackTemplate, WrittenTemplateReadsBack)
{
    PacksCollection packs;
    packs.SetMountType(2);
    packs.SetServiceType(1);
    // A description holding quotes and a comma checks the quoting on write and its undoing on
    // read.
    packs.AddPack(MakePack("Pack \"A\", with a comma", 123456789,
        { { mounted, 2, true, true }, { portrait, 4, false, false } }));
    // A negative amount of -150 is written as "-1.50".
    auto flagged = MakePack("flags", -150, { { keyring, 1, false, false } });
    flagged->SetNoPrintForm(true);
    flagged->SetNoPandP(true);
    flagged->SetImageMixin(true);
    packs.AddPack(flagged);
    packs.AddPack(MakePack("empty", 0, {}));
    std::ostringstream out;
    packs.WriteCsv(out);
    const std::string written = out.str();
    EXPECT_EQ(written.substr(0, 44), "Pack Template,MountType,ServiceType,Descript");
    // The flags read 1,0,1,0,0,1 for the three set above, and the empty slots are written as bare
    // commas without quotes.
    EXPECT_NE(written.find(
                  "\"2.453\",\"2\",\"1\",\"flags\",\"flags\",\"-1.50\",\"1\",\"0\",\"1\",\"0\",\"0\",\"1\","
                  "\"2Keyring\",\"1\",\"0\",\"0\",,,,"),
        std::string::npos);

    PacksCollection again;
    ASSERT_EQ(Read(written, again), PackTemplateStatus::read);
    EXPECT_EQ(Dump(again), Dump(packs));
    std::ostringstream rewritten;
    again.WriteCsv(rewritten);
    // Writing the read-back packs again gives the same bytes as the first write.
    EXPECT_EQ(rewritten.str(), written);

    // Further fields after a row's last slot (a spreadsheet's trailing comma, a stray column)
    // belong to no pack: every row still reads the same.
    for (const std::string extra : { ",", ",\"x\"", ",\"x\",\"y\"" }) {
        SCOPED_TRACE(extra);
        // Keeps the header line untouched; the loop then appends the extra text to each following
        // CRLF-ended line.
        std::string widened = written.substr(0, written.find("\r\n") + 2);
        for (std::size_t at = widened.size(), end; (end = written.find("\r\n", at)) != std::string::npos;
             at = end + 2)
            widened += written.substr(at, end - at) + extra + "\r\n";
        PacksCollection read;
        ASSERT_EQ(Read(widened, read), PackTemplateStatus::read);
        EXPECT_EQ(Dump(read), Dump(packs));
    }
}

// An entry whose product the catalogue lacks has no name to write: its slot is written without
// one, and reading skips it.
TEST_F(PackTemplate, UnknownProductsAreWrittenWithoutAName)
{
    PacksCollection packs;
    packs.AddPack(MakePack("p", 100, { Entry(PackProduct::unknownProduct, 2), Entry(portrait, 1) }));
    std::ostringstream out;
    packs.WriteCsv(out);
    // The unknown product's slot keeps its quantity of 2 and false flags, and only its name is
    // empty.
    EXPECT_NE(out.str().find(",\"\",\"2\",\"0\",\"0\",\"7x5\",\"1\","), std::string::npos) << out.str();
    PacksCollection again;
    ASSERT_EQ(Read(out.str(), again), PackTemplateStatus::read);
    ASSERT_EQ(again.GetPackCount(), 1u);
    // A slot without a name is skipped on reading, unlike a named but unknown one, which
    // NamesAndUnmountedMarkers shows is kept.
    EXPECT_EQ(Dump(*again.GetPack(0)), Dump(*MakePack("p", 100, { Entry(portrait, 1) })));
}

TEST_F(PackTemplate, RefusedFilesKeepThePacks)
{
    PacksCollection packs;
    packs.AddPack(MakePack("kept", 100, {}));
    // A lowercase header and an empty file are both refused before any pack is changed; a missing
    // folder gives cannotOpen instead.
    EXPECT_EQ(Read("Pack template,x\r\n", packs), PackTemplateStatus::notATemplate);
    EXPECT_EQ(Read("", packs), PackTemplateStatus::notATemplate);
    EXPECT_EQ(ReadPackTemplateFile(ORVANEL_TEST_DATA "/no such folder/Packs.csv", packs),
        PackTemplateStatus::cannotOpen);
    ASSERT_EQ(packs.GetPackCount(), 1u);
    EXPECT_EQ(packs.GetPack(0)->GetLongDescription(), "kept");
}

// The template that ships beside the program names products of the shipped catalogue.
TEST(ShippedPackTemplate, EveryProductResolves)
{
    // The template's names are looked up in the global catalogue, so that catalogue is loaded from
    // the shipped file first.
    ResetGlobalProductCatalog();
    ASSERT_EQ(
        ReadProductCatalogFile(ORVANEL_TEST_DATA "/../../data/ProductCatalog.csv", GlobalProductCatalog()),
        CatalogFileStatus::read);
    PacksCollection packs;
    ASSERT_EQ(
        ReadPackTemplateFile(ORVANEL_TEST_DATA "/../../data/Packs.csv", packs), PackTemplateStatus::read);
    int groupPacks = 0;
    int notDrawn = 0;
    int mountedEntries = 0;
    for (std::size_t i = 0; i < packs.GetPackCount(); ++i) {
        const PackDetails& pack = *packs.GetPack(i);
        SCOPED_TRACE(pack.GetLongDescription());
        EXPECT_GT(pack.GetPrice().GetAmount(), 0);
        EXPECT_FALSE(pack.GetProducts().empty());
        for (const PackProduct& entry : pack.GetProducts()) {
            EXPECT_TRUE(GlobalProductCatalog().FindProduct(entry.product)) << entry.product;
            // Counts entries marked MT whose product has mounts; at least one is expected below.
            mountedEntries += entry.MT && GlobalProductCatalog().FindProduct(entry.product)->GetMounts() != 0;
        }
        groupPacks += packs.PackHasGroupProduct(i);
        notDrawn += pack.GetNoPrintForm();
    }
    // These counts describe the shipped data, so a change to that data must change them too.
    EXPECT_EQ(packs.GetPackCount(), 12u);
    EXPECT_EQ(groupPacks, 4);
    EXPECT_EQ(notDrawn, 1);
    EXPECT_GE(mountedEntries, 1);
    EXPECT_EQ(packs.GetMountType(), 1u);
    EXPECT_EQ(packs.GetServiceType(), 2);
    EXPECT_TRUE(packs.HasMountPrices(packs.GetMountType()));
    // Resets both globals so that later tests start without the shipped catalogue and with the
    // saved version reset.
    ResetGlobalProductCatalog();
    ResetSavedDataVersion();
}

} // namespace
