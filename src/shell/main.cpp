#include <QApplication>

#include "platform/memory.h"
#include "shell/app/application.h"
#include "shell/app/single_instance.h"
#include "shell/windows/main_frame.h"

int main(int argc, char** argv) {
    using namespace tavrix;

    KeepFreedMemory();
    const QApplication qt(argc, argv);
    SingleInstance instance;
    if (!instance.isFirst())
        return 0;

    TQXApplication application;
    instance.onSecondStart([] { TQXMainFrame::current().wake(); });
    // Qt has taken its own options out of the arguments.
    return application.messageLoop(argc > 1 ? argv[1] : "");
}
