/*
 * Keeps a chain of interfaces with the newest in use: constructing one makes it current, and
 * destroying one takes it out of the chain. When the chain is empty, current() builds a fallback
 * that answers Yes to every question. The fallback's messages go to DebugPrintf(), which formats
 * nothing while debug output is off.
 */
#include "tavcore/user_interface.h"

#include <cstdarg>
#include <string>
#include <utility>

#include <QLoggingCategory>

#include "tavcore/trace.h"

namespace tavrix {
namespace {

Q_LOGGING_CATEGORY(Traces, "tavrix", QtInfoMsg)

UserInterface* currentInterface = nullptr;

class UnattendedInterface : public UserInterface {
    void showMessage(Severity, std::string_view text) override {
        DebugPrintf("%s", std::string(text).c_str());
    }
    Answer ask(std::string_view, Buttons) override { return Answer::Yes; }
};

}  // namespace

UserInterface::UserInterface() : previous_(std::exchange(currentInterface, this)) {}

UserInterface::~UserInterface() {
    // Walks the links themselves, so interfaces may go in any order: with A, B and C installed,
    // destroying B makes C's previous_ point at A.
    for (UserInterface** link = &currentInterface; *link; link = &(*link)->previous_) {
        if (*link == this) {
            *link = previous_;
            break;
        }
    }
}

UserInterface& UserInterface::current() {
    // Constructed, the fallback becomes current, and it stays beneath every interface installed after it.
    if (!currentInterface) {
        static UnattendedInterface unattended;
    }
    return *currentInterface;
}

void DebugPrintf(const char* format, ...) {
    if (!Traces().isDebugEnabled())
        return;
    std::va_list arguments;
    va_start(arguments, format);
    qCDebug(Traces).noquote() << QString::vasprintf(format, arguments);
    va_end(arguments);
}

}  // namespace tavrix
