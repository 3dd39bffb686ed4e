/*
 * Holds the process's application object behind AfxGetApp and drives the program from start to
 * exit. Settings go through the profile store of win::AppContext, and File New and Open go through
 * the first document template. SetMainWnd and Run connect RunIdle to the event dispatcher's
 * aboutToBlock, so OnIdle runs each time the loop is about to wait. Run enters the Qt loop only
 * when a main window exists, then ExitInstance closes the documents, writes the recent-file list
 * and preview page count, and flushes a file-backed store, with a message box when that fails.
 */
#include "platform/qt/fw/WinApp.h"

#include "platform/qt/QtProfileStore.h"
#include "platform/qt/fw/CommandIds.h"
#include "platform/qt/fw/CommandLineInfo.h"
#include "platform/qt/fw/CommonDialogs.h"
#include "platform/qt/fw/Document.h"
#include "platform/qt/fw/FrameWnd.h"
#include "platform/qt/fw/Guard.h"
#include "platform/qt/fw/PathMessage.h"
#include "platform/qt/fw/SingleDocTemplate.h"
#include "platform/win/AppContext.h"

#include <QAbstractEventDispatcher>
#include <QApplication>

namespace fw {

namespace {
// Set by the latest WinApp constructed and cleared only by that object's destructor.
WinApp* currentApp = nullptr;
// Idle calls with rising counts before Qt waits; a handler that always asks for more cannot
// keep the loop from waiting.
constexpr win::LONG maxIdleCalls = 64;
} // namespace

WinApp* AfxGetApp()
{
    return currentApp;
}

WinApp::WinApp(std::string appName)
    : m_pszAppName(std::move(appName))
{
    // A second application object replaces the first as the one AfxGetApp returns.
    currentApp = this;
}

WinApp::~WinApp()
{
    // The idle hook captures this, so it is cut before the object goes away.
    QObject::disconnect(idleConnection_);
    templates_.clear();
    if (currentApp == this)
        currentApp = nullptr;
}

void WinApp::Reset()
{
    QObject::disconnect(idleConnection_);
    templates_.clear();
    m_pMainWnd = nullptr;
    m_nCmdShow = win::SW_SHOWNORMAL;
    m_pszRegistryKey.clear();
    arguments_.clear();
    m_nNumPreviewPages = 0;
    // Size 0, as the member starts, until LoadStdProfileSettings gives it a size.
    recentFiles_ = RecentFileList(0);
    inIdle_ = false;
}

void WinApp::SetRegistryKey(std::string_view key)
{
    m_pszRegistryKey = std::string(key);
    // The store is replaced at once, so the profile functions use the new file from here; called
    // before LoadStdProfileSettings, the preview page count is read from it.
    win::AppContext::Instance().SetProfileStore(
        std::make_shared<QtProfileStore>(QtProfileStore::DefaultPath(m_pszRegistryKey, m_pszAppName)));
}

void WinApp::LoadStdProfileSettings(win::UINT maxMru)
{
    recentFiles_ = RecentFileList(maxMru);
    recentFiles_.ReadList();
    m_nNumPreviewPages = GetProfileInt("Settings", "PreviewPages", 0);
}

int WinApp::GetProfileInt(std::string_view section, std::string_view entry, int defaultValue) const
{
    return win::AppContext::Instance().GetProfileInt(section, entry, defaultValue);
}

win::BOOL WinApp::WriteProfileInt(std::string_view section, std::string_view entry, int value)
{
    return win::AppContext::Instance().WriteProfileInt(section, entry, value) ? win::TRUE : win::FALSE;
}

std::string WinApp::GetProfileString(
    std::string_view section, std::string_view entry, std::string_view defaultValue) const
{
    return win::AppContext::Instance().GetProfileString(section, entry, defaultValue);
}

win::BOOL WinApp::WriteProfileString(std::string_view section, std::string_view entry, std::string_view value)
{
    return win::AppContext::Instance().WriteProfileString(section, entry, value) ? win::TRUE : win::FALSE;
}

void WinApp::AddDocTemplate(std::unique_ptr<SingleDocTemplate> docTemplate)
{
    // A null template is dropped.
    if (docTemplate)
        templates_.push_back(std::move(docTemplate));
}

SingleDocTemplate* WinApp::GetFirstDocTemplate() const
{
    return templates_.empty() ? nullptr : templates_.front().get();
}

void WinApp::ParseCommandLine(CommandLineInfo& info) const
{
    // The bytes as given, never decoded: a file name that is not UTF-8 still opens.
    for (std::size_t i = 0; i < arguments_.size(); ++i) {
        const std::string_view param = arguments_[i];
        // A lone "-" is not a flag; "-p" is passed as "p" with the flag set, and only the final
        // argument is passed as the last.
        const bool flag = param.size() > 1 && param.front() == '-';
        info.ParseParam(flag ? param.substr(1) : param, flag ? win::TRUE : win::FALSE,
            i + 1 == arguments_.size() ? win::TRUE : win::FALSE);
    }
}

win::BOOL WinApp::ProcessShellCommand(CommandLineInfo& info)
{
    switch (info.m_nShellCommand) {
    case CommandLineInfo::FileNew:
        // A File New handler found by the routing takes precedence; OnFileNew runs only when none
        // handled the command.
        if (!OnCmdMsg(ID_FILE_NEW, CN_COMMAND))
            OnFileNew();
        // Success is judged by whether a main window exists afterwards, not by what the handler
        // did.
        return m_pMainWnd != nullptr ? win::TRUE : win::FALSE;
    case CommandLineInfo::FileOpen:
        return OpenDocumentFile(info.m_strFileName) != nullptr ? win::TRUE : win::FALSE;
    }
    // Any other shell command fails.
    return win::FALSE;
}

Document* WinApp::OpenDocumentFile(std::string_view path)
{
    SingleDocTemplate* docTemplate = GetFirstDocTemplate();
    // An empty path gives null here; File New passes its empty path to the template directly.
    return docTemplate != nullptr && !path.empty() ? docTemplate->OpenDocumentFile(path) : nullptr;
}

void WinApp::OnFileNew()
{
    if (SingleDocTemplate* docTemplate = GetFirstDocTemplate())
        docTemplate->OpenDocumentFile({});
}

void WinApp::OnFileOpen()
{
    FileDialog dialog(
        win::TRUE, "", "", win::OFN_HIDEREADONLY | win::OFN_FILEMUSTEXIST, "All Files (*.*)|*.*||");
    if (dialog.DoModal() == win::IDOK)
        OpenDocumentFile(dialog.GetPathName());
}

void WinApp::OnFilePrintSetup()
{
    std::optional<win::DeviceMode>& defaults = win::AppContext::Instance().Printers().defaults;
    win::PrintSetup setup;
    if (defaults) {
        setup.printerName = defaults->deviceName;
        setup.orientation = defaults->orientation;
    }
    if (win::AppContext::Instance().Modal().PrintDialog(setup) != win::IDOK)
        return;
    // Fields the dialog does not show are kept from the old defaults; the orientation field is
    // marked as set.
    win::DeviceMode chosen = defaults.value_or(win::DeviceMode {});
    chosen.deviceName = setup.printerName;
    chosen.orientation = setup.orientation;
    chosen.fields |= win::DM_ORIENTATION;
    defaults = chosen;
}

void WinApp::AddToRecentFileList(std::string_view path)
{
    recentFiles_.Add(path);
}

void WinApp::SetMainWnd(FrameWnd* frame)
{
    m_pMainWnd = frame;
    if (frame != nullptr)
        HookIdle();
}

void WinApp::HookIdle()
{
    // Connected once, however often SetMainWnd and Run call it.
    if (idleConnection_)
        return;
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(qApp->thread());
    if (dispatcher != nullptr)
        idleConnection_
            = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [this] { RunIdle(); });
}

void WinApp::RunIdle()
{
    if (inIdle_)
        return; // a modal loop inside an idle handler
    inIdle_ = true;
    GuardedCall([this] {
        // Stops at the first FALSE or after maxIdleCalls calls, with counts 0 to 63.
        for (win::LONG count = 0; count < maxIdleCalls && OnIdle(count); ++count) { }
    });
    inIdle_ = false;
}

win::BOOL WinApp::OnIdle(win::LONG count)
{
    // Only count 0 does work, and only while the main window is visible; returning FALSE ends each
    // idle run after one call.
    if (count == 0 && m_pMainWnd != nullptr && m_pMainWnd->isVisible())
        m_pMainWnd->OnUpdateCmdUI();
    return win::FALSE;
}

int WinApp::Run()
{
    HookIdle();
    qApp->setQuitOnLastWindowClosed(false); // the main frame quits once its document is closed
    // Without a main window the loop is skipped and ExitInstance runs at once.
    if (m_pMainWnd != nullptr)
        QApplication::exec();
    return ExitInstance();
}

int WinApp::ExitInstance()
{
    for (const auto& docTemplate : templates_)
        docTemplate->CloseAllDocuments();
    // With a size of 0 the stored list is left as it was.
    if (recentFiles_.GetSize() > 0)
        recentFiles_.WriteList();
    // A count of 0 is not written, so a value stored earlier stays.
    if (m_nNumPreviewPages != 0)
        WriteProfileInt("Settings", "PreviewPages", m_nNumPreviewPages);
    // The settings file receives every value kept since the start. A file that cannot take them
    // is said, since the settings of this session are lost with the program.
    if (auto* file = dynamic_cast<QtProfileStore*>(&win::AppContext::Instance().Profile())) {
        // Only a QtProfileStore is flushed; a failed flush gives exit code 1 after the message.
        if (!file->Flush()) {
            PathMessageBox("The settings could not be saved to %s.", file->FileName(),
                win::MB_OK | win::MB_ICONEXCLAMATION);
            return 1;
        }
    }
    return 0;
}

} // namespace fw
