// The program itself, started as a studio starts it, in a process of its own: its command line is
// read as the system's bytes once Qt has taken its own options, and the sanitized program ends
// cleanly on a real X display.
#include "platform/qt/QtProfileStore.h"
#include "qt/QtTestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// How a run of a program ended: its exit code, or -1 with the signal that ended it.
struct Ended {
    int code = -1;
    int signal = 0;
};

// Runs the program (found in PATH when it has no '/') with the arguments, each given as its bytes,
// and the environment with the changes given ("NAME=value", or "NAME" to leave it out); its output
// goes to the file. An alarm ends a run that takes longer than the bound.
Ended RunProgram(const std::vector<std::string>& command, const std::vector<std::string>& changes,
    const fs::path& output, unsigned seconds = 120)
{
    std::vector<std::string> environment;
    const auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string name = nameOf(*entry);
        bool changed = false;
        for (const std::string& change : changes)
            changed = changed || nameOf(change) == name;
        if (!changed)
            environment.emplace_back(*entry);
    }
    for (const std::string& change : changes)
        if (change.find('=') != std::string::npos)
            environment.push_back(change);
    std::vector<char*> argv;
    for (const std::string& argument : command)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    const pid_t child = ::fork();
    if (child == 0) {
        if (FILE* out = std::freopen(output.c_str(), "w", stdout))
            ::dup2(::fileno(out), STDERR_FILENO);
        ::alarm(seconds); // stays set across exec
        ::execvpe(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    Ended ended;
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return ended;
    if (WIFEXITED(status))
        ended.code = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        ended.signal = WTERMSIG(status);
    return ended;
}

std::string Contents(const fs::path& file)
{
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool OnPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::istringstream folders(path != nullptr ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':'))
        if (!folder.empty() && ::access((fs::path(folder) / program).c_str(), X_OK) == 0)
            return true;
    return false;
}

class Program : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder
            = qttest::OutputPath("program") / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    fs::path folder;
};

// A layout whose name is not UTF-8, named after Qt's own options: the options are Qt's (the window
// goes offscreen), the name opens the layout with its bytes, and the form's recent list keeps them.
TEST_F(Program, OpensALayoutNamedWithBytesThatAreNotUtf8)
{
    const std::string layout = (folder / "lat\xE9.txt").string();
    std::ofstream(layout, std::ios::binary)
        << std::ifstream(std::string(ORVANEL_TEST_DATA) + "/layoutdoc/v2453-portrait.txt", std::ios::binary)
               .rdbuf();
    const std::string settings = (folder / "Orvanel.conf").string();
    const fs::path output = folder / "output.txt";
    const Ended ended = RunProgram({ ORVANEL_PROGRAM, "-platform", "offscreen", layout },
        { "QT_QPA_PLATFORM", "ORVANEL_FIRST_FRAME_EXIT=quit", "ORVANEL_SETTINGS=" + settings }, output);
    EXPECT_EQ(ended.code, 0) << "signal " << ended.signal << "\n" << Contents(output);
    fw::QtProfileStore stored(settings);
    EXPECT_EQ(stored.GetProfileString("Settings", "RecentFilePath00", ""), layout);
}

// The sanitized program on an X display: the D-Bus library that Qt loads there keeps a block to
// the end of the process, which the leak check passes over; nothing else may leak, and the
// program exits 0. Without Xvfb (a machine without the test packages) there is nothing to run on.
TEST_F(Program, EndsCleanlyOnAnXDisplay)
{
    if (!OnPath("xvfb-run"))
        GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path output = folder / "output.txt";
    const Ended ended = RunProgram({ "xvfb-run", "-a", ORVANEL_PROGRAM },
        { "QT_QPA_PLATFORM=xcb", "ORVANEL_FIRST_FRAME_EXIT=quit",
            "ORVANEL_SETTINGS=" + (folder / "Orvanel.conf").string() },
        output);
    EXPECT_EQ(ended.code, 0) << "signal " << ended.signal << "\n" << Contents(output);
    EXPECT_EQ(Contents(output).find("LeakSanitizer"), std::string::npos) << Contents(output);
}

} // namespace
