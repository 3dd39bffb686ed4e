/*
 * Checks the single-document template through the framework fixture: File New and File Open build
 * a document, a frame holding two views, and then send the initial updates. Every object the
 * template makes appends its events to one shared Log, and each test compares that log against an
 * expected order. The modal stub must be given its answer, through AnswerNext or AnswerNextFile,
 * before the call that shows a box or dialog; the tests then read the messages it recorded. The
 * tests cover command-line parsing, the template string, save prompts, update broadcasts, failing
 * opens and reads, closing the frame, the run loop and Reset.
 */
#include "platform/qt/fw/CommandLineInfo.h"
#include "qt/fw/FrameworkFixture.h"
#include "qt/fw/TestDocument.h"

#include <QScreen>
#include <QTest>

#include <filesystem>
#include <fstream>

namespace fwtest {
namespace {

class DocTemplate : public FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        // The template is built around this fixture's log, so its document, views and frame record
        // into the same Log the tests compare; Template() dereferences the first template
        // unchecked, so it must be added before any test body runs.
        app->AddDocTemplate(MakeTemplate(log));
    }
    fw::SingleDocTemplate& Template() { return *app->GetFirstDocTemplate(); }
    // static_cast keeps a null pointer null, so Doc() and Frame() can be compared with nullptr
    // before any document exists or after it is gone.
    TestDocument* Doc() { return static_cast<TestDocument*>(Template().GetDocument()); }
    TwoViewFrame* Frame() { return static_cast<TwoViewFrame*>(Template().GetFrame()); }

    Log log;
};

TEST_F(DocTemplate, FileNewMakesDocumentFrameAndViewsThenSendsTheInitialUpdates)
{
    fw::CommandLineInfo info;
    // No arguments were set, so parsing gives FileNew, and processing it takes the same path as
    // File New.
    app->ParseCommandLine(info);
    ASSERT_EQ(info.m_nShellCommand, fw::CommandLineInfo::FileNew);
    ASSERT_TRUE(app->ProcessShellCommand(info));

    // The document and both views are constructed before OnNewDocument runs, and the initial
    // updates come only after it, view A before view B.
    EXPECT_EQ(log,
        (Log { "document constructed", "view A constructed", "view B constructed", "OnNewDocument",
            "initial update A", "initial update B" }));
    ASSERT_NE(Frame(), nullptr);
    EXPECT_EQ(app->m_pMainWnd, Frame());
    EXPECT_TRUE(Frame()->isVisible());
    EXPECT_EQ(Frame()->GetActiveView(), Frame()->viewA);
    // The caption is the document title, then " - ", then the template's window-title part.
    EXPECT_EQ(Frame()->windowTitle().toStdString(), "Untitled - Orvanel");
    EXPECT_EQ(Doc()->GetViews(), (std::vector<fw::View*> { Frame()->viewA, Frame()->viewB }));

    // Retitling the document updates the frame caption at once, with no further call.
    Doc()->SetTitle("Version V2.453");
    EXPECT_EQ(Frame()->windowTitle().toStdString(), "Version V2.453 - Orvanel");
    Frame()->resize(400, 200);
    // Only saves a picture of the frame for a person to look at; nothing is asserted about it.
    Frame()->grab().save(QString::fromStdString(qttest::OutputPath("fw_frame_two_views.png").string()));
}

// The command line is the program's arguments as the system gave their bytes: options are
// skipped, and the first other argument is the file to open, a name that is not UTF-8 included.
TEST_F(DocTemplate, TheCommandLineKeepsTheBytesOfTheFileToOpen)
{
    struct Case {
        std::vector<std::string> arguments;
        fw::CommandLineInfo::ShellCommand command;
        std::string file;
    };
    // Empty arguments and options alone give FileNew with no file. A plain argument is kept byte
    // for byte, even when it is not valid UTF-8. Of several plain arguments, only the first
    // counts.
    const Case cases[] = {
        { {}, fw::CommandLineInfo::FileNew, "" },
        { { "-reverse" }, fw::CommandLineInfo::FileNew, "" },
        { { "lat\xE9.txt" }, fw::CommandLineInfo::FileOpen, "lat\xE9.txt" },
        { { "-x", "/s/\xE9t\xE9 \xC3\xA9.txt", "/s/second.txt" }, fw::CommandLineInfo::FileOpen,
            "/s/\xE9t\xE9 \xC3\xA9.txt" },
    };
    for (const Case& c : cases) {
        app->SetArguments(c.arguments);
        // A fresh CommandLineInfo each pass, so no case sees the result of the one before.
        fw::CommandLineInfo info;
        app->ParseCommandLine(info);
        EXPECT_EQ(info.m_nShellCommand, c.command) << c.file;
        EXPECT_EQ(info.m_strFileName, c.file);
    }
}

TEST_F(DocTemplate, TheTemplateStringGivesItsSevenParts)
{
    // The seven parts of the template string in order; parts left empty in the string come back as
    // empty strings, not as failures.
    const std::pair<fw::SingleDocTemplate::DocStringIndex, std::string> parts[] = {
        { fw::SingleDocTemplate::windowTitle, "Orvanel" },
        { fw::SingleDocTemplate::docName, "" },
        { fw::SingleDocTemplate::fileNewName, "Orvan" },
        { fw::SingleDocTemplate::filterName, "" },
        { fw::SingleDocTemplate::filterExt, "" },
        { fw::SingleDocTemplate::regFileTypeId, "Orvanel.Document" },
        { fw::SingleDocTemplate::regFileTypeName, "Orvan Document" },
    };
    for (const auto& [index, expected] : parts) {
        // Starting from "?" shows that GetDocString overwrote the text, even for an empty part.
        std::string text = "?";
        EXPECT_TRUE(Template().GetDocString(text, index));
        EXPECT_EQ(text, expected) << index;
    }
    // A string with only two parts: asking for the third part fails and still clears the text.
    const fw::SingleDocTemplate shortString(128, "Orvanel\nDoc", nullptr, nullptr, nullptr);
    std::string text = "?";
    EXPECT_FALSE(shortString.GetDocString(text, fw::SingleDocTemplate::fileNewName));
    EXPECT_EQ(text, "");
}

TEST_F(DocTemplate, TheMainFrameCanStayHiddenUntilTheApplicationShowsIt)
{
    // Set before File New, so the new frame is created hidden.
    app->m_nCmdShow = win::SW_HIDE;
    app->OnFileNew();
    ASSERT_NE(Frame(), nullptr);
    EXPECT_FALSE(Frame()->isVisible());
    // A hidden frame still gets its size: three quarters of the primary screen's available width
    // and height.
    EXPECT_EQ(Frame()->size(), QGuiApplication::primaryScreen()->availableGeometry().size() * 3 / 4);
    // ShowWindow returns false because the frame was hidden before the call; the frame is visible
    // once UpdateWindow has also run.
    EXPECT_FALSE(Frame()->ShowWindow(win::SW_SHOW));
    Frame()->UpdateWindow();
    EXPECT_TRUE(Frame()->isVisible());
    // A later File New leaves it as it is.
    app->OnFileNew();
    EXPECT_TRUE(Frame()->isVisible());
}

TEST_F(DocTemplate, FileNewOnAModifiedDocumentAsksFirstAndReusesDocumentAndFrame)
{
    app->OnFileNew();
    TestDocument* const document = Doc();
    const fw::FrameWnd* const frame = Frame();
    struct Case {
        int answer;
        bool renewed;
    };
    // Cancel keeps the document unchanged and OpenDocumentFile returns null. No renews the
    // document without saving. Yes saves (DoFileSave) and then renews. In every case the same
    // document and frame objects are reused.
    for (const Case c :
        { Case { win::IDCANCEL, false }, Case { win::IDNO, true }, Case { win::IDYES, true } }) {
        // Cleared each pass so each case compares only its own events.
        log.clear();
        // Marked again each pass, so every case starts from a modified document whatever the last
        // renewal left.
        document->SetModifiedFlag();
        modal->AnswerNext(c.answer);
        // An empty name asks the template for a new, untitled document.
        const fw::Document* result = Template().OpenDocumentFile({});
        EXPECT_EQ(result != nullptr, c.renewed) << c.answer;
        Log expected;
        if (c.answer == win::IDYES)
            expected.push_back("DoFileSave");
        if (c.renewed)
            expected.insert(expected.end(), { "OnNewDocument", "initial update A", "initial update B" });
        EXPECT_EQ(log, expected) << c.answer;
        EXPECT_EQ(Doc(), document);
        EXPECT_EQ(Frame(), frame);
    }
    // The last prompt names the document by its untitled title and offers Yes, No and Cancel.
    EXPECT_EQ(modal->Messages().back().text, "Save changes to Untitled?");
    EXPECT_EQ(modal->Messages().back().flags, win::MB_YESNOCANCEL | win::MB_ICONEXCLAMATION);
}

TEST_F(DocTemplate, UpdateAllViewsReachesEveryViewButTheSenderWithTheHint)
{
    app->OnFileNew();
    TestView* a = Frame()->viewA;
    TestView* b = Frame()->viewB;
    const std::vector<win::LPARAM> hints { 0, 1, 2, 4, 8, 16, 32, 36 };
    // A null sender reaches both views, and each records every hint in the order sent.
    for (const win::LPARAM hint : hints)
        Doc()->UpdateAllViews(nullptr, hint);
    EXPECT_EQ(a->hints, hints);
    EXPECT_EQ(b->hints, hints);
    EXPECT_EQ(a->senders, std::vector<fw::View*>(hints.size(), nullptr));

    // With view A as sender, A receives nothing, while B gets the hint together with A as its
    // sender.
    Doc()->UpdateAllViews(a, 7);
    EXPECT_EQ(a->hints.size(), hints.size());
    ASSERT_EQ(b->hints.size(), hints.size() + 1);
    EXPECT_EQ(b->hints.back(), 7);
    EXPECT_EQ(b->senders.back(), a);
}

TEST_F(DocTemplate, OpeningANamedFileReadsItThroughSerializeAndRecordsThePath)
{
    const std::filesystem::path file = Folder() / "fw_open_me.txt";
    std::ofstream(file) << "Custom Order Template\n";
    // Loaded before the open so that a recent-file list exists to receive the path.
    app->LoadStdProfileSettings(4);

    fw::CommandLineInfo info;
    // Passed as a plain, last argument, so it becomes FileOpen with this file.
    info.ParseParam(file.string(), win::FALSE, win::TRUE);
    ASSERT_EQ(info.m_nShellCommand, fw::CommandLineInfo::FileOpen);
    ASSERT_TRUE(app->ProcessShellCommand(info));

    // An open reads through Serialize in place of OnNewDocument; the views get their initial
    // updates only after the read.
    EXPECT_EQ(log,
        (Log { "document constructed", "view A constructed", "view B constructed", "Serialize loading",
            "initial update A", "initial update B" }));
    EXPECT_EQ(Doc()->GetPathName(), file.string());
    // The title is the file name without its folder, and a file just read counts as unmodified.
    EXPECT_EQ(Doc()->GetTitle(), "fw_open_me.txt");
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_EQ(app->GetRecentFileList().Entries(), std::vector<std::string> { file.string() });
    EXPECT_EQ(Frame()->windowTitle().toStdString(), "fw_open_me.txt - Orvanel");
}

TEST_F(DocTemplate, AFileThatCannotBeOpenedIsReportedAndStartsNothing)
{
    const std::filesystem::path regular = Folder() / "regular.txt";
    std::ofstream(regular) << "x";
    struct Case {
        std::string path;
        std::string reason;
        std::string shown; // the path as the message shows it, when not as it is
    };
    // Each path fails for a different reason: a missing folder, a regular file used as a folder, a
    // directory, and a device that exists but is not a regular file.
    const Case cases[] = {
        { "/nonexistent-folder/layout.txt", "No such file or directory", {} },
        { regular.string() + "/layout.txt", "Not a directory", {} },
        { Folder().string(), "Is a directory", {} },
        { "/dev/null", "Not a regular file", {} },
        // A name that is not UTF-8 shows as the fields show it: byte E9 as "é".
        { "/nonexistent-folder/lat\xE9.txt", "No such file or directory",
            "/nonexistent-folder/lat\xC3\xA9.txt" },
    };
    for (const Case& c : cases) {
        fw::CommandLineInfo info;
        info.ParseParam(c.path, win::FALSE, win::TRUE);
        // Each failure shows one message box, so one answer is queued per case.
        modal->AnswerNext(win::IDOK);
        EXPECT_FALSE(app->ProcessShellCommand(info)) << c.path;
        // The message is "Cannot open the document", the path, a colon, a newline and the reason.
        // It is flagged as UTF-8, and a path that is not UTF-8 is shown converted.
        EXPECT_EQ(modal->Messages().back().text,
            "Cannot open the document " + (c.shown.empty() ? c.path : c.shown) + ":\n" + c.reason);
        EXPECT_TRUE(modal->Messages().back().utf8);
        EXPECT_EQ(Template().GetDocument(), nullptr);
        EXPECT_EQ(Template().GetFrame(), nullptr);
        EXPECT_EQ(app->m_pMainWnd, nullptr);
        // The document made for the attempt is destroyed, and neither it nor a frame remains with
        // the template.
        EXPECT_EQ(log.back(), "document destroyed");
    }
}

// A read that fails after the document was emptied must not leave the emptied document under the
// path of the file shown before, where a save would write it over that file.
TEST_F(DocTemplate, AReadThatFailsPartWayLeavesAnUntitledDocumentWithoutThePathBefore)
{
    const std::filesystem::path before = Folder() / "before.txt";
    std::ofstream(before) << "Custom Order Template\n";
    const std::filesystem::path broken = Folder() / "broken.txt";
    std::ofstream(broken) << "x";
    for (const auto failure : { TestDocument::Failure::format, TestDocument::Failure::other }) {
        // Each pass first opens "before" successfully, so that there is a path for the failed read
        // to drop.
        ASSERT_NE(app->OpenDocumentFile(before.string()), nullptr);
        ASSERT_EQ(Doc()->GetPathName(), before.string());
        Doc()->failReading = failure;
        // A format failure reports "Unexpected file format in" the file and returns null; any
        // other failure propagates as std::runtime_error. Either way, the document left behind is
        // untitled, has no path and is unmodified.
        if (failure == TestDocument::Failure::format) {
            modal->AnswerNext(win::IDOK);
            EXPECT_EQ(app->OpenDocumentFile(broken.string()), nullptr);
            EXPECT_EQ(modal->Messages().back().text, "Unexpected file format in " + broken.string() + ".");
        } else {
            EXPECT_THROW(app->OpenDocumentFile(broken.string()), std::runtime_error);
        }
        ASSERT_NE(Doc(), nullptr);
        EXPECT_EQ(Doc()->GetPathName(), "");
        EXPECT_EQ(Doc()->GetTitle(), "Untitled");
        EXPECT_FALSE(Doc()->IsModified());
        EXPECT_EQ(Frame()->windowTitle().toStdString(), "Untitled - Orvanel");
        // Reset so that the next pass can open "before" again.
        Doc()->failReading = TestDocument::Failure::none;
    }
}

TEST_F(DocTemplate, CommandLineOptionsAreSkippedAndTheFirstPlainArgumentIsTheFile)
{
    fw::CommandLineInfo info;
    // An option (flag TRUE) leaves the command at FileNew.
    info.ParseParam("quiet", win::TRUE, win::FALSE);
    EXPECT_EQ(info.m_nShellCommand, fw::CommandLineInfo::FileNew);
    info.ParseParam("/home/studio/a.txt", win::FALSE, win::FALSE);
    // A later plain argument, even the last one, does not replace the file set by the first.
    info.ParseParam("/home/studio/b.txt", win::FALSE, win::TRUE);
    EXPECT_EQ(info.m_nShellCommand, fw::CommandLineInfo::FileOpen);
    EXPECT_EQ(info.m_strFileName, "/home/studio/a.txt");
}

TEST_F(DocTemplate, ClosingTheFrameAsksTheDocumentAndCancelKeepsItOpen)
{
    app->OnFileNew();
    QPointer<fw::FrameWnd> frame(Frame());
    Doc()->SetModifiedFlag();

    modal->AnswerNext(win::IDCANCEL);
    // Cancel makes close() return false; processEvents lets any deferred deletion run before the
    // checks, and the QPointer turns null only if the frame was deleted.
    EXPECT_FALSE(frame->close());
    QCoreApplication::processEvents();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_NE(Doc(), nullptr);

    // Yes with a save that fails keeps it open too: nothing is lost.
    Doc()->saves = false;
    modal->AnswerNext(win::IDYES);
    EXPECT_FALSE(frame->close());
    QCoreApplication::processEvents();
    ASSERT_NE(frame, nullptr);

    Doc()->saves = true;
    modal->AnswerNext(win::IDYES);
    // With a working save, Yes closes the frame: the frame is deleted, and the template and
    // application no longer hold a document or main window.
    EXPECT_TRUE(frame->close());
    QCoreApplication::processEvents();
    EXPECT_EQ(frame, nullptr);
    EXPECT_EQ(Template().GetDocument(), nullptr);
    EXPECT_EQ(app->m_pMainWnd, nullptr);
    // The views go with the frame, before their document.
    const auto at = [this](const std::string& event) { return std::find(log.begin(), log.end(), event); };
    EXPECT_LT(at("view A destroyed"), at("document destroyed"));
    EXPECT_LT(at("view B destroyed"), at("document destroyed"));
    // Three closes, three recorded messages.
    EXPECT_EQ(modal->Messages().size(), 3u);
}

TEST_F(DocTemplate, TheFrameworksOwnOpenAsksForTheFileFirst)
{
    const std::filesystem::path file = Folder() / "fw_open_me.txt";
    std::ofstream(file) << "Custom Order Template\n";
    // AnswerNextFile queues the answer for the next file dialog; Cancel opens nothing.
    modal->AnswerNextFile(win::IDCANCEL);
    app->OnFileOpen();
    EXPECT_EQ(Template().GetDocument(), nullptr);

    modal->AnswerNextFile(win::IDOK, file.string());
    app->OnFileOpen();
    ASSERT_NE(Doc(), nullptr);
    EXPECT_EQ(Doc()->GetPathName(), file.string());
    ASSERT_EQ(modal->FileDialogs().size(), 2u);
    // Both calls showed a dialog, and the first was an open dialog.
    EXPECT_TRUE(modal->FileDialogs()[0].open);
}

TEST_F(DocTemplate, RunEndsWhenTheMainFrameClosesAndThenWritesTheRecentFiles)
{
    app->LoadStdProfileSettings(4);
    app->OnFileNew();
    app->AddToRecentFileList("/home/studio/a.txt");
    QPointer<fw::FrameWnd> frame(Frame());
    // Queued, so the close runs inside Run's event loop and not before it starts.
    QMetaObject::invokeMethod(
        frame, [&frame] { frame->close(); }, Qt::QueuedConnection);
    // Bounded: a loop that does not end when its main frame closes fails the test.
    QTimer bound;
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, [] {
        ADD_FAILURE() << "the event loop did not end";
        QCoreApplication::quit();
    });
    bound.start(10000);

    // Run returns 0 once the main frame closes; after the loop it writes the recent list to the
    // profile as File1.
    EXPECT_EQ(app->Run(), 0);
    EXPECT_EQ(frame, nullptr);
    EXPECT_EQ(log.back(), "document destroyed");
    EXPECT_EQ(app->GetProfileString("Recent File List", "File1", ""), "/home/studio/a.txt");
}

TEST_F(DocTemplate, ResetEmptiesTheApplicationInPlace)
{
    // Reset empties the same application object: AfxGetApp still returns it, but its templates,
    // main window and recent list are gone, and its document has been destroyed.
    fw::WinApp& before = *fw::AfxGetApp();
    app->LoadStdProfileSettings(4);
    app->OnFileNew();
    app->AddToRecentFileList("/tmp/a.txt");
    app->Reset();
    EXPECT_EQ(fw::AfxGetApp(), &before);
    EXPECT_EQ(before.GetFirstDocTemplate(), nullptr);
    EXPECT_EQ(before.m_pMainWnd, nullptr);
    EXPECT_TRUE(before.GetRecentFileList().Entries().empty());
    EXPECT_EQ(log.back(), "document destroyed");
}

} // namespace
} // namespace fwtest
