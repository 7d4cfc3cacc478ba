/*
 * Builds the caption and text of each message from the string table and passes them through
 * ShowMessage to one current sink. The public error functions differ only in which strings they
 * choose and how they fill them in.
 */
#include "cdrfilter/messages.h"

#include <cstdio>

namespace tavrix::cdr {

namespace {

void DefaultSink(const char* caption, const char* text, void*) {
    std::fprintf(stderr, "%s: %s\n", caption, text);
}

MessageSink currentSink = DefaultSink;
void* currentContext = nullptr;

/// Puts `argument` for the one "%s" of a table string.
std::string WithArgument(std::string_view format, std::string_view argument) {
    std::string text(format);
    // Plain replacement, not printf, so a percent sign in a file name is left as it is; a format
    // without "%s" is returned unchanged.
    if (const std::size_t at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, argument);
    return text;
}

void ConditionMessage(StringId textId, int condition, std::string_view sourceName, int line) {
    // The copy is needed for c_str(), since a view need not end in a zero; "parser.cpp" becomes
    // "parser".
    const std::string name(sourceName.substr(0, sourceName.find('.')));
    ShowMessage(FormatFilterString(StringId::Condition, condition, name.c_str(), line), FilterString(textId));
}

}  // namespace

void SetMessageSink(MessageSink sink, void* context) {
    currentSink = sink ? sink : DefaultSink;
    currentContext = sink ? context : nullptr;
}

void ShowMessage(std::string_view caption, std::string_view text) {
    // These copies live only for the call, so a sink must copy what it wants to keep.
    const std::string captionText(caption), bodyText(text);
    currentSink(captionText.c_str(), bodyText.c_str(), currentContext);
}

void ERRFileIOErrorMessage(FileErrorKind kind, std::string_view fileName) {
    std::string text;
    if (kind == FileErrorKind::DiskFull) {
        text = WithArgument(FilterString(StringId::DiskFull), fileName);
    } else {
        const StringId doing = kind == FileErrorKind::Opening   ? StringId::Opening
                               : kind == FileErrorKind::Reading ? StringId::Reading
                                                                : StringId::Writing;
        // The inner call uses up the first "%s" for the operation, which leaves the next one for
        // the file name.
        text = WithArgument(WithArgument(FilterString(StringId::FileError), FilterString(doing)), fileName);
    }
    ShowMessage(FilterString(StringId::ErrorCaption), text);
}

void ERRStandardErrorMessage(StringId id) {
    ShowMessage(FilterString(StringId::ErrorCaption), FilterString(id));
}

void ERRInternalErrorMessage(int condition, std::string_view sourceName, int line) {
    ConditionMessage(StringId::Unexpected, condition, sourceName, line);
}

void ERROutOfMemoryMessage(int condition, std::string_view sourceName, int line) {
    ConditionMessage(StringId::OutOfMemory, condition, sourceName, line);
}

}  // namespace tavrix::cdr
