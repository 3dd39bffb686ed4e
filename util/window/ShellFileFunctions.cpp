/*
 * Shell-style copy, move and delete, each run through RunFileOperation with MoveToTrash passed as
 * the way to trash an item. Each public function builds a request and options and hands them to
 * RunShellOperation. That function may show a wait cursor, drives a ShellProgress through the
 * steps, and on failure or refusal may show an error message. ShellProgress makes a progress
 * dialog only in a widget application when not silent, and it calls the test hook at every step.
 * Only a result of done counts as success.
 */
#include "util/window/ShellFileFunctions.h"

#include "records/SharedFunctions.h"
#include "util/DuplicateName.h"
#include "util/FileAttributes.h"
#include "util/FileOperation.h"
#include "util/window/FileProgressDialog.h"
#include "util/window/Trash.h"
#include "util/window/WaitCursor.h"

#include <QApplication>

#include <memory>
#include <optional>

namespace {

// All fields default to false; each public function turns on only what it needs.
struct ShellOptions {
    bool showErrors = false;
    bool silent = false;
    bool waitCursor = false;
};

QString TitleOf(FileOperationKind kind)
{
    switch (kind) {
    case FileOperationKind::copy:
        return QStringLiteral("Copying");
    case FileOperationKind::move:
        return QStringLiteral("Moving");
    case FileOperationKind::remove:
        // remove, and any value outside the named ones, falls through to the return below.
        break;
    }
    return QStringLiteral("Deleting");
}

std::string VerbOf(FileOperationKind kind)
{
    switch (kind) {
    case FileOperationKind::copy:
        return "copy";
    case FileOperationKind::move:
        return "move";
    case FileOperationKind::remove:
        break;
    }
    return "delete";
}

// The progress window when there is one to show, and the test hook at every step.
class ShellProgress : public FileOperationProgress {
public:
    ShellProgress(FileOperationKind kind, bool silent)
    {
        // qobject_cast gives null when there is no application or it has no widgets, so no dialog
        // is made there.
        if (!silent && qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr)
            dialog_ = std::make_unique<FileProgressDialog>(TitleOf(kind));
    }
    void Start(std::size_t steps) override
    {
        if (dialog_)
            dialog_->Start(steps);
    }
    bool Step(const std::string& path) override
    {
        if (dialog_)
            dialog_->ShowItem(path);
        const FileProgressHook& hook = CurrentFileProgressHook();
        // The hook gets the dialog, which is null when none is shown; returning false stops the
        // operation even when the dialog would go on.
        if (hook && !hook(dialog_.get(), path))
            return false;
        // Without a dialog nothing can cancel, so the step goes on.
        return dialog_ ? dialog_->KeepGoing() : true;
    }

private:
    std::unique_ptr<FileProgressDialog> dialog_;
};

bool RunShellOperation(const FileOperationRequest& request, const ShellOptions& options)
{
    std::optional<WaitCursor> cursor;
    if (options.waitCursor)
        cursor.emplace();
    FileOperationResult result = FileOperationResult::refused;
    {
        // The progress, with its dialog, ends with this block, so the dialog is gone before any
        // error message is shown.
        ShellProgress progress(request.kind, options.silent);
        result
            = RunFileOperation(request, progress, [](const std::string& item) { return MoveToTrash(item); });
    }
    if (options.showErrors
        && (result == FileOperationResult::failed || result == FileOperationResult::refused)) {
        // The wait cursor is dropped before the message is shown.
        cursor.reset();
        ShowErrorMessage("Could not " + VerbOf(request.kind) + " " + request.source, "");
    }
    // Failed, refused and any other result give false.
    return result == FileOperationResult::done;
}

FileOperationRequest Request(FileOperationKind kind, const std::string& source, const std::string& target,
    bool renameOnCollision = false)
{
    return { kind, source, target, renameOnCollision };
}

} // namespace

bool ShellCopyFiles(const std::string& source, const std::string& target, bool showErrors)
{
    // The plain copy and move show a wait cursor; errors are shown only on request.
    return RunShellOperation(
        Request(FileOperationKind::copy, source, target), { .showErrors = showErrors, .waitCursor = true });
}

bool ShellMoveFiles(const std::string& source, const std::string& target, bool showErrors)
{
    return RunShellOperation(
        Request(FileOperationKind::move, source, target), { .showErrors = showErrors, .waitCursor = true });
}

bool ShellCopyFilesEx(
    const std::string& source, const std::string& target, bool renameOnCollision, bool silent)
{
    // The Ex forms never show an error message or a wait cursor; silent only hides the progress
    // dialog.
    return RunShellOperation(
        Request(FileOperationKind::copy, source, target, renameOnCollision), { .silent = silent });
}

bool ShellMoveFilesEx(
    const std::string& source, const std::string& target, bool renameOnCollision, bool silent)
{
    return RunShellOperation(
        Request(FileOperationKind::move, source, target, renameOnCollision), { .silent = silent });
}

bool ShellDeleteFiles(const std::string& path, bool showErrors, bool contentsOnly)
{
    std::string source = path;
    // An empty path stays empty (and is refused): it must not become "/*".
    if (contentsOnly && !source.empty()) {
        if (source.back() != '/')
            source += '/';
        source += '*';
    }
    return RunShellOperation(Request(FileOperationKind::remove, source, {}), { .showErrors = showErrors });
}

bool ShellDeleteFilesQuiet(const std::string& path, bool clearReadOnlyFirst)
{
    // The read-only attribute is cleared before the silent delete runs.
    if (clearReadOnlyFirst)
        ClearReadOnly(path);
    return RunShellOperation(
        Request(FileOperationKind::remove, path, {}), { .silent = true, .waitCursor = true });
}

bool DuplicateFileUnderFreeName(const std::string& path, bool markBeforeExtension)
{
    // The copy uses the free name and also sets renameOnCollision, with the progress dialog shown.
    return ShellCopyFilesEx(path, FreeDuplicateName(path, markBeforeExtension), true, false);
}
