// The program orvanel: the Qt application, the interactive services (message boxes and dialogs,
// the settings file, starting other programs) and the application object's start-up and event
// loop.
#include "app/document/OrvanelApp.h"
#include "app/document/ProgramParts.h"
#include "app/document/QtBitmapClipboard.h"
#include "imaging/metafile/PLWEMFDecoder.h"
#include "platform/qt/FirstFrameReport.h"
#include "platform/qt/QtServices.h"

#include <QApplication>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string_view>
#include <utility>

namespace {

// Qt aborts with a long message when there is no display to open; a platform named by
// QT_QPA_PLATFORM or by Qt's own option -platform (offscreen, a virtual display) needs none.
bool HasDisplay(int argc, char** argv)
{
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    for (int i = 1; i + 1 < argc; ++i) {
        // Qt takes its options with one dash or two.
        const std::string_view argument = argv[i];
        if (argument == "-platform" || argument == "--platform")
            return true;
    }
    return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

} // namespace

#if defined(__SANITIZE_ADDRESS__)
#define ORVANEL_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVANEL_ADDRESS_SANITIZER 1
#endif
#endif

#ifdef ORVANEL_ADDRESS_SANITIZER
// The sanitized program's leak check, also when started by hand: the D-Bus library that Qt's
// desktop integration loads keeps a block of its own to the end of the process. A leak with a frame
// in that library is not the program's; nothing else is passed over.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}
#endif

int main(int argc, char** argv)
{
    // A save past the file size limit must fail like a full disk and be reported, not end the
    // program with the user's work unsaved.
    std::signal(SIGXFSZ, SIG_IGN);
    if (!HasDisplay(argc, argv)) {
        std::cerr << "orvanel: no display to open a window on; start it on a desktop, or under a "
                     "virtual display: xvfb-run -a "
                  << argv[0] << "\n";
        return 1;
    }
    // Qt takes its own options (-platform and the others) out of argc and argv.
    QApplication qtApplication(argc, argv);
    const FirstFrameReport firstFrame(qtApplication); // for the start-up bench only
    const fw::QtServices services;
    // Metafiles (background pictures among them) are played through Qt by a library of their own.
    RegisterMetafileDecoder();
    // Bitmaps are copied and pasted through Qt's clipboard.
    RegisterQtBitmapClipboard();
    // The arguments Qt left, as the system's bytes: a file name that is not UTF-8 still opens.
    AppParts parts = ProgramParts();
    parts.arguments.assign(argv + std::min(argc, 1), argv + argc);
    // The settings file is installed by the application's SetRegistryKey at start-up.
    COrvanelApp app(std::move(parts));
    if (!app.InitInstance()) {
        // Start-up was refused (its message was shown): the program ends, and says so to its caller.
        app.ExitInstance();
        return 1;
    }
    return app.Run();
}
