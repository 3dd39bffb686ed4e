/*
 * Checks the profile settings: SetRegistryKey chooses the settings file, from the variable set
 * through ScopedEnv or, when that is unset, from the user's config folder. Writes go through the
 * application to that file, and ExitInstance flushes what was kept, returning 1 and showing a
 * message when it cannot write. The variable only needs to be set while SetRegistryKey runs, so
 * each test scopes it around that call alone. The tests also cover reading hand-edited values,
 * non-UTF-8 paths in messages, and the order and limit of the recent-file list.
 */
#include "platform/qt/QtProfileStore.h"
#include "qt/fw/FrameworkFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace fwtest {
namespace {

// Sets an environment variable for the scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value)
        : name_(name)
    {
        // The old value is kept as an optional, so a variable that was unset is unset again
        // afterwards, not restored as empty.
        if (const char* old = std::getenv(name))
            old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv()
    {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Kept as a pointer, not copied, so the name must outlive the object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

class Settings : public FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        folder = Folder();
    }
    // Returns the whole file as text, or an empty string when the file cannot be opened.
    static std::string Read(const std::filesystem::path& file)
    {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::filesystem::path folder;
};

TEST_F(Settings, ProfileValuesGoToTheIniFileThatOrvanelSettingsNames)
{
    const std::filesystem::path file = folder / "sub" / "Orvanel.conf";
    {
        ScopedEnv env("ORVANEL_SETTINGS", file.string());
        app->SetRegistryKey("Wendmoor");
    }
    // The key is stored exactly as given.
    EXPECT_EQ(app->m_pszRegistryKey, "Wendmoor");
    EXPECT_TRUE(app->WriteProfileInt("Settings", "Version", 245299));
    EXPECT_TRUE(app->WriteProfileInt("Settings", "PaperMarginLeft", -50));
    EXPECT_TRUE(app->WriteProfileString("Settings", "OrvanelFile", "/home/studio/Caf\xE9 layouts, 2024.txt"));
    EXPECT_TRUE(app->WriteProfileString("Recent File List", "File1", "/home/studio/a.txt"));

    // Read back by a store of its own on the same file, as the next start would.
    fw::QtProfileStore reread(file.string());
    struct Case {
        const char* section;
        const char* entry;
        int number; // expected integer (default 7)
        std::string text; // expected text (default "none")
    };
    // Numbers read back both as integers and as text. A text entry gives the integer default 7,
    // and a missing entry or section gives both defaults.
    const Case cases[] = {
        { "Settings", "Version", 245299, "245299" },
        { "Settings", "PaperMarginLeft", -50, "-50" },
        { "Settings", "OrvanelFile", 7, "/home/studio/Caf\xE9 layouts, 2024.txt" },
        { "Recent File List", "File1", 7, "/home/studio/a.txt" },
        { "Settings", "Missing", 7, "none" },
        { "Other", "Version", 7, "none" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(reread.GetProfileInt(c.section, c.entry, 7), c.number) << c.entry;
        EXPECT_EQ(reread.GetProfileString(c.section, c.entry, "none"), c.text) << c.entry;
        EXPECT_EQ(app->GetProfileString(c.section, c.entry, "none"), c.text) << c.entry;
    }

    // The program closing writes what it kept to the file.
    EXPECT_EQ(app->ExitInstance(), 0);
    const std::string ini = Read(file);
    EXPECT_NE(ini.find("[Settings]"), std::string::npos) << ini;
    EXPECT_NE(ini.find("Version=245299"), std::string::npos) << ini;
    EXPECT_NE(ini.find("Caf\xC3\xA9"), std::string::npos) << "stored as UTF-8: " << ini;
}

TEST_F(Settings, EveryValueReachesTheFileWhenTheStoreCloses)
{
    const std::filesystem::path file = folder / "closed.conf";
    {
        // The store is destroyed at the end of this block, and its destruction alone must write
        // all three values.
        fw::QtProfileStore store(file.string());
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(store.WriteProfileInt("Settings", "Value" + std::to_string(i), i));
    }
    const std::string ini = Read(file);
    for (const char* line : { "Value0=0", "Value1=1", "Value2=2" })
        EXPECT_NE(ini.find(line), std::string::npos) << ini;
}

TEST_F(Settings, WithoutOrvanelSettingsTheFileLiesInTheUsersConfigFolder)
{
    ScopedEnv config("XDG_CONFIG_HOME", folder.string());
    unsetenv("ORVANEL_SETTINGS");
    // With the variable unset, the path is the config home, then the key, then the program name
    // with ".conf".
    EXPECT_EQ(fw::QtProfileStore::DefaultPath("Wendmoor", "Orvanel"),
        (folder / "Wendmoor" / "Orvanel.conf").string());
    app->SetRegistryKey("Wendmoor");
    app->WriteProfileInt("Settings", "Updater", 0);
    // The first write creates the file together with its key folder.
    EXPECT_TRUE(std::filesystem::exists(folder / "Wendmoor" / "Orvanel.conf"));
}

TEST_F(Settings, ASettingsFileThatCannotBeWrittenFailsTheWriteAndReadsDefaults)
{
    std::filesystem::create_directories(folder);
    const std::filesystem::path regular = folder / "regular";
    std::ofstream(regular) << "x";
    {
        // A file below a regular file can never be created, so every write fails.
        ScopedEnv env("ORVANEL_SETTINGS", (regular / "Orvanel.conf").string());
        app->SetRegistryKey("Wendmoor");
    }
    EXPECT_FALSE(app->WriteProfileInt("Settings", "Version", 245299));
    EXPECT_FALSE(app->WriteProfileString("Settings", "OrvanelFile", "/home/studio/a.txt"));
    // Reads on that store give the default.
    EXPECT_EQ(app->GetProfileInt("Settings", "Updater", 1), 1);
}

TEST_F(Settings, AFileThatCanNoLongerBeWrittenAtExitIsSaidAndEndsWithCode1)
{
    const std::filesystem::path settingsFolder = folder / "gone";
    const std::filesystem::path file = settingsFolder / "Orvanel.conf";
    {
        ScopedEnv env("ORVANEL_SETTINGS", file.string());
        app->SetRegistryKey("Wendmoor");
    }
    // The first write succeeds and creates the settings folder.
    ASSERT_TRUE(app->WriteProfileInt("Settings", "Version", 245299));
    // The folder turns into a plain file while the program runs: nothing can be written there now.
    std::filesystem::remove_all(settingsFolder);
    std::ofstream(settingsFolder) << "x";
    // The value is kept in memory and the write reports success; the failure shows only at exit.
    EXPECT_TRUE(app->WriteProfileInt("Settings", "Updater", 0)) << "kept until exit";

    modal->AnswerNext(win::IDOK);
    // Exit shows exactly one message and returns 1.
    EXPECT_EQ(app->ExitInstance(), 1);
    ASSERT_EQ(modal->Messages().size(), 1u);
    EXPECT_EQ(modal->Messages()[0].text, "The settings could not be saved to " + file.string() + ".");
}

// The settings file named in the message as the fields show a path: a UTF-8 folder as it is, a
// folder whose name is not UTF-8 byte by byte as Windows-1252 (E9 is "é"), the message in UTF-8.
TEST_F(Settings, TheMessageShowsTheSettingsPathAsTheFieldsDo)
{
    std::filesystem::create_directories(folder);
    const std::filesystem::path regular = folder / "regular";
    std::ofstream(regular) << "x"; // nothing can be written below it
    struct Case {
        const char* what;
        std::string name; // its bytes
        std::string shown; // as UTF-8
    };
    const Case cases[]
        = { { "UTF-8", "\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9" }, { "byte E9", "lat\xE9", "lat\xC3\xA9" } };
    for (const Case& c : cases) {
        {
            ScopedEnv env("ORVANEL_SETTINGS", regular.string() + "/" + c.name + "/Orvanel.conf");
            app->SetRegistryKey("Wendmoor");
        }
        EXPECT_FALSE(app->WriteProfileInt("Settings", "Version", 245299)) << c.what;
        modal->AnswerNext(win::IDOK);
        EXPECT_EQ(app->ExitInstance(), 1) << c.what;
        ASSERT_FALSE(modal->Messages().empty());
        EXPECT_EQ(modal->Messages().back().text,
            "The settings could not be saved to " + regular.string() + "/" + c.shown + "/Orvanel.conf.")
            << c.what;
        EXPECT_TRUE(modal->Messages().back().utf8) << c.what;
    }
}

TEST_F(Settings, AValueThatIsNotANumberReadsAsTheDefault)
{
    const std::filesystem::path file = folder / "hand-edited.conf";
    std::filesystem::create_directories(folder);
    std::ofstream(file) << "[Settings]\nUpdater=yes\nPaperMarginTop=12mm\nExtraText1=a,b\n";
    fw::QtProfileStore store(file.string());
    // "yes" is not a number, so the default comes back; "12mm" reads as its leading 12; a value
    // with a comma reads back whole as text.
    EXPECT_EQ(store.GetProfileInt("Settings", "Updater", 1), 1);
    EXPECT_EQ(store.GetProfileInt("Settings", "PaperMarginTop", 0), 12);
    EXPECT_EQ(store.GetProfileString("Settings", "ExtraText1", ""), "a,b");
}

TEST_F(Settings, TheRecentFileListKeepsFourPathsNewestFirst)
{
    // The profile is cast to the in-memory store to seed the list and read it back directly.
    auto& store = static_cast<win::MemoryProfileStore&>(win::AppContext::Instance().Profile());
    store.WriteProfileString("Recent File List", "File1", "/s/old1.txt");
    store.WriteProfileString("Recent File List", "File2", "/s/old2.txt");
    app->LoadStdProfileSettings(4);
    EXPECT_EQ(
        app->GetRecentFileList().Entries(), (std::vector<std::string> { "/s/old1.txt", "/s/old2.txt" }));

    // Each path added goes to the front, one already listed moves there, and the list keeps four.
    // Trace: [old1, old2] → a → [a, old1, old2] → b → [b, a, old1, old2] → old2 → [old2, b, a,
    // old1] → c → [c, old2, b, a], dropping old1.
    for (const char* path : { "/s/a.txt", "/s/b.txt", "/s/old2.txt", "/s/c.txt" })
        app->AddToRecentFileList(path);
    app->ExitInstance();
    struct Case {
        const char* entry;
        const char* path;
    };
    for (const Case c : { Case { "File1", "/s/c.txt" }, Case { "File2", "/s/old2.txt" },
             Case { "File3", "/s/b.txt" }, Case { "File4", "/s/a.txt" } })
        EXPECT_EQ(store.GetProfileString("Recent File List", c.entry, "?"), c.path) << c.entry;
    // Exit writes File1 to File4 only and adds no Settings entries.
    EXPECT_FALSE(store.Contains("Recent File List", "File5"));
    EXPECT_FALSE(store.Contains("Settings", "PreviewPages"));
}

} // namespace
} // namespace fwtest
