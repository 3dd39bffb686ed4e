/*
 * Checks how the document reads the pack template named in the program options. It counts the
 * portrait and group packs into the layout's pack units and sends the views a layoutValues hint.
 * It refuses files that are not templates, are missing or are not regular files, with messages
 * showing the path as the fields show it. It also checks that New reloads the template only after
 * InitTitleAndPacks, and that sample pictures are cropped to their image units.
 */
#include "DocumentFixture.h"
#include "app/document/DocumentHints.h"
#include "model/PackTestSupport.h"
#include "records/DataVersion.h"

#include <QImage>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>

namespace doctest {
namespace {

constexpr uint32_t portraitProduct = packtest::portrait;
constexpr uint32_t groupProduct = packtest::group;

class DocumentPacks : public DocumentTest {
protected:
    void SetUp() override
    {
        // The two products go into the global catalogue before DocumentTest::SetUp makes the
        // document, so they exist before the document does; the group product is the one whose
        // Group field is set.
        ResetGlobalProductCatalog();
        packtest::AddGlobalProduct({ packtest::portrait, "7x5" });
        packtest::AddGlobalProduct({ packtest::group, "G10x8", [](ProductFields& f) { f.Group = true; } });
        DocumentTest::SetUp();
    }
    void TearDown() override
    {
        // The base tear-down destroys the document and views before the catalogue is emptied and
        // the saved data version reset.
        DocumentTest::TearDown();
        ResetGlobalProductCatalog();
        ResetSavedDataVersion();
    }

    // A pack template file of the given packs, each holding one product.
    std::string WriteTemplate(std::initializer_list<uint32_t> products)
    {
        // Each listed product becomes its own pack, so a product listed twice gives two packs;
        // every call writes the same Packs.csv, replacing the last one.
        PacksCollection packs;
        for (const uint32_t product : products)
            packs.AddPack(packtest::MakePack(
                "pack of " + std::to_string(product), 1000, { { product, 1, false, false } }));
        std::ostringstream out;
        packs.WriteCsv(out);
        const std::string path = Path("Packs.csv");
        WriteBytes(path, out.str());
        return path;
    }

    static void SetPackTemplatePath(const std::string& path)
    {
        ProgramOptions::Instance().packDetailsPath = path;
    }
    static void SetSamplePaths(const std::string& portrait, const std::string& group)
    {
        ProgramOptions::Instance().portraitSamplePath = portrait;
        ProgramOptions::Instance().groupSamplePath = group;
    }

    // FindByName's result is dereferenced unchecked, so the named unit must exist in the layout's
    // current type.
    uint32_t RepeatCount(const std::string& unit)
    {
        return document->GetLayout().GetRootUnit()->FindByName(unit)->GetRepeatCount();
    }
};

TEST_F(DocumentPacks, CountsPortraitAndGroupPacksIntoThePackUnits)
{
    SetPackTemplatePath(
        WriteTemplate({ portraitProduct, groupProduct, portraitProduct, groupProduct, portraitProduct }));
    EXPECT_TRUE(document->LoadPackTemplate());
    EXPECT_EQ(document->GetPacks().GetPackCount(), 5u);
    // Of the five packs three hold the portrait product, so PPacks repeats 3 times.
    EXPECT_EQ(RepeatCount("PPacks"), 3u);
    // One load gives exactly one layoutValues hint, and TakeHints also checks both views got it.
    EXPECT_EQ(TakeHints(), Hints { hint::layoutValues });
    // Type 1 keeps group packs in GPacks and type 2 in CGPacks; each time UpdatePackCounts
    // rewrites the count from the same two group packs.
    for (const int32_t type : { 1, 2 }) {
        document->GetLayout().SetLayoutType(type);
        document->UpdatePackCounts();
        EXPECT_EQ(RepeatCount(type == 1 ? "GPacks" : "CGPacks"), 2u);
    }
}

TEST_F(DocumentPacks, AnEmptyPathKeepsThePacksAndWritesTheirCounts)
{
    SetPackTemplatePath("");
    // The 9 is overwritten with 0 although the load fails, since the counts are still written from
    // the empty packs.
    document->GetLayout().GetRootUnit()->FindByName("PPacks")->SetRepeatCount(9);
    EXPECT_FALSE(document->LoadPackTemplate());
    EXPECT_EQ(RepeatCount("PPacks"), 0u);
    EXPECT_EQ(TakeHints(), Hints { hint::layoutValues });
}

TEST_F(DocumentPacks, AFileThatIsNotATemplateOrIsMissingKeepsThePacks)
{
    SetPackTemplatePath(WriteTemplate({ groupProduct, portraitProduct }));
    ASSERT_TRUE(document->LoadPackTemplate());
    const std::string notTemplate = Path("layout.txt");
    WriteBytes(notTemplate, LayoutBytes(document->GetLayout()));
    const std::string missing = Path("gone.csv");
    // One IDOK for each of the two failure messages; the tear-down fails if either answer is left
    // unused.
    modal->AnswerNext(win::IDOK);
    modal->AnswerNext(win::IDOK);

    SetPackTemplatePath(notTemplate);
    EXPECT_FALSE(document->LoadPackTemplate());
    SetPackTemplatePath(missing);
    EXPECT_FALSE(document->LoadPackTemplate());

    ASSERT_EQ(modal->Messages().size(), 2u);
    EXPECT_EQ(modal->Messages()[0].text, notTemplate + " is not a pack template file");
    EXPECT_EQ(modal->Messages()[1].text, "Could not open file: " + missing + "\n" + std::strerror(ENOENT));
    EXPECT_EQ(document->GetPacks().GetPackCount(), 2u);
    // The packs of the first template survive both failures: two packs, one portrait, so PPacks
    // stays 1.
    EXPECT_EQ(RepeatCount("PPacks"), 1u);
}

// The pack template's messages show its path as the fields show it (a UTF-8 name as it is, byte
// E9 as "é"), and a FIFO or a device is refused as what it is, without waiting on it.
TEST_F(DocumentPacks, MessagesShowThePathAsTheFieldsDoAndSayWhatASpecialFileIs)
{
    for (const NamedFolder& named : FoldersNamedBeyondAscii()) {
        const std::string at = Path(named.bytes) + "/";
        const std::string shown = Path(named.shown) + "/";
        std::filesystem::create_directory(at);
        WriteBytes(at + "layout.txt", LayoutBytes(document->GetLayout()));
        // A FIFO beside the other files; the expected "Not a regular file" message shows the load
        // refuses it rather than blocking on it.
        ASSERT_EQ(::mkfifo((at + "packs.fifo").c_str(), 0600), 0);
        struct Case {
            std::string file;
            std::string message;
        };
        // Paths are opened by their bytes, but each expected message holds the shown, UTF-8 form
        // of the folder name.
        const Case cases[] = {
            { "layout.txt", shown + "layout.txt is not a pack template file" },
            { "gone.csv", "Could not open file: " + shown + "gone.csv\n" + std::strerror(ENOENT) },
            { "packs.fifo", "Could not open file: " + shown + "packs.fifo\nNot a regular file" },
        };
        for (const Case& c : cases) {
            SetPackTemplatePath(at + c.file);
            modal->AnswerNext(win::IDOK);
            EXPECT_FALSE(document->LoadPackTemplate()) << named.what;
            ASSERT_FALSE(modal->Messages().empty());
            EXPECT_EQ(modal->Messages().back().text, c.message) << named.what;
            EXPECT_TRUE(modal->Messages().back().utf8) << c.message;
        }
    }
    // A character device, refused with the same message as the FIFO.
    SetPackTemplatePath("/dev/zero");
    modal->AnswerNext(win::IDOK);
    EXPECT_FALSE(document->LoadPackTemplate());
    EXPECT_EQ(modal->Messages().back().text, "Could not open file: /dev/zero\nNot a regular file");
}

TEST_F(DocumentPacks, NewReloadsThePackTemplateOnlyAfterStartUp)
{
    SetPackTemplatePath(WriteTemplate({ portraitProduct, portraitProduct }));
    // Before InitTitleAndPacks, New leaves the packs empty; after it, New reads the two-portrait
    // template, giving PPacks 2.
    document->OnNewDocument();
    EXPECT_EQ(document->GetPacks().GetPackCount(), 0u);
    document->InitTitleAndPacks();
    document->OnNewDocument();
    EXPECT_EQ(RepeatCount("PPacks"), 2u);
}

// The sample pictures are cropped to the shape of the image unit they are drawn in.
TEST_F(DocumentPacks, SamplePicturesAreCroppedToTheirUnits)
{
    const std::string portrait = Path("PortraitSample.jpg");
    const std::string group = Path("GroupSample.jpg");
    ASSERT_TRUE(qttest::WhiteImage(600, 600, 96).save(QString::fromStdString(portrait)));
    ASSERT_TRUE(qttest::WhiteImage(1000, 500, 96).save(QString::fromStdString(group)));
    SetSamplePaths(portrait, group);
    for (const int32_t type : { 0, 1, 2 }) {
        document->GetLayout().SetLayoutType(type);
        document->LoadSampleImages();
        for (const auto& [path, unitName] : { std::pair { portrait, "PImage" }, std::pair { group, "GImage" },
                 std::pair { group, "CGImage" } }) {
            const LayoutUnit* unit = document->GetLayout().GetRootUnit()->FindByName(unitName);
            // Each layout type holds only some of the three image units, so the missing ones are
            // skipped.
            if (unit == nullptr)
                continue;
            ImageResult result;
            const ImageCache::Picture picture = GetImageCache().GetImage(path, result);
            ASSERT_NE(picture, nullptr) << unitName << " " << result.message;
            const PLCoord size = picture->GetSize();
            // Long side over short side ignores orientation: the 1000 by 500 group picture gives
            // 2.0 whichever way it stands, and the unit must match within 0.01.
            const double pictureRatio = double(std::max(size.x, size.y)) / std::min(size.x, size.y);
            const double unitRatio = double(std::max(unit->GetWidth(), unit->GetHeight()))
                / std::min(unit->GetWidth(), unit->GetHeight());
            EXPECT_NEAR(pictureRatio, unitRatio, 0.01) << unitName << " of type " << type;
        }
    }
}

} // namespace
} // namespace doctest
